#include <string>
#include <string_view>
#include <utility>

#include "reading_lines.hpp"

// What is read ahead of a line's readings: its words held to be read again, a word split at
// its ideographic spaces and read as its forms, a line's start read to see whether it is a
// heading.

namespace {

void set_number(piece& p, std::string_view text)
{
    p.value = value_of(scan_number(text), text);
    p.got = reading::number;
}

}  // namespace

bool parts_of(drop_rules& r, piece& p, word_part& first)
{
    if (!p.word.whole() || read_parts(p.word.kept(), p.word.typed_in(r.utf8_only()), &first, 1) != 1)
        return false;
    if (first.has_number)
        set_number(p, first.number);
    return true;
}

std::size_t split_word(drop_rules& r, piece& p, piece* rest, std::size_t room)
{
    const std::string_view word = p.word.kept();
    if (!p.word.whole() || word.find_first_of("\xe3\xa1") == word.npos)
        return 0;  // no ideographic space: nearly every word
    std::string_view pieces[read_ahead::queue_room + 1];
    bool comment = false;
    const charset set = p.word.typed_in(r.utf8_only());
    const std::size_t count = words_between_spaces(word, set, pieces, std::size(pieces), comment);
    if (count > std::size(pieces) || count > room + 1)
        return 0;  // too many to hold, here or where they go: the word is refused whole
    const std::string text(word);  // the pieces point into it, and p is to be rewritten
    const auto offset = [&](std::string_view piece) { return static_cast<std::size_t>(piece.data() - word.data()); };
    // Each part in the set that the word was split in.
    const auto set_part = [&](piece& part, std::string_view piece_text) {
        set_word(part, std::string_view(text).substr(offset(piece_text), piece_text.size()), p.line);
        if (set != charset::utf8)
            part.word.read_in_gb();
    };
    for (std::size_t i = count; i-- > 1;)
        set_part(rest[i - 1], pieces[i]);
    if (count > 0)
        set_part(p, pieces[0]);
    if (count == 0)
        p.got = reading::end_of_input;  // nothing but spaces, or a comment
    if (comment)
        readings_left(r.words);  // the rest of the line is the comment's
    return count > 0 ? count - 1 : 0;
}

namespace {

// Splits the word held last at its ideographic spaces, as hold_rest holds the words of a line.
void split_held(drop_rules& r, std::size_t& count)
{
    piece& last = r.ahead().line_words[count - 1];
    if (last.got != reading::not_a_number)
        return;
    count += split_word(r, last, &r.ahead().line_words[count], read_ahead::line_room - count);
    if (last.got == reading::end_of_input)  // only spaces, or a comment
        --count;
}

}  // namespace

// Reads the rest of a line after the words held in line_words, to be read again unless it is a
// heading. Whether more words follow than it has room for.
bool hold_rest(drop_rules& r)
{
    std::size_t count = r.line_count;
    if (count > 0)
        split_held(r, count);
    while (count < read_ahead::line_room) {
        read_piece(r.words, r.ahead().line_words[count], true);
        if (r.ahead().line_words[count].got == reading::end_of_input)
            break;
        ++count;
        split_held(r, count);
    }
    r.line_count = count;
    if (count < read_ahead::line_room)
        return false;
    skip_blanks(r.words);
    const int c = next(r.words);
    return !(c == EOF || is_line_end(c));
}

bool hand_back(drop_rules& r, piece& voltage, piece& time, std::size_t count)
{
    if (voltage.got == reading::end_of_input)
        return false;
    std::swap(r.ahead().line_words[0], voltage);
    if (count == 2)
        std::swap(r.ahead().line_words[1], time);
    r.line_count = count;
    r.line_next = 0;
    return false;
}

namespace {

// A plain heading's words, past those held: all of a heading, as "U/V t/s" or "电压 时间", or one
// that names a reading in a unit that none takes, as its held words would.
heading_is rest_of_heading(drop_rules& r, refusal& why)
{
    heading_is found = heading_is::plain;
    std::string name(r.ahead().line_words[r.line_count - 1].word.kept());  // a unit apart joins it
    for (piece& word = r.ahead().extra;;) {
        read_piece(r.words, word, true);
        if (word.got == reading::end_of_input)
            return found;
        if (word.got == reading::number || !word.word.heading(r.utf8_only()))
            return heading_is::none;
        if (found == heading_is::plain && names_other_unit(r, word, name, why))
            found = heading_is::wrong_unit;
    }
}

}  // namespace

// Before the first drop, a line that begins with a word may be a heading: a column heading sets
// the file's columns, a plain one is passed over. After it, only a heading that names a reading
// in another unit counts: the lines below would be drops a thousand times wrong.
line_start read_line_start(drop_rules& r, piece& first, refusal& why)
{
    if (r.line_next == r.line_count) {
        next_piece(r.words, first);
        if (first.got == reading::end_of_input)
            return line_start::ended;
        if (first.got == reading::number)
            return line_start::number;
        std::swap(r.ahead().line_words[0], first);
        r.line_count = 1;
        r.line_next = 0;
    } else if (r.ahead().line_words[r.line_next].got == reading::number) {
        return line_start::reading;  // a line handed back, to be read again
    }
    const bool more = hold_rest(r);
    const heading_is heading = read_heading(r, more, why, !r.drop_taken);
    if (r.drop_taken && heading != heading_is::wrong_unit)
        return line_start::reading;
    switch (heading) {
    case heading_is::columns:
    case heading_is::pair:
        forget_line(r);
        return line_start::again;
    case heading_is::wrong_unit:
        r.refuse_all = true;
        return line_start::refused;
    case heading_is::plain:
        switch (more ? rest_of_heading(r, why) : heading_is::plain) {
        case heading_is::plain:
            forget_line(r);
            return line_start::again;
        case heading_is::wrong_unit:
            r.refuse_all = true;
            return line_start::refused;
        default:
            refuse_word(why, r.ahead().line_words[0], hint::none, true);
            return line_start::refused;
        }
    case heading_is::none:
        break;
    }
    return line_start::reading;
}
