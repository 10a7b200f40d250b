#include <string>
#include <string_view>
#include <utility>

#include "reading_lines.hpp"

// What is read ahead of a line's readings: its words held to be read again, a word split at
// its ideographic spaces.

std::size_t split_word(drop_rules& r, piece& p, piece* rest, std::size_t room)
{
    const std::string_view word = p.word.kept();
    if (!p.word.whole() || word.find_first_of("\xe3\xa1") == word.npos)
        return 0;  // no ideographic space: nearly every word
    std::string_view pieces[read_ahead::queue_room + 1];
    bool comment = false;
    const std::size_t count = words_between_spaces(word, p.word.typed_in(r.utf8_only()), pieces, std::size(pieces), comment);
    if (count > room + 1)
        return 0;  // too many to hold: the word is refused whole
    const std::string text(word);  // the pieces point into it, and p is to be rewritten
    const auto offset = [&](std::string_view piece) { return static_cast<std::size_t>(piece.data() - word.data()); };
    for (std::size_t i = count; i-- > 1;)
        set_word(rest[i - 1], std::string_view(text).substr(offset(pieces[i]), pieces[i].size()), p.line);
    if (count > 0)
        set_word(p, std::string_view(text).substr(offset(pieces[0]), pieces[0].size()), p.line);
    else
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

bool hold_line(drop_rules& r, piece& first)
{
    std::swap(r.ahead().line_words[0], first);
    r.line_count = 1;
    r.line_next = 0;
    return hold_rest(r);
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
