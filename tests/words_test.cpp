#include "words.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Input served a buffer at a time, in the parts given, as a pipe may serve it: a cut may fall
// between a CR and its LF, or inside a number.
class part_input : public std::streambuf {
public:
    explicit part_input(std::vector<std::string> parts) : parts_(std::move(parts)) {}

private:
    int_type underflow() override
    {
        while (next_ < parts_.size() && parts_[next_].empty())
            ++next_;
        if (next_ == parts_.size())
            return traits_type::eof();
        std::string& part = parts_[next_++];
        setg(part.data(), part.data(), part.data() + part.size());
        return traits_type::to_int_type(part[0]);
    }
    std::vector<std::string> parts_;
    std::size_t next_ = 0;
};

// How the input arrives: whole, cut where the case's text has a '|', or a byte at a time.
enum class arrival { at_once, as_cut, by_bytes };

std::vector<std::string> parts_of(const std::string& text, arrival how)
{
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == '|' && how != arrival::at_once) {
            parts.emplace_back();
            continue;
        }
        if (c != '|')
            parts.back() += c;
        if (how == arrival::by_bytes)
            parts.emplace_back();
    }
    return parts;
}

// A word_reader over `text`, arriving as `how` says, with nowhere to echo.
struct reader_over {
    reader_over(const std::string& text, arrival how) : in(parts_of(text, how)) {}
    part_input in;
    std::ostringstream out;
    word_reader words{.in = in, .out = out, .cursor = {false, false}};
};

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct expected_piece {
    reading got;
    std::string word;
    long long line;
};

// The piece as a line of its own, so that a failure shows which one differs.
std::string described(reading got, std::string_view word, long long line)
{
    static constexpr const char* names[] = {"number", "not_a_number", "end_of_input"};
    return std::string(names[static_cast<int>(got)]) + " '" + std::string(word) + "' @" +
           std::to_string(line);
}

struct pieces_case {
    std::string input;  // '|' marks where a buffer ends
    std::vector<expected_piece> pieces;
};

const pieces_case pieces_cases[] = {
    {"1\n2\n\n3", {{reading::number, "1", 1}, {reading::number, "2", 2}, {reading::number, "3", 4}}},
    {"1\r\n2\r\n\r\n3\r\n", {{reading::number, "1", 1}, {reading::number, "2", 2}, {reading::number, "3", 4}}},
    {"1\r2\r\r3", {{reading::number, "1", 1}, {reading::number, "2", 2}, {reading::number, "3", 4}}},
    // A CR that ends one buffer and the LF that begins the next are one line end.
    {"1\r|\n2\r|\n|\r|\n3", {{reading::number, "1", 1}, {reading::number, "2", 2}, {reading::number, "3", 4}}},
    // A number read in place ends what a CR began: the LF after it ends a line of its own.
    {"1\r2\n3", {{reading::number, "1", 1}, {reading::number, "2", 2}, {reading::number, "3", 3}}},
    {"1\n\r2\r\r\n3", {{reading::number, "1", 1}, {reading::number, "2", 3}, {reading::number, "3", 5}}},
    {"  \t1 \f\v2\n", {{reading::number, "1", 1}, {reading::number, "2", 1}}},
    // Comments run to the line end, whichever it is; a # inside a word is part of it.
    {"# U t 1\n1 # 2 3\r4 #\r\n#\n5", {{reading::number, "1", 2}, {reading::number, "4", 3}, {reading::number, "5", 5}}},
    {"a#b 1#2 #3\n4", {{reading::not_a_number, "a#b", 1}, {reading::not_a_number, "1#2", 1}, {reading::number, "4", 2}}},
    {"#|x|\r|\n|7", {{reading::number, "7", 2}}},
    // A word that goes on past a number is no number, and is kept whole.
    {"200V 1.2.3 5e 1e5x -.5 +3", {{reading::not_a_number, "200V", 1}, {reading::not_a_number, "1.2.3", 1},
                                   {reading::not_a_number, "5e", 1}, {reading::not_a_number, "1e5x", 1},
                                   {reading::number, "-.5", 1}, {reading::number, "+3", 1}}},
    {"V200 . - e5\n", {{reading::not_a_number, "V200", 1}, {reading::not_a_number, ".", 1},
                       {reading::not_a_number, "-", 1}, {reading::not_a_number, "e5", 1}}},
    // Numbers read in place and a character at a time, cut anywhere: the same bits.
    {"0.1 2|2.5e-3 1e-320 -0 1e400 4.9406564584124654e-324\n",
     {{reading::number, "0.1", 1}, {reading::number, "22.5e-3", 1}, {reading::number, "1e-320", 1},
      {reading::number, "-0", 1}, {reading::number, "1e400", 1},
      {reading::number, "4.9406564584124654e-324", 1}}},
    // Longer than is scanned in place.
    {"0." + std::string(70, '3') + " 9007199254740993\n",
     {{reading::number, "0." + std::string(70, '3'), 1}, {reading::number, "9007199254740993", 1}}},
    {"", {}},
    {" \n# only a comment", {}},
};

void PrintTo(const pieces_case& c, std::ostream* os) { *os << testing::PrintToString(c.input); }

class read_piece_test : public testing::TestWithParam<pieces_case> {};

}  // namespace

TEST_P(read_piece_test, gives_each_word_with_its_line_however_the_input_arrives)
{
    for (const arrival how : {arrival::at_once, arrival::as_cut, arrival::by_bytes}) {
        SCOPED_TRACE(static_cast<int>(how));
        reader_over r(GetParam().input, how);
        for (const expected_piece& e : GetParam().pieces) {
            piece p;
            read_piece(r.words, p);
            EXPECT_EQ(described(p.got, p.word.kept(), p.line),
                      described(e.got, e.word.substr(0, kept_length), e.line));
            if (p.got == reading::number) {
                EXPECT_TRUE(same_bits(p.value, std::strtod(e.word.c_str(), nullptr))) << e.word;
            }
        }
        piece last;
        read_piece(r.words, last);
        EXPECT_EQ(last.got, reading::end_of_input);
    }
}

INSTANTIATE_TEST_SUITE_P(words, read_piece_test, testing::ValuesIn(pieces_cases));

namespace {

// What is left on a line after its first piece: `left` the readings that readings_left counts,
// words and comments passed over; then the piece that comes next, on the next line.
struct left_case {
    std::string input;
    std::size_t left;
    expected_piece then;
};

const left_case left_cases[] = {
    {"1\n2", 0, {reading::number, "2", 2}},
    {"1 \t\n2", 0, {reading::number, "2", 2}},
    {"1 2\n3", 1, {reading::number, "3", 2}},
    {"1 2|\r|\n3", 1, {reading::number, "3", 2}},
    {"1 x\r3", 0, {reading::number, "3", 2}},
    {"1 # 2 3\n4", 0, {reading::number, "4", 2}},
    {"1 2 3\n4", 2, {reading::number, "4", 2}},
    {"1 2 3 4 y 5 # 6\n7", 4, {reading::number, "7", 2}},
    {"1 2 x 4 5e 6", 3, {reading::end_of_input, "", 1}},
};

void PrintTo(const left_case& c, std::ostream* os) { *os << testing::PrintToString(c.input); }

class readings_left_test : public testing::TestWithParam<left_case> {};

}  // namespace

TEST_P(readings_left_test, counts_the_lines_readings_up_to_its_end)
{
    const left_case& c = GetParam();
    for (const arrival how : {arrival::at_once, arrival::as_cut, arrival::by_bytes}) {
        SCOPED_TRACE(static_cast<int>(how));
        reader_over r(c.input, how);
        piece first;
        read_piece(r.words, first);
        EXPECT_EQ(readings_left(r.words), c.left);
        piece p;
        next_piece(r.words, p);
        EXPECT_EQ(described(p.got, p.word.kept(), p.line), described(c.then.got, c.then.word, c.then.line));
    }
}

INSTANTIATE_TEST_SUITE_P(words, readings_left_test, testing::ValuesIn(left_cases));

// skip_line drops the rest of the line and its end, CR LF whole even when cut; false only where
// the input ended it.
TEST(words, skip_line_drops_the_line_and_its_end)
{
    const struct {
        std::string input;
        bool ended_by_line_end;
        long long next_line;  // of the word that follows, "next"
    } cases[] = {
        {"a b\nnext", true, 2},
        {"a b\r\nnext", true, 2},
        {"a b\r|\nnext", true, 2},
        {"a b\rnext", true, 2},
        {"\n\nnext", true, 3},
        {"# c\r\rnext", true, 3},
        {"a b", false, 1},
        {"", false, 1},
    };
    for (const auto& c : cases) {
        for (const arrival how : {arrival::at_once, arrival::as_cut, arrival::by_bytes}) {
            SCOPED_TRACE(c.input + " " + std::to_string(static_cast<int>(how)));
            reader_over r(c.input, how);
            EXPECT_EQ(skip_line(r.words), c.ended_by_line_end);
            piece p;
            read_piece(r.words, p);
            if (c.input.find("next") == std::string::npos) {
                EXPECT_EQ(p.got, reading::end_of_input);
                EXPECT_FALSE(skip_line(r.words));
                continue;
            }
            EXPECT_EQ(p.word.kept(), "next");
            EXPECT_EQ(p.line, c.next_line);
        }
    }
}
