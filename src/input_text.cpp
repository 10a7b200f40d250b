#include "input_text.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "unicode.hpp"

namespace {

constexpr std::string_view utf8_mark = "\xef\xbb\xbf";
constexpr std::string_view utf16le_mark = "\xff\xfe";
constexpr std::string_view utf16be_mark = "\xfe\xff";

// What the start of the input says, once it can: `head` is what has come so far.
input_text::form form_of(std::string_view head, bool at_end, std::size_t& mark)
{
    for (const auto& [marked, form] : {std::pair{utf8_mark, input_text::form::bytes},
                                       std::pair{utf16le_mark, input_text::form::utf16le},
                                       std::pair{utf16be_mark, input_text::form::utf16be}}) {
        if (head.starts_with(marked)) {
            mark = marked.size();
            return form;
        }
        if (marked.starts_with(head) && !at_end)
            return input_text::form::undecided;
    }
    mark = 0;
    return input_text::form::bytes;
}

bool is_white(char16_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Passes `c` on to `emit`, or holds it while it may belong to the Ctrl-Z that ends the text. Held
// past the limit, the Ctrl-Z is text, and a later one may still end it.
template <class emit_t>
void pass(input_text& text, char16_t c, emit_t emit)
{
    const bool may_end = text.ctrl_z_ends && (c == 0x1a || (text.held_count > 0 && is_white(c)));
    if (may_end && text.held_count < input_text::held_limit) {
        text.held[text.held_count++] = static_cast<char>(c);
        return;
    }
    for (std::size_t i = 0; i < text.held_count; ++i)
        emit(static_cast<unsigned char>(text.held[i]));
    text.held_count = 0;
    if (c == 0x1a && text.ctrl_z_ends)
        text.held[text.held_count++] = static_cast<char>(c);
    else
        emit(c);
}

char* copy_bytes(input_text& text, std::string_view raw, char* out)
{
    const auto emit = [&out](char16_t c) { *out++ = static_cast<char>(c); };
    while (!raw.empty()) {
        if (text.held_count == 0) {  // runs of text without a Ctrl-Z go at once
            const std::size_t end = std::min(text.ctrl_z_ends ? raw.find('\x1a') : raw.npos, raw.size());
            out = std::copy(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(end), out);
            raw.remove_prefix(end);
            if (raw.empty())
                break;
        }
        pass(text, static_cast<unsigned char>(raw.front()), emit);
        raw.remove_prefix(1);
    }
    return out;
}

char* decode_utf16(input_text& text, std::string_view raw, char* out)
{
    char16_t units[64];  // decoded a handful at a time
    const bool big_endian = text.read_as == input_text::form::utf16be;
    std::size_t count = 0;
    const auto flush = [&] {
        out = utf16_to_utf8(text.utf16, {units, count}, out);
        count = 0;
    };
    const auto emit = [&](char16_t unit) {
        units[count++] = unit;
        if (count == std::size(units))
            flush();
    };
    for (const char byte : raw) {
        if (!text.has_odd) {
            text.odd = byte;
            text.has_odd = true;
            continue;
        }
        text.has_odd = false;
        const auto first = static_cast<unsigned char>(text.odd), second = static_cast<unsigned char>(byte);
        pass(text, static_cast<char16_t>(big_endian ? first << 8 | second : second << 8 | first), emit);
    }
    flush();
    return out;
}

// The text of `raw`, once the input's form is known.
char* decode_text(input_text& text, std::string_view raw, char* out)
{
    if (text.ended || raw.empty())
        return out;
    return text.read_as == input_text::form::bytes ? copy_bytes(text, raw, out)
                                                   : decode_utf16(text, raw, out);
}

}  // namespace

char* decode_input(input_text& text, std::string_view raw, char* out)
{
    const bool at_end = raw.empty();
    // The head is taken a byte at a time: a mark has at most three bytes, and is decided by then.
    while (text.read_as == input_text::form::undecided) {
        if (!at_end) {
            if (raw.empty())
                return out;
            text.head[text.head_count++] = raw.front();
            raw.remove_prefix(1);
        }
        std::size_t mark = 0;
        text.read_as = form_of({text.head, text.head_count}, at_end, mark);
        text.marked = mark > 0;
        text.utf16.ctrl_z_ends = false;  // Ctrl-Z is this decoder's, not the console's
        if (text.read_as != input_text::form::undecided)
            out = decode_text(text, {text.head + mark, text.head_count - mark}, out);
    }
    out = decode_text(text, raw, out);
    if (!at_end || text.ended)
        return out;
    text.ended = true;  // and what is held is dropped: a Ctrl-Z that only white space followed
    if (text.read_as == input_text::form::bytes)
        return out;
    // What the last units carried came before the odd byte.
    out = end_utf16(text.utf16, out);
    if (std::exchange(text.has_odd, false))
        out = encode_utf8(replacement_character, out);
    return out;
}
