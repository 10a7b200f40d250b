#include <string>

#include "words.hpp"

// A line's cells, split at a separator, as a spreadsheet writes them: RFC 4180's quotes.

void set_word(piece& p, std::string_view text, long long line)
{
    p.line = line;
    p.word.assign(text);
    const number_scan scan = scan_number(text);
    const bool number = scan.complete() && scan.length == text.size();
    p.got = number ? reading::number : reading::not_a_number;
    if (number)
        p.value = value_of(scan, text);
}

bool read_cell(word_reader& s, piece& p, char separator, bool across_lines)
{
    p.line = s.line;
    p.word.clear();  // as typed, quotes and all
    std::string content;  // unquoted, as much of it as a word keeps
    const auto add = [&](int c) {
        p.word.add(static_cast<char>(c));
        if (content.size() <= kept_length)
            content += static_cast<char>(c);
    };
    int c = next(s);
    for (; is_blank(c); c = next(s))
        take(s, c);
    const bool quoted_cell = c == '"';
    bool quoted = quoted_cell, malformed = false;
    if (quoted_cell) {
        p.word.add('"');
        take(s, c);
    }
    std::size_t blanks = 0;  // held until more of the cell follows them
    for (c = next(s); c != EOF; c = next(s)) {
        if (quoted && c == '"') {
            take(s, c);
            p.word.add('"');
            quoted = next(s) == '"';  // a doubled quote is one
            if (quoted) {
                take(s, c);
                add(c);
            }
            continue;
        }
        if (quoted && is_line_end(c) && !across_lines) {
            malformed = true;  // the quote is left open: it ends with its line
            break;
        }
        if (!quoted && (c == separator || is_line_end(c)))
            break;
        take(s, c);
        if (!quoted && is_blank(c)) {
            ++blanks;
            continue;
        }
        malformed |= quoted_cell && !quoted;  // more after the closing quote
        for (; blanks > 0; --blanks)
            add(' ');
        add(c);
    }
    malformed |= quoted;  // the input ended inside the quotes
    const bool more = c == separator;
    if (more)
        take(s, c);
    if (malformed) {
        p.got = reading::not_a_number;
        return more;
    }
    set_word(p, content, p.line);
    if (!p.word.whole())
        p.got = reading::not_a_number;  // too long to be read whole: no reading
    else if (content.empty())
        p.got = reading::end_of_input;
    return more;
}

bool skip_to_row(word_reader& s)
{
    for (int c = next(s);; c = next(s)) {
        if (c == EOF)
            return false;
        if (c == '#')
            skip_line(s);
        else if (is_space(c))
            take(s, c);
        else
            return true;
    }
}
