// What the POSIX half of the seam takes from the system: the language from the environment, a
// terminal's end of input, a file's identity by any of its names, and glibc's reading of the GB family, against which the program's view
// of every code is checked.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <istream>
#include <string>

#include "charsets.hpp"
#include "enum_names.hpp"
#include "messages.hpp"
#include "platform.hpp"
#include "shown_word.hpp"
#include "standard_streams.hpp"
#include "unicode.hpp"

namespace {

TEST(platform_posix, the_language_comes_from_lc_all_then_lc_messages_then_lang)
{
    const auto chinese = language::chinese, english = language::english;
    const struct {
        const char *lc_all, *lc_messages, *lang, *language_list;
        language expected;
    } cases[] = {
        {"zh_CN.UTF-8", "C", "C", "", chinese},
        {"C", "zh_CN.UTF-8", "zh_CN.UTF-8", "", english},
        {"", "zh_CN.UTF-8", "C", "", chinese},
        {"", "C", "zh_CN.UTF-8", "", english},
        {"", "", "zh_CN.UTF-8", "", chinese},
        {"", "", "zh_CN.UTF-8", "en", english},
        {"en_US.UTF-8", "", "", "zh_CN", chinese},
        {"", "", "", "zh_CN", english},
    };
    const std::string saved[] = {std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "",
                                 std::getenv("LC_MESSAGES") ? std::getenv("LC_MESSAGES") : "",
                                 std::getenv("LANG") ? std::getenv("LANG") : "",
                                 std::getenv("LANGUAGE") ? std::getenv("LANGUAGE") : ""};
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    for (const auto& c : cases) {
        const char* values[] = {c.lc_all, c.lc_messages, c.lang, c.language_list};
        for (int i = 0; i < 4; ++i)
            setenv(names[i], values[i], 1);
        const user_locale user = locale_of_messages();
        EXPECT_EQ(language_of(user.language_list, user.locale), c.expected)
            << c.lc_all << " / " << c.lc_messages << " / " << c.lang << " / " << c.language_list;
    }
    for (int i = 0; i < 4; ++i)
        setenv(names[i], saved[i].c_str(), 1);
}

// glibc's own reading of `bytes` in `from`, as one code point; 0 where it rejects them.
char32_t glibc_reads(const char* from, std::string bytes)
{
    iconv_t converter = iconv_open("UTF-32LE", from);
    char32_t code = 0;
    char* in = bytes.data();
    std::size_t in_left = bytes.size();
    char* out = reinterpret_cast<char*>(&code);
    std::size_t out_left = sizeof code;
    if (iconv(converter, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1) ||
        out_left != 0)
        code = 0;
    iconv_close(converter);
    return code;
}

// A terminal gives an end once for each Ctrl-D typed. Standard input's buffer keeps it, until told
// to forget it; then it waits for what is typed next, as a console window does for its Enter.
TEST(platform_posix, a_terminal_is_read_on_after_its_end_once_forgotten)
{
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const int typed_at = open(ptsname(terminal), O_RDWR | O_NOCTTY);
    ASSERT_GE(typed_at, 0);
    const std::string typed = "200 20\n\x04\n";  // a line, Ctrl-D, Enter
    ASSERT_EQ(write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    {
        descriptor_buffer input(typed_at);
        std::istream in(&input);
        std::string line;
        EXPECT_TRUE(std::getline(in, line) && line == "200 20");
        EXPECT_EQ(input.sgetc(), std::char_traits<char>::eof());
        EXPECT_EQ(input.sgetc(), std::char_traits<char>::eof());  // kept, and the Enter not read
        input.forget_end();
        EXPECT_EQ(input.sbumpc(), '\n');
    }
    close(typed_at);
    close(terminal);
}

// A folder of its own with a file in it, named three ways, and a copy of it.
struct named_file {
    std::string folder = [] { char name[] = "/tmp/identity.XXXXXX"; return std::string(mkdtemp(name)); }();
    std::string file = folder + "/out.txt", hard = folder + "/hard.txt", soft = folder + "/soft.txt",
                copy = folder + "/copy.txt";
    named_file()
    {
        for (const std::string* name : {&file, &copy})
            close(open(name->c_str(), O_WRONLY | O_CREAT, 0600));
        EXPECT_EQ(link(file.c_str(), hard.c_str()), 0);
        EXPECT_EQ(symlink("out.txt", soft.c_str()), 0);
    }
    ~named_file()
    {
        for (const std::string* name : {&file, &hard, &soft, &copy})
            unlink(name->c_str());
        rmdir(folder.c_str());
    }
};

file_identity identity_of_name(const std::string& name)
{
    const int fd = open(name.c_str(), O_RDONLY);
    const file_identity identity = identity_of(fd);
    close(fd);
    return identity;
}

TEST(platform_posix, a_file_is_the_same_by_every_name_and_link_and_no_other_is)
{
    const named_file named;
    const file_identity file = identity_of_name(named.file);
    ASSERT_TRUE(file.known);
    const struct {
        std::string name;
        bool same;
    } cases[] = {
        {named.file, true},         {named.hard, true},  {named.soft, true},
        {named.folder + "/./../" + named.folder.substr(5) + "/out.txt", true},
        {named.copy, false},        {"/dev/null", false}, {named.folder, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(identity_of_name(c.name) == file, c.same) << c.name;
    EXPECT_FALSE(identity_of(-1).known);
}

// Standard output's file is refused only where it is a regular file, as cat refuses it.
TEST(platform_posix, only_a_regular_file_as_output_is_refused_as_input)
{
    const named_file named;
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const struct {
        std::string output;  // empty for the pipe
        std::string input;
        bool refused;
    } cases[] = {
        {named.file, named.file, true}, {named.file, named.hard, true}, {named.file, named.soft, true},
        {named.file, named.copy, false}, {"/dev/null", "/dev/null", false}, {"", "/dev/null", false},
    };
    std::fflush(stdout);
    const int saved = dup(1);
    bool refused[std::size(cases)];
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const int output = cases[i].output.empty() ? dup(ends[1]) : open(cases[i].output.c_str(), O_WRONLY);
        dup2(output, 1);
        close(output);
        const int input = open(cases[i].input.c_str(), O_RDONLY);
        refused[i] = is_output_file(input, output_file());
        close(input);
    }
    dup2(saved, 1);  // before anything is said of the cases
    close(saved);
    close(ends[0]);
    close(ends[1]);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(refused[i], cases[i].refused) << cases[i].output << " and " << cases[i].input;
}

// glibc's writing of `code` in `to`; empty where it cannot.
std::string glibc_writes(const char* to, char32_t code)
{
    iconv_t converter = iconv_open(to, "UTF-32LE");
    char* in = reinterpret_cast<char*>(&code);
    std::size_t in_left = sizeof code;
    char bytes[8];
    char* out = bytes;
    std::size_t out_left = sizeof bytes;
    const bool written = iconv(converter, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    return written ? std::string(bytes, out) : std::string();
}

std::string escaped(const std::string& bytes)
{
    std::string shown;
    for (const char c : bytes) {
        static constexpr char hex[] = "0123456789abcdef";
        shown += {'\\', 'x', hex[static_cast<unsigned char>(c) >> 4], hex[c & 0xf]};
    }
    return shown;
}

// Every two-byte code, and GB18030's four-byte forms of the BMP and of the start of plane 1: what
// the program makes of it, read and shown in each set of the family, is what glibc says.
TEST(platform_posix, every_gb_code_is_read_and_shown_as_glibc_reads_it)
{
    std::vector<std::string> codes;
    for (unsigned lead = 0x81; lead <= 0xfe; ++lead)
        for (unsigned trail = 0x40; trail <= 0xfe; ++trail)
            if (trail != 0x7f)
                codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    for (const unsigned lead : {0x81u, 0x82u, 0x83u, 0x84u, 0x90u})
        for (unsigned b = 0x30; b <= 0x39; ++b)
            for (unsigned c = 0x81; c <= 0xfe; ++c)
                for (unsigned d = 0x30; d <= 0x39; ++d)
                    codes.push_back({static_cast<char>(lead), static_cast<char>(b),
                                     static_cast<char>(c), static_cast<char>(d)});
    int wrong = 0;
    for (const std::string& bytes : codes) {
        const char32_t code = glibc_reads("GB18030", bytes);
        const bool hidden = code < 0x20 || (code >= 0x7f && code <= 0x9f) ||
                            (code >= 0xe000 && code <= 0xf8ff) || code >= 0xf0000 ||
                            is_invisible(code);
        const word_character c = character_at(bytes, charset::gb18030);
        const bool read_right = c.length == bytes.size() && c.valid == (code != 0) &&
                                (code == 0 || (c.code == code && c.hidden == hidden &&
                                               c.full_width == is_full_width(code)));
        bool shown_right = true;
        for (const auto& [set, name] : {std::pair{charset::gbk, "GBK"}, std::pair{charset::gb2312, "GB2312"},
                                        std::pair{charset::gb18030, "GB18030"}}) {
            // What the set cannot hold is escaped, and so is GBK's one byte 80, the euro sign.
            const std::string written = code != 0 && !hidden ? glibc_writes(name, code) : "";
            shown_right &= shown_word(bytes, charset::gb18030, set) ==
                           (written.size() > 1 ? written : escaped(bytes));
        }
        if (!(read_right && shown_right) && ++wrong <= 10)
            ADD_FAILURE() << testing::PrintToString(bytes) << " glibc reads U+" << std::hex
                          << static_cast<unsigned>(code);
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
