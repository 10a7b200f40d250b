#include "number.hpp"
#include "words.hpp"    // read_number

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <random>
#include <sstream>
#include <string>

namespace {

// Reads a number from `in` as the dialogue does.
reading read_from(std::streambuf& in, typed_word& word, double& value)
{
    std::ostringstream out;
    word_reader reader{.in = in, .out = out, .cursor = {false, false}};
    return read_number(reader, word, value);
}

// Reads `word` with the dialogue's reader and with the standard stream, both from its start.
struct both_readings {
    bool ours_accepted, theirs_accepted;
    double ours, theirs;
    std::streamoff ours_stopped, theirs_stopped;
};

both_readings read_both(const std::string& word)
{
    // Zeroed first, so that a value left unset by a rejected word is still defined.
    both_readings r{};
    std::istringstream in(word);
    std::ostringstream out;
    typed_word shown;
    r.ours_accepted = read_from(*in.rdbuf(), shown, r.ours) == reading::number;
    // Moving by 0 from the current place returns the position and changes nothing.
    r.ours_stopped = in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);

    std::istringstream ref(word);
    // The global locale could bring another decimal point or digit grouping.
    ref.imbue(std::locale::classic());
    r.theirs_accepted = static_cast<bool>(ref >> r.theirs);
    // tellg gives -1 on a failed stream, and also once the end has been reached, as after "200".
    // Clearing the state first makes the position readable.
    ref.clear();
    r.theirs_stopped = ref.tellg();
    return r;
}

// Unlike ==, this tells -0 from 0, so a lost sign is caught.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The exact decimal of odd * 2^power: a halfway point between two doubles needs up to 767
// significant digits, and its rounding depends on every one of them.
std::string exact_decimal(std::uint64_t odd, int power)
{
    std::string digits = std::to_string(odd);
    const auto multiply = [&](int factor) {
        int carry = 0;
        // Works from the last digit to the first, as by hand. The carry stays one digit: at most 9
        // * 5 + 4 = 49, which carries 4.
        for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
            const int product = (*d - '0') * factor + carry;
            *d = static_cast<char>('0' + product % 10);
            carry = product / 10;
        }
        if (carry > 0)
            digits.insert(digits.begin(), static_cast<char>('0' + carry));
    };
    for (int i = 0; i < std::abs(power); ++i)
        multiply(power > 0 ? 2 : 5);  // odd * 2^-n is odd * 5^n / 10^n
    if (power >= 0)
        return digits;
    const std::size_t places = static_cast<std::size_t>(-power);
    // Pads with zeros so that one digit stands before the point. For 3 * 2^-2, 3 * 5 * 5 gives
    // "75" with 2 places; it becomes "075", then "0.75".
    if (digits.size() <= places)
        digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, 1, '.');
    return digits;
}

TEST(read_number, reads_what_the_standard_stream_reads)
{
    const std::string long_digits = "9007199254740993." + std::string(1000, '0');
    // Halfway between DBL_MIN and the next double up, and between DBL_MAX and the next down.
    const std::string low_half = exact_decimal((1ull << 53) + 1, -1075);
    const std::string high_half = exact_decimal((1ull << 54) - 3, 970);
    const std::string words[] = {
        "0", "-0", "+0", "200", "-200", "+2e+2", "2E2", ".5", "5.", "-.5e-1", "0005.0500",
        "1e", "1e+", "1e-x", "-", "+", ".", "-.", "+.e1", ".e1", "e1", "+-1", "--1", "1..2",
        "1.2.3", "2e2.2e2", "1e2e3", " \t\n\v\f\r 7", "\v5", "\f5", "7\r", "7\v8", "\r\n",
        std::string("5\0" "6", 3), std::string("\0" "5", 2), "5\xff", "\xef\xbc\x92",
        "\x80" "1", "0x10", "inf", "nan", "1,5", "", "   ",
        "2.2250738585072011e-308", "1.7976931348623157e308", "179769313486231580793728971405301e276",
        "0.1", "0.30000000000000004", "123456789012345678901234567890",
        long_digits, long_digits + "1", long_digits + "e-5",
        "-0.00090071992547409935",
        std::string(1, '1').append(400, '0').append("e-400"),
        // Just above a half once the 800 kept digits are full: only a later non-zero says so.
        std::string("9007199254740993.").append(784, '0').append("10"),
        std::string("0.").append(1000, '0').append("1e1001"),
        std::string(2000, '9').append("e-2000"), std::string("0.").append(2000, '9').append("e-300"),
        low_half, low_half + "1", std::string("-").append(low_half).append("e0"), high_half,
        high_half + ".0000001",
        // Too long to be kept whole: in the exponent, and right at its start.
        std::string("1.5e").append(40, '0').append("1"), std::string("-2.5E-").append(50, '0'),
        std::string(43, '1').append("e5"), std::string(42, '2').append(".e-3"),
        // Too long to be held once the exponent began: its digits are none of the mantissa's; and a
        // zero too long keeps its sign.
        std::string("0.").append(57, '0').append("1e120"), std::string("-0.").append(70, '0'),
    };
    for (const std::string& word : words) {
        const both_readings r = read_both(word);
        const std::string what = testing::PrintToString(word);
        EXPECT_EQ(r.ours_accepted, r.theirs_accepted) << what;
        if (r.ours_accepted && r.theirs_accepted) {
            EXPECT_PRED2(same_bits, r.ours, r.theirs) << what;
        }
        EXPECT_EQ(r.ours_stopped, r.theirs_stopped) << what;
    }
}

TEST(read_number, out_of_range_is_infinite_where_the_stream_fails)
{
    // The last word has no exponent: 400 nines are about 1e400, past the largest double, near
    // 1.8e308.
    const std::string words[] = {"1e999", "-1e999", "1e99999999999999999999",
                                 std::string(400, '9')};
    for (const std::string& word : words) {
        const both_readings r = read_both(word);
        EXPECT_FALSE(r.theirs_accepted) << word;
        ASSERT_TRUE(r.ours_accepted) << word;
        EXPECT_TRUE(std::isinf(r.ours)) << word;
        EXPECT_EQ(std::signbit(r.ours), word[0] == '-') << word;
        EXPECT_EQ(r.ours_stopped, r.theirs_stopped) << word;
    }
}

// Kept apart from the stream: mingw-w64's reads some of these wrong (1.5 * 2^-1074 as DBL_MIN).
TEST(read_number, subnormals_are_rounded_exactly)
{
    // The least subnormal is 2^-1074. 1 * 2^-1075 is half of it, a tie between 0 and 1 units that
    // goes to 0; 3 * 2^-1075 is one and a half, a tie between 1 and 2 that goes to 2, which is
    // 2^-1073. A single digit more breaks the tie upwards.
    const struct {
        std::string word;
        double value;
    } cases[] = {
        {"4.9406564584124654e-324", 0x1p-1074},
        {"2.4703282292062327e-324", 0.0},  // below half the least subnormal
        {"2.4703282292062328e-324", 0x1p-1074},
        {exact_decimal(1, -1075), 0.0},  // halves go to even
        {exact_decimal(1, -1075) + "1", 0x1p-1074},
        {exact_decimal(3, -1075), 0x1p-1073},
        {std::string("-").append(exact_decimal(3, -1075)), -0x1p-1073},
        {exact_decimal((1ull << 52) - 1, -1074), 0x0.fffffffffffffp-1022},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.word);
        std::ostringstream out;
        typed_word word;
        // No case expects -1, so a reader that leaves the value untouched fails.
        double value = -1.0;
        ASSERT_EQ(read_from(*in.rdbuf(), word, value), reading::number) << c.word;
        EXPECT_PRED2(same_bits, value, c.value) << c.word;
    }
}

// A prefix, then one character many times, then a suffix, made up as it is read.
class repeated_input : public std::streambuf {
public:
    repeated_input(std::string prefix, char repeated, std::size_t count, std::string suffix)
        : text_(std::move(prefix)), repeated_(repeated), count_(count), suffix_(std::move(suffix))
    {
    }

private:
    int_type underflow() override
    {
        // Nothing to do while the prefix is still waiting; this is true on the first call at most,
        // as the text is cleared after each.
        if (!text_.empty()) {
        } else if (count_ > 0) {
            // Made in pieces of at most 65536 characters, so 40 million of them are never in
            // memory at once.
            const std::size_t n = std::min<std::size_t>(count_, 1 << 16);
            text_.assign(n, repeated_);
            count_ -= n;
        } else if (!suffix_.empty()) {
            // The swap leaves the suffix empty, so it is served once and the next call reports the
            // end.
            text_.swap(suffix_);
        } else {
            return traits_type::eof();
        }
        // The get area points into served_, so the piece must stay there unchanged until the next
        // underflow.
        served_.swap(text_);
        text_.clear();
        setg(served_.data(), served_.data(), served_.data() + served_.size());
        return traits_type::to_int_type(served_[0]);
    }
    std::string text_, served_;
    char repeated_;
    std::size_t count_;
    std::string suffix_;
};

TEST(read_number, a_number_of_any_length_is_rounded_exactly)
{
    // Exponents cancel the long runs of zeros. "0.", 3000000 zeros and 15 is 15 * 10^-3000002, and
    // e3000001 brings it to 1.5. A reader that cut off its count of digits or its exponent too
    // early would give 0 or infinity.
    const struct {
        const char* prefix;
        char repeated;
        std::size_t count;
        const char* suffix;
        double value;
    } cases[] = {
        {"", '0', 40'000'000, "200", 200.0},
        {"200.", '0', 40'000'000, "1", 200.0},
        {"9007199254740993.", '0', 3'000'000, "", 9007199254740992.0},  // a half: to even
        {"9007199254740993.", '0', 3'000'000, "1", 9007199254740994.0},
        {"9007199254740993", '0', 3'000'000, "e-3000000", 9007199254740992.0},
        {"1", '0', 3'000'000, "1e-3000001", 1.0},
        {"0.", '0', 3'000'000, "15e3000001", 1.5},
        {"1e99999999999999999999", ' ', 0, "", HUGE_VAL},
        {"1e-99999999999999999999", ' ', 0, "", 0.0},
    };
    for (const auto& c : cases) {
        repeated_input in(c.prefix, c.repeated, c.count, c.suffix);
        std::ostringstream out;
        typed_word word;
        double value = -1.0;
        ASSERT_EQ(read_from(in, word, value), reading::number) << c.prefix << c.suffix;
        EXPECT_PRED2(same_bits, value, c.value) << c.prefix << "..." << c.suffix;
        // However long the number, the word kept for messages stays within its limit.
        EXPECT_LE(word.size(), kept_length);
    }
}

}  // namespace
