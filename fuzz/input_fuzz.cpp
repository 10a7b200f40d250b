// Feeds arbitrary bytes to the decoder of standard input, as a file or pipe gives them, and
// checks that how they are cut into reads changes nothing, that UTF-16 gives only valid UTF-8,
// and that input without a mark, or with UTF-8's, comes through as it was, but for a Ctrl-Z that
// ends it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "saved_input.hpp"
#include "unicode.hpp"

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::string decoded(std::string_view raw, bool ctrl_z_ends, std::string_view sizes)
{
    input_text text;
    text.ctrl_z_ends = ctrl_z_ends;
    return read_through(text, raw, sizes);
}

bool valid_utf8(std::string_view text)
{
    for (; !text.empty(); text.remove_prefix(decode_utf8(text).length))
        if (decode_utf8(text).status != utf8_status::valid)
            return false;
    return true;
}

// `text` without the Ctrl-Z that ends it where Windows' text mode has one: the first of those
// that only white space and more of them follow, within what the decoder holds; past that, the
// first after what it held.
std::string_view without_final_ctrl_z(std::string_view text)
{
    const std::size_t run = text.find_last_not_of(" \t\n\v\f\r\x1a") + 1;
    for (std::size_t z = text.find('\x1a', run); z != text.npos; z = text.find('\x1a', z + input_text::held_limit))
        if (text.size() - z <= input_text::held_limit)
            return text.substr(0, z);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    for (const bool ctrl_z_ends : {false, true}) {
        const std::string whole = decoded(raw, ctrl_z_ends, {});
        if (decoded(raw, ctrl_z_ends, raw) != whole || decoded(raw, ctrl_z_ends, "\x01") != whole)
            fail("the text depends on how the input is cut into reads");
        if (raw.starts_with("\xff\xfe") || raw.starts_with("\xfe\xff")) {
            if (!valid_utf8(whole))
                fail("UTF-16 gave invalid UTF-8");
            if (ctrl_z_ends && without_final_ctrl_z(whole) != whole)
                fail("a Ctrl-Z of UTF-16 at the end did not end it");
            continue;
        }
        std::string_view expected = raw.starts_with("\xef\xbb\xbf") ? raw.substr(3) : raw;
        if (ctrl_z_ends)
            expected = without_final_ctrl_z(expected);
        if (whole != expected)
            fail("bytes did not come through as they were");
    }
    return 0;
}
