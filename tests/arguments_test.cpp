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

answer answer_for(std::vector<std::string_view> arguments, bool slash_help = false)
{
    std::ostringstream out, err;
    const messages said = messages_in(language::english, charset::utf8);
    const command_line given{.arguments = arguments, .slash_help = slash_help, .usage = said.usage,
                             .shown_in = charset::utf8};
    const int status = answer_arguments(given, out, err, said);
    return {out.str(), err.str(), status};
}

TEST(arguments, help_version_and_usage_errors)
{
    const std::string usage = messages_in(language::english, charset::utf8).usage;
    const std::string version = std::string("oil_drop ") + OIL_DROP_VERSION + "\n";
    const auto error = [](const std::string& shown) {
        return "oil_drop: unexpected argument '" + shown + "'\nTry 'oil_drop --help'.\n";
    };
    const struct {
        std::vector<std::string_view> arguments;
        bool slash_help;
        answer expected;
    } cases[] = {
        {{"--help"}, false, {usage, "", 0}},
        {{"--version"}, false, {version, "", 0}},
        {{"--version", "--help"}, false, {version, "", 0}},
        {{"/?"}, true, {usage, "", 0}},
        {{"/?"}, false, {"", error("/?"), 2}},
        {{"drops.txt"}, false, {"", error("drops.txt"), 2}},
        {{"--help", "drops.txt"}, false, {"", error("drops.txt"), 2}},
        {{"-h"}, false, {"", error("-h"), 2}},
        {{""}, false, {"", error(""), 2}},
        // An argument cannot steer the terminal that shows the message.
        {{"\x1b]0;x\x07"}, false, {"", error("\\x1b]0;x\\x07"), 2}},
        // An argument in GBK, as a Chinese Windows or locale types it, is shown as typed.
        {{"\xa3\xb2"}, false, {"", error("\xef\xbc\x92"), 2}},
        // --csv asks for the table only alone.
        {{"--csv", "drops.txt"}, false, {"", error("drops.txt"), 2}},
        {{"--help", "--csv"}, false, {"", error("--help"), 2}},
        {{"--csv", "--csv"}, false, {"", error("--csv"), 2}},
    };
    for (const auto& c : cases) {
        const answer got = answer_for(c.arguments, c.slash_help);
        EXPECT_EQ(got.out, c.expected.out) << c.arguments[0];
        EXPECT_EQ(got.err, c.expected.err) << c.arguments[0];
        EXPECT_EQ(got.status, c.expected.status) << c.arguments[0];
    }
    EXPECT_TRUE(asks_for_table(std::vector<std::string_view>{"--csv"}));
    for (const auto& c : cases)
        EXPECT_FALSE(asks_for_table(c.arguments)) << c.arguments[0];
    EXPECT_TRUE(usage.starts_with("Usage: oil_drop [--csv | --help | --version]\n"));
}

TEST(arguments, output_that_cannot_be_written_is_an_error)
{
    for (const std::string_view argument : {"--help", "--version"})
        for (const bool at_flush : {false, true}) {
            failing_device device("", at_flush);
            std::ostream out(&device);
            std::ostringstream err;
            const std::string_view arguments[] = {argument};
            const command_line given{.arguments = arguments, .slash_help = false,
                                     .usage = english.usage, .shown_in = charset::utf8};
            EXPECT_EQ(answer_arguments(given, out, err, english), 1)
                << argument << (at_flush ? " at the flush" : " at the first write");
            EXPECT_EQ(err.str(), std::string("oil_drop: write error on standard output: ") +
                                     std::strerror(ENOSPC) + "\n");
        }
}

}  // namespace
