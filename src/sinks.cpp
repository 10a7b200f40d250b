/*
 * Builds the sink for an output form and does the picture sink's work: drops are gathered into a
 * tally and a picture as they are read, and nothing is written until all_read puts out both
 * together.
 */
#include "sinks.hpp"

#include "output.hpp"
#include "shown_word.hpp"

static_assert(std::variant_size_v<output_sink> == output_form_count,
              "each output form has its sink");

output_sink make_sink(output_form form, const sink_setting& to)
{
    switch (form) {
    case output_form::dialogue: return dialogue_sink(to);
    case output_form::table: return table_sink(to);
    case output_form::summary: return summary_sink(to);
    case output_form::picture: return picture_sink(to);
    case output_form::count: break;
    }
    return dialogue_sink(to);
}

bool picture_sink::begin(bool, std::ostream& err)
{
    if (!to_.terminal)
        return true;
    // SVG's text would flood the screen and set nothing on it.
    say(err, to_.said, to_.said.picture_to_terminal);
    return false;
}

void picture_sink::begin_input(const input_name& name)
{
    // Converted to UTF-8 whatever `written_in` says, unlike the names that head summaries.
    picture_.start_file(name.alone ? std::string("-") : shown_name(name.given, name.typed_in, charset::utf8));
}

void picture_sink::drop(const drop_read& read, word_reader&)
{
    if (read.split) {
        tally_.add_left_out();
        return;
    }
    tally_.add(read.result);
    // A drop whose number is 0, say, is left out of the picture, though the tally has taken it.
    if (is_counted(read.result))
        picture_.add(read.voltage.line, read.voltage.value, read.time.value, read.result);
}

void picture_sink::all_read(long long)
{
    // A stream that has already failed gets no picture.
    if (to_.out)
        write_picture(to_.out, picture_, tally_, to_.picture_in);
}
