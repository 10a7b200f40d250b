#include "terminal_cursor.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Plays `events` on a cursor: P a prompt written, L a line written, R reading begun with nothing
// held, r with text held, c a character taken, n a line end taken.
terminal_cursor after(const std::string& events, bool shown = true, bool echoes = true)
{
    terminal_cursor cursor(shown, echoes);
    for (const char e : events) {
        switch (e) {
        case 'P': cursor.wrote_prompt(); break;
        case 'L': cursor.wrote_line(); break;
        case 'R': cursor.reading_begins(true); break;
        case 'r': cursor.reading_begins(false); break;
        case 'c': cursor.took(false); break;
        case 'n': cursor.took(true); break;
        default: ADD_FAILURE() << "no event " << e;
        }
    }
    return cursor;
}

TEST(terminal_cursor, a_line_end_goes_out_only_where_the_cursor_is_not_at_a_line_start)
{
    const struct {
        const char* events;
        bool shown, echoes;
        bool needed, needed_with_text_held;
    } cases[] = {
        {"", true, true, false, false},
        {"P", true, true, true, true},
        {"PL", true, true, false, false},
        {"PRc", true, true, true, false},   // behind what is typed; held text came with its line end
        {"PRcn", true, true, false, false},
        {"PRn", true, true, false, false},
        {"Prc", true, true, true, true},    // typed ahead, echoed before the prompt
        {"PRcPc", true, true, true, true},
        {"Lc", true, true, true, false},
        {"PRn", true, false, true, true},   // a file's line end is echoed nowhere
        {"PRc", false, true, false, false}, // nothing is shown
    };
    for (const auto& c : cases) {
        const terminal_cursor cursor = after(c.events, c.shown, c.echoes);
        EXPECT_EQ(cursor.needs_line_end(false), c.needed) << c.events << " " << c.shown << c.echoes;
        EXPECT_EQ(cursor.needs_line_end(true), c.needed_with_text_held) << c.events << " " << c.shown << c.echoes;
    }
}

}  // namespace
