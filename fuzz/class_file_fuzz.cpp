// Makes a student's file from the fuzzer's bytes, in the forms a class writes its readings in
// (class_file_grammar.hpp), saves it as UTF-8 with a mark or without, as GBK or as UTF-16 with
// its mark, as the first byte chooses, and reads it as the program reads a file: the drops must be
// its clean file's, each with the same voltage and time to the last bit, so the same results, and
// at its own line, and no other drop; each line refused must be named by one message, and each
// drop that cannot be one by its own, why and all, and no other line, in the words the dialogue's
// messages have. A file of readings alone, the voltage first, must give the same typed at a terminal.
#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "class_file_grammar.hpp"
#include "dialogue_fixtures.hpp"
#include "dialogue_grammar.hpp"  // check_errors
#include "saved_input.hpp"
#include "unicode.hpp"

namespace {

struct read_back {
    std::string table, err;
    int status = 0;
};

// `raw` read as the program reads a file or a pipe, or as typed at a terminal, into its table.
read_back read_as_file(std::string_view raw, input_from in_from = input_from::file)
{
    input_text decoded;
    std::istringstream in(read_through(decoded, raw, {}));
    std::ostringstream out, err;
    const dialogue_setting as_file{.in = in_from, .form = output_form::table, .input = &decoded};
    const int status = run_dialogue(in, out, err, gbk_labels, as_file, english);
    return {out.str(), err.str(), status};
}

std::string escaped(std::string_view text)
{
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", byte);
        shown += c == '\\' ? "\\\\" : c == '\n' ? "\\n" : byte < 0x20 || byte == 0x7f ? hex : std::string(1, c);
    }
    return shown;
}

[[noreturn]] void fail(const char* what, const class_file& file, std::string_view raw, const read_back& got)
{
    std::fprintf(stderr, "%s\nfile (UTF-8): %s\nsaved: %s\nexpected drops:\n", what, escaped(file.text).c_str(),
                 escaped(raw).c_str());
    for (const drop_made& drop : file.drops)
        std::fprintf(stderr, "  line %lld: %.17g %.17g\n", line_at(file.text, drop.at), drop.voltage, drop.time);
    std::fprintf(stderr, "expected messages on lines:");
    for (const std::size_t at : file.refused)
        std::fprintf(stderr, " %lld", line_at(file.text, at));
    std::fprintf(stderr, "\ngot:\n%s%sstatus %d\n", got.table.c_str(), got.err.c_str(), got.status);
    std::abort();
}

// The table's rows, each its fields.
std::vector<std::vector<std::string>> rows_of(std::string_view table)
{
    std::vector<std::vector<std::string>> rows;
    table.remove_prefix(std::min(table.find('\n') + 1, table.size()));  // the header
    for (std::size_t end; (end = table.find('\n')) != table.npos; table.remove_prefix(end + 1)) {
        std::vector<std::string>& fields = rows.emplace_back();
        for (std::string_view row = table.substr(0, end);; row.remove_prefix(row.find(',') + 1)) {
            fields.emplace_back(row.substr(0, row.find(',')));
            if (row.find(',') == row.npos)
                break;
        }
    }
    return rows;
}

bool same_double(const std::string& text, double value)
{
    return std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr)) == std::bit_cast<std::uint64_t>(value);
}

// What a drop that cannot be one is said to be, after "line N: ", as the model has it from its
// readings: empty for a drop.
std::string impossible_message(const drop_made& drop)
{
    if (makes_a_drop(drop.voltage, drop.time))
        return {};
    const double v = drop.voltage, t = drop.time;
    const std::string& reason = std::isnan(v) || std::isnan(t)             ? english.reading_not_a_number
                                : t <= 0                                   ? english.no_fall_time
                                : v == 0                                   ? english.no_voltage
                                : compute_charge(v, t).number == 0         ? english.below_one_charge
                                                                           : english.beyond_count;
    const std::int32_t swapped = compute_charge(t, v).number;
    const bool hinted = swapped >= 1 && swapped <= 100;
    return fill(english.impossible_drop, {reason}) + (hinted ? english.hints[static_cast<std::size_t>(hint::swapped)] : "") +
           english.no_row;
}

// The messages a file must get, in order: each line refused, by its line alone, and each drop
// that cannot be one, in full, after its time's line and before any line refused below it.
struct message_due {
    std::size_t said_at;
    long long line;
    std::string text;  // empty for a line refused
};

std::vector<message_due> messages_due(const class_file& file)
{
    std::vector<message_due> due;
    for (const std::size_t at : file.refused)
        due.push_back({at, line_at(file.text, at), {}});
    for (const drop_made& drop : file.drops)
        if (const std::string text = impossible_message(drop); !text.empty())
            due.push_back({drop.said_at, line_at(file.text, drop.at), text});
    std::stable_sort(due.begin(), due.end(),
                     [](const message_due& a, const message_due& b) { return a.said_at < b.said_at; });
    return due;
}

// Whether `err` says the messages due, with their lines where `numbered`.
bool says(std::string_view err, const std::vector<message_due>& due, bool numbered)
{
    std::size_t i = 0;
    for (std::size_t end; (end = err.find('\n')) != err.npos; err.remove_prefix(end + 1), ++i) {
        const std::string line = numbered && i < due.size() ? "line " + std::to_string(due[i].line) + ": " : "";
        if (i == due.size() || !err.starts_with(english.program + line) ||
            (!due[i].text.empty() && err.substr(0, end) != english.program + line + due[i].text))
            return false;
    }
    return i == due.size();
}

bool valid_utf8(std::string_view text)
{
    for (; !text.empty(); text.remove_prefix(decode_utf8(text).length))
        if (decode_utf8(text).status != utf8_status::valid)
            return false;
    return true;
}

// Whether a word or a cell of `gbk` beyond ASCII is UTF-8 as well, as which the program reads it.
bool reads_as_utf8(std::string_view gbk)
{
    for (const std::string_view apart : {" \t\r\n", " \t\r\n,;\""}) {
        for (std::size_t at = 0; at < gbk.size();) {
            const std::size_t end = std::min(gbk.find_first_of(apart, at), gbk.size());
            const std::string_view word = gbk.substr(at, end - at);
            const bool ascii =
                std::all_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
            if (!ascii && valid_utf8(word))
                return true;
            at = end + 1;
        }
    }
    return false;
}

// `utf8` in GBK, as a Chinese Windows saves it; or as it was, where GBK cannot hold it or the
// program would read a word of it as UTF-8.
std::string in_gbk(const std::string& utf8)
{
    static const iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        std::abort();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string gbk(2 * utf8.size() + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    char* out = gbk.data();
    std::size_t in_left = utf8.size(), out_left = gbk.size();
    if (iconv(cd, &in, &in_left, &out, &out_left) == std::size_t(-1) || in_left != 0)
        return utf8;
    gbk.resize(gbk.size() - out_left);
    return reads_as_utf8(gbk) ? utf8 : gbk;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    choices pick{.bytes = {reinterpret_cast<const char*>(data), size}};
    const unsigned saved_as = pick.pick(5);
    const class_file file = make_class_file(pick);
    const saved_text saved = saved_with_marks(file.text, saved_as == 4);
    const std::string raw = saved_as == 0   ? file.text
                            : saved_as == 1 ? saved.utf8
                            : saved_as == 2 ? in_gbk(file.text)
                                            : saved.utf16;

    std::vector<drop_made> drops;  // those that make one: the clean file's
    std::vector<answer> answers;
    for (const drop_made& drop : file.drops) {
        const charge_result result = compute_charge(drop.voltage, drop.time);
        answers.push_back({result.electric_charge, result.number});
        if (makes_a_drop(drop.voltage, drop.time))
            drops.push_back(drop);
    }
    const read_back got = read_as_file(raw), clean = read_as_file(clean_file(drops));
    const auto rows = rows_of(got.table), clean_rows = rows_of(clean.table);
    if (!clean.err.empty() || clean.status != 0 || clean_rows.size() != drops.size())
        fail("the clean file is not read clean", file, raw, clean);
    if (rows.size() != drops.size())
        fail("not the clean file's drops", file, raw, got);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const drop_made& drop = drops[i];
        const auto& row = rows[i];
        if (row.size() != 6 || std::atoll(row[0].c_str()) != line_at(file.text, drop.at) ||
            !same_double(row[1], drop.voltage) || !same_double(row[2], drop.time) ||
            !std::equal(row.begin() + 1, row.end(), clean_rows[i].begin() + 1, clean_rows[i].end()))
            fail("a drop that is not the clean file's, or not at its line", file, raw, got);
    }
    const std::vector<message_due> due = messages_due(file);
    if (!says(got.err, due, true) || got.status != (due.empty() ? 0 : 1))
        fail("not a message for each line refused and each drop that cannot be one, and none else", file, raw, got);
    check_errors(got.err, false, charset::utf8, true, line_at(file.text, file.text.size()), answers, true);
    if (file.typed_alike) {
        const read_back typed = read_as_file(raw, input_from::terminal);
        if (typed.table != got.table || !says(typed.err, due, false) || typed.status != got.status)
            fail("typed at a terminal, other drops", file, raw, typed);
    }
    return 0;
}
