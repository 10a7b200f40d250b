#include "words.hpp"

#include <string_view>
#include <utility>

#include "output.hpp"
#include "unicode.hpp"

namespace {

// What taking `c` does but for moving past it.
void count(word_reader& s, int c)
{
    s.line += c == '\r' || (c == '\n' && !s.after_cr);
    s.after_cr = c == '\r';
    s.cursor.took(is_line_end(c));
}

}  // namespace

void take(word_reader& s, int c)
{
    s.in.sbumpc();
    count(s, c);
}

bool broken(std::streambuf& in, const std::ostream& out) { return !out || in.pubsync() == -1; }

namespace {

// The characters held in a stream buffer, to be read where they are.
struct held_text : std::streambuf {
    static std::string_view of(std::streambuf& in)
    {
        const char* first = (in.*&held_text::gptr)();
        return {first, static_cast<std::size_t>((in.*&held_text::egptr)() - first)};
    }
    static void take(std::streambuf& in, std::size_t count)
    {
        (in.*&held_text::gbump)(static_cast<int>(count));
    }
};

// Takes the rest of the line, up to its end.
void skip_to_line_end(word_reader& s)
{
    for (int c = next(s); c != EOF && !is_line_end(c); c = next(s))
        take(s, c);
}

// Whether `c`, white space or a comment's, is skipped before a word; `c` a line end ends a comment.
bool skipped(word_reader& s, int c)
{
    if (is_line_end(c)) {
        s.in_comment = false;
    } else if (!s.in_comment && !is_space(c)) {
        if (c != '#')
            return false;
        s.in_comment = true;
    }
    return true;
}

// Takes the white space and comments held for reading, without waiting for more: those in the
// buffer where they are, then those that the system holds.
void skip_held(word_reader& s)
{
    const std::string_view held = held_text::of(s.in);
    std::size_t i = 0;
    for (; i < held.size() && skipped(s, held[i]); ++i)
        count(s, held[i]);
    held_text::take(s.in, i);
    if (i < held.size())
        return;
    for (int c; s.in.in_avail() > 0 && skipped(s, c = s.in.sgetc());)
        take(s, c);
}

}  // namespace

void skip_blanks(word_reader& s)
{
    const std::string_view held = held_text::of(s.in);
    std::size_t blanks = 0;
    while (blanks < held.size() && (held[blanks] == ' ' || held[blanks] == '\t'))
        ++blanks;
    if (blanks > 0) {  // as taking them a character at a time would
        held_text::take(s.in, blanks);
        s.after_cr = false;
        s.cursor.took(false);
    }
    if (blanks == held.size())  // the rest is not held yet
        for (int c = next(s); c == ' ' || c == '\t'; c = next(s))
            take(s, c);
}

namespace {

// Reads a number where it and the character after it are held, as nearly every reading is: in
// place, and its word copied once. False, with nothing taken, for anything else, which the
// reading by characters reads.
bool read_plain(word_reader& s, piece& p)
{
    const std::string_view held = held_text::of(s.in);
    const number_scan scan = scan_number(held.substr(0, number_reader::held_length - 1));
    const std::size_t size = scan.length;
    if (!scan.complete() || size == held.size() || !is_space(held[size]))
        return false;
    p.value = value_of(scan, held);
    if (size <= typed_word::short_length && held.size() >= typed_word::short_length)
        p.word.assign_short(held.data(), size);
    else
        p.word.assign(held.substr(0, size));
    p.got = reading::number;
    s.read_a_reading = true;
    held_text::take(s.in, size);
    // As taking the word a character at a time would, the word holding no line end.
    s.after_cr = false;
    s.cursor.took(false);
    return true;
}

}  // namespace

bool skip_line(word_reader& s)
{
    skip_to_line_end(s);
    const int c = next(s);
    if (c == EOF)
        return false;
    take(s, c);
    return true;
}

reading read_number(word_reader& s, typed_word& word, double& value)
{
    int c = next(s);
    for (; is_space(c); c = next(s))
        take(s, c);
    if (c == EOF)
        return reading::end_of_input;
    word.clear();
    number_reader number;
    for (; number.take(c); c = next(s)) {
        word.add(static_cast<char>(c));
        take(s, c);
    }
    if (c == EOF && broken(s.in, s.out))
        return reading::end_of_input;
    return number.finish(value);
}

void read_piece(word_reader& s, piece& p, bool same_line)
{
    p.line = s.line;
    if (!s.in_comment && s.out && read_plain(s, p))
        return;
    p.got = reading::end_of_input;
    if (std::exchange(s.in_comment, false))
        skip_to_line_end(s);
    int c = next(s);
    for (;; c = next(s)) {
        for (; is_space(c) && !(same_line && is_line_end(c)); c = next(s))
            take(s, c);
        if (c != '#')
            break;
        skip_to_line_end(s);
    }
    if (c == EOF || is_space(c))
        return;
    p.line = s.line;
    if (read_plain(s, p))
        return;
    p.got = read_number(s, p.word, p.value);
    if (p.got == reading::end_of_input)
        return;
    for (c = next(s); c != EOF && !is_space(c); c = next(s)) {
        p.got = reading::not_a_number;  // a word that goes on past a number, as 200V or 1.2.3
        p.word.add(static_cast<char>(c));
        take(s, c);
    }
    s.read_a_reading |= p.got == reading::number;
}

void start_line(word_reader& s)
{
    if (s.cursor.needs_line_end(s.text_held()))
        put(s.out, "\n");
    s.cursor.wrote_line();
}

void next_piece(word_reader& s, piece& p)
{
    // Whether the word to come is typed, and so echoed, after the prompt: nothing is held for
    // reading, in the buffer or by the system (in_avail asks both), but white space and comments
    // left from the line before.
    skip_held(s);
    s.cursor.reading_begins(!s.text_held() && !s.in_comment);
    read_piece(s, p);
}

std::size_t readings_left(word_reader& s)
{
    std::size_t count = 0;
    for (piece rest;;) {
        read_piece(s, rest, true);
        if (rest.got == reading::end_of_input)
            return count;
        count += rest.got == reading::number;
    }
}
