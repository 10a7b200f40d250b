#include "words.hpp"

#include <utility>

bool is_line_end(int c) { return c == '\n' || c == '\r'; }

int next(word_reader& s) { return peek(s.in, s.out); }

void take(word_reader& s, int c)
{
    s.in.sbumpc();
    s.line += c == '\r' || (c == '\n' && !s.after_cr);
    s.after_cr = c == '\r';
    s.cursor.took(is_line_end(c));
}

bool broken(std::streambuf& in, const std::ostream& out) { return !out || in.pubsync() == -1; }

namespace {

// Takes the rest of the line, up to its end.
void skip_to_line_end(word_reader& s)
{
    for (int c = next(s); c != EOF && !is_line_end(c); c = next(s))
        take(s, c);
}

// Takes the white space and comments held for reading, without waiting for more.
void skip_held(word_reader& s)
{
    while (s.in.in_avail() > 0) {
        const int c = s.in.sgetc();
        if (is_line_end(c)) {
            s.in_comment = false;
        } else if (!s.in_comment && !is_space(c)) {
            if (c != '#')
                return;
            s.in_comment = true;
        }
        take(s, c);
    }
}

// Takes the first piece ahead into `p`.
void take_ahead(word_reader& s, piece& p)
{
    std::swap(p, s.ahead[0]);
    std::swap(s.ahead[0], s.ahead[1]);
    --s.ahead_count;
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
    number_reader number(word);
    for (; number.take(c); c = next(s))
        take(s, c);
    if (c == EOF && broken(s.in, s.out))
        return reading::end_of_input;
    return number.finish(value);
}

void read_piece(word_reader& s, piece& p, bool same_line)
{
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

void next_piece(word_reader& s, piece& p)
{
    if (s.ahead_count > 0) {
        take_ahead(s, p);
        return;
    }
    // Whether the word to come is typed, and so echoed, after the prompt: nothing is held for
    // reading, in the buffer or by the system (in_avail asks both), but white space and comments
    // left from the line before.
    skip_held(s);
    s.cursor.reading_begins(!s.text_held() && !s.in_comment);
    read_piece(s, p);
}

bool look_ahead(word_reader& s)
{
    if (s.ahead_count == word_reader::ahead_room)
        return false;
    piece& p = s.ahead[s.ahead_count];
    read_piece(s, p, true);
    if (p.got == reading::end_of_input)
        return false;
    ++s.ahead_count;
    return true;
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
