#include "arguments.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue_fixtures.hpp"

namespace {

struct answer {
    std::string out, err;
    int status;
};

// Parses and answers one command line in English and UTF-8, keeping the two streams apart so that
// a message on the wrong one shows. It is meant for command lines that are answered at once: one
// that parses as a read fails the expectation, though the answer is still made and returned.
answer answer_for(std::vector<std::string_view> arguments, bool slash_help = false)
{
    std::ostringstream out, err;
    const messages said = messages_in(language::english, charset::utf8);
    const command given = parse_command_line(arguments, slash_help);
    EXPECT_NE(given.what, command::action::read);
    const int status = answer_command(given, said.usage, charset::utf8, out, err, said);
    return {out.str(), err.str(), status};
}

TEST(arguments, help_version_and_usage_errors)
{
    const std::string usage = messages_in(language::english, charset::utf8).usage;
    const std::string version = std::string("oil_drop ") + OIL_DROP_VERSION + "\n";
    const auto error = [](const std::string& shown) {
        return "oil_drop: unrecognized option '" + shown + "'\nTry 'oil_drop --help'.\n";
    };
    const std::string conflict =
        "oil_drop: --svg cannot be given with --csv or --summary\nTry 'oil_drop --help'.\n";
    const struct {
        std::vector<std::string_view> arguments;
        bool slash_help;
        answer expected;
    } cases[] = {
        {{"--help"}, false, {usage, "", 0}},
        {{"-h"}, false, {usage, "", 0}},
        {{"--version"}, false, {version, "", 0}},
        {{"--version", "--help"}, false, {version, "", 0}},
        {{"drops.txt", "--csv", "--help"}, false, {usage, "", 0}},
        {{"/?"}, true, {usage, "", 0}},
        {{"-x"}, false, {"", error("-x"), 2}},
        {{"--csv=yes", "--help"}, false, {"", error("--csv=yes"), 2}},
        {{"---"}, false, {"", error("---"), 2}},
        // An option cannot steer the terminal that shows the message.
        {{"-\x1b]0;x\x07"}, false, {"", error("-\\x1b]0;x\\x07"), 2}},
        // An option in GBK, as a Chinese Windows or locale types it, is shown as typed.
        {{"-\xa3\xb2"}, false, {"", error("-\xef\xbc\x92"), 2}},
        // A picture is all that is written.
        {{"--svg", "--csv"}, false, {"", conflict, 2}},
        {{"--csv", "--svg", "--summary"}, false, {"", conflict, 2}},
        {{"--summary", "--svg"}, false, {"", conflict, 2}},
        {{"--svg", "--summary", "--version"}, false, {version, "", 0}},
    };
    for (const auto& c : cases) {
        const answer got = answer_for(c.arguments, c.slash_help);
        EXPECT_EQ(got.out, c.expected.out) << c.arguments[0];
        EXPECT_EQ(got.err, c.expected.err) << c.arguments[0];
        EXPECT_EQ(got.status, c.expected.status) << c.arguments[0];
    }
    EXPECT_TRUE(usage.starts_with("Usage: oil_drop [--csv] [--summary] [FILE]...\n       oil_drop --svg [FILE]...\n"));
}

// Files in order, - among them; -- ends the options; --csv, --summary and --svg anywhere before it.
TEST(arguments, files_and_the_table)
{
    const struct {
        std::vector<std::string_view> arguments;
        output_form form;
        std::vector<std::string_view> files;
    } cases[] = {
        {{}, output_form::dialogue, {}},
        {{"--csv"}, output_form::table, {}},
        {{"s01.txt", "--csv", "-", "s02.txt"}, output_form::table, {"s01.txt", "-", "s02.txt"}},
        {{"--", "--csv", "-h", "-"}, output_form::dialogue, {"--csv", "-h", "-"}},
        {{"--csv", "--csv", "a"}, output_form::table, {"a"}},
        {{"", "/?"}, output_form::dialogue, {"", "/?"}},  // a file's name, where /? asks nothing
        {{"a", "--summary", "--summary"}, output_form::summary, {"a"}},
        {{"--svg", "--", "--summary"}, output_form::picture, {"--summary"}},
        // The table and the summary together are the class's table, a row a file.
        {{"--csv", "a", "--summary"}, output_form::class_table, {"a"}},
        {{"--summary", "--csv", "--csv"}, output_form::class_table, {}},
        {{"--summary", "--", "--csv"}, output_form::summary, {"--csv"}},
    };
    for (const auto& c : cases) {
        const command got = parse_command_line(c.arguments, false);
        EXPECT_EQ(got.what, command::action::read) << testing::PrintToString(c.arguments);
        EXPECT_EQ(got.form, c.form) << testing::PrintToString(c.arguments);
        EXPECT_EQ(got.files, c.files) << testing::PrintToString(c.arguments);
    }
}

// In a locale of the GB family the shell gives its names in GB18030, even where their bytes are
// also UTF-8, as 郑's D6 A3 is; elsewhere a name is UTF-8 where all of it is.
TEST(arguments, the_character_set_of_an_argument)
{
    // B5 E7 is not valid UTF-8, so even in a UTF-8 locale it is expected to be GB18030, while E7
    // 94 B5 is valid and counts as UTF-8 in an ASCII locale. Plain abc in a GB18030 locale shows
    // that the locale decides there, not the bytes.
    const struct {
        charset locale;
        std::string_view argument;
        charset expected;
    } cases[] = {
        {charset::gbk, "\xd6\xa3.txt", charset::gb18030}, {charset::gb18030, "abc", charset::gb18030},
        {charset::utf8, "\xd6\xa3.txt", charset::utf8},  {charset::utf8, "\xb5\xe7", charset::gb18030},
        {charset::ascii, "\xe7\x94\xb5", charset::utf8},
    };
    for (const auto& c : cases) {
        const command given = parse_command_line(std::vector<std::string_view>{c.argument}, false, c.locale);
        EXPECT_EQ(charset_of_argument(given, c.argument), c.expected) << testing::PrintToString(c.argument);
    }
}

// Both answers are tried with a device that fails at the first write and with one that fails only
// at the flush, so a status taken before flushing would miss the second. The status is 1, apart
// from the 2 of a usage error, and the reason is expected on standard error.
TEST(arguments, output_that_cannot_be_written_is_an_error)
{
    for (const std::string_view argument : {"--help", "--version"})
        for (const bool at_flush : {false, true}) {
            failing_device device("", at_flush);
            std::ostream out(&device);
            std::ostringstream err;
            const std::string_view arguments[] = {argument};
            const command given = parse_command_line(arguments, false);
            EXPECT_EQ(answer_command(given, english.usage, charset::utf8, out, err, english), 1)
                << argument << (at_flush ? " at the flush" : " at the first write");
            EXPECT_EQ(err.str(), std::string("oil_drop: write error on standard output: ") +
                                     std::strerror(ENOSPC) + "\n");
        }
}

// Each output form's option is in the usage and in the message on a conflict, in every language.
TEST(arguments, every_output_option_is_named_in_every_language)
{
    for (const language_facts& lang : languages) {
        const messages said = messages_in(lang.which, charset::utf8);
        for (const output_option& option : output_options) {
            EXPECT_NE(said.usage.find(std::string(option.name) + ' '), std::string::npos)
                << lang.name << " " << option.name;
            EXPECT_NE(said.options_conflict.find(option.name), std::string::npos) << lang.name << " " << option.name;
        }
    }
}

}  // namespace
