#include "words.hpp"

// A line's cells, split at a separator, as a spreadsheet writes them: RFC 4180's quotes.

namespace {

bool is_blank(int c) { return c == ' ' || c == '\t'; }

}  // namespace

bool read_cell(word_reader& s, piece& p, char separator)
{
    p.line = s.line;
    p.word.clear();
    int c = next(s);
    for (; is_blank(c); c = next(s))
        take(s, c);
    bool quoted = c == '"';
    if (quoted)
        take(s, c);
    std::size_t blanks = 0;  // held until more of the cell follows them
    for (c = next(s); c != EOF; c = next(s)) {
        if (quoted && c == '"') {
            take(s, c);
            quoted = next(s) == '"';
            if (quoted) {
                p.word.add('"');
                take(s, c);
            }
            continue;
        }
        if (!quoted && (c == separator || is_line_end(c)))
            break;
        take(s, c);
        if (!quoted && is_blank(c)) {
            ++blanks;
            continue;
        }
        for (; blanks > 0; --blanks)
            p.word.add(' ');
        p.word.add(static_cast<char>(c));
    }
    const bool more = c == separator;
    if (more)
        take(s, c);
    const std::string_view text = p.word.kept();
    const number_scan scan = scan_number(text);
    p.got = text.empty() ? reading::end_of_input
            : p.word.whole() && scan.complete() && scan.length == text.size() ? reading::number
                                                                              : reading::not_a_number;
    if (p.got == reading::number)
        p.value = value_of(scan, text);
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
