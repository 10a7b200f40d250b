#pragma once

// Where a terminal's cursor stands, as far as the program can tell: its own output moves it, and
// so does the echo of what is typed there. A message or a row must start a line of its own.
class terminal_cursor {
public:
    // `shown`: the output is a terminal; `echoes`: the input is typed at it, which echoes it.
    terminal_cursor(bool shown, bool echoes) : shown_(shown), echoes_(echoes) {}

    void wrote_prompt()
    {
        place_ = place::behind_prompt;
        echo_follows_ = false;  // text already held was echoed before the prompt
    }
    void wrote_line() { place_ = place::line_start; }
    // Reading begins; with nothing held, what comes is typed, and echoed, after the last output.
    void reading_begins(bool nothing_held) { echo_follows_ = nothing_held; }
    void took(bool line_end)
    {
        if (!echoes_ || (place_ == place::behind_prompt && !echo_follows_))
            return;
        place_ = line_end ? place::line_start : place::behind_typing;
    }
    // Whether a line end must go out first. Text still held came with a line end: a terminal
    // gives a line whole, and echoed all of it.
    bool needs_line_end(bool text_held) const
    {
        return shown_ && place_ != place::line_start && !(place_ == place::behind_typing && text_held);
    }

private:
    enum class place { line_start, behind_prompt, behind_typing };
    bool shown_, echoes_;
    place place_ = place::line_start;
    bool echo_follows_ = false;
};
