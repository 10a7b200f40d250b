#include "typed_word.hpp"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "unicode.hpp"

namespace {

bool is_any_digit(char32_t c) { return is_digit(c) || (c >= 0xff10 && c <= 0xff19); }  // ０ to ９

char32_t lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

bool one_of(std::u32string_view word, std::initializer_list<std::u32string_view> words)
{
    return std::any_of(words.begin(), words.end(), [&](std::u32string_view w) { return w == word; });
}

}  // namespace

void word_characters::add(char byte)
{
    pending_[pending_count_++] = byte;
    // Alone, a byte of ASCII is a character in both sets; after a lead byte it may end one.
    if (pending_count_ == std::size(pending_) ||
        (pending_count_ == 1 && static_cast<unsigned char>(byte) < 0x80))
        take_character();
}

void word_characters::finish()
{
    while (pending_count_ > 0)
        take_character();
}

void word_characters::take_character()
{
    const word_character c = character_at({pending_, pending_count_}, set_);
    take(c);
    pending_count_ -= c.length;
    std::memmove(pending_, pending_ + c.length, pending_count_);
}

void word_characters::take(const word_character& c)
{
    const char32_t code = c.valid ? lower(c.code) : 0;
    if (count_ < std::size(first_))
        first_[count_] = code;
    ++count_;
    all_valid_ &= c.valid;
    all_shown_ &= c.valid && !c.hidden && code != '\\';
    letter_ |= is_letter(code);
    digit_ |= is_any_digit(code);
    digit_of_any_script_ |= is_digit_of_any_script(code);
    full_width_ |= c.full_width;
    comma_ |= (code == ',' && is_digit(last_)) || (last_ == ',' && is_digit(code));
    points_ += code == '.';
    last_ = code;

    switch (part_) {
    case part::number:
        // A unit begins where a number ends, or where the word does not begin with one.
        if (number_.take(code))
            break;
        if (number_.complete() || number_.at == number_scan::part::start) {
            unit_[0] = code;
            unit_count_ = 1;
            part_ = part::unit;
        } else {
            part_ = part::other;
        }
        break;
    case part::unit:
        if (unit_count_ < std::size(unit_))
            unit_[unit_count_++] = code;
        else
            part_ = part::other;
        break;
    case part::other:
        break;
    }
}

hint word_characters::suggested(bool typed_here) const
{
    const std::u32string_view first(first_, std::min(count_, std::size(first_)));
    if (typed_here && count_ <= std::size(first_) &&
        one_of(first, {U"q", U"quit", U"exit", U"\u9000\u51fa", U"\u7ed3\u675f"}))
        return hint::end_of_input;  // 退出, 结束
    if (full_width_)
        return hint::full_width;
    if (part_ == part::unit &&
        one_of({unit_, unit_count_}, {U"v", U"mv", U"kv", U"s", U"ms", U"\u4f0f", U"\u4f0f\u7279",
                                      U"\u79d2", U"\u6beb\u79d2"}))  // 伏, 伏特, 秒, 毫秒
        return hint::unit;
    if (comma_)
        return hint::comma;
    if (digit_ && points_ >= 2)
        return hint::points;
    return hint::none;
}

void typed_word::add_beyond(char byte)
{
    if (!judged_)
        judge();
    utf8_.add(byte);
    gb18030_.add(byte);
    digits_change_nothing_ = is_digit(byte) &&
                             utf8_.between_characters() && gb18030_.between_characters();
}

// Starts the readers on the kept bytes, which come first.
void typed_word::judge()
{
    utf8_ = word_characters(charset::utf8);
    gb18030_ = word_characters(charset::gb18030);
    for (const char byte : kept()) {
        utf8_.add(byte);
        gb18030_.add(byte);
    }
    digits_change_nothing_ = false;
    judged_ = true;
}

const word_characters& typed_word::read_as(bool utf8_only)
{
    return typed_in(utf8_only) == charset::utf8 ? utf8_ : gb18030_;
}

charset typed_word::typed_in(bool utf8_only)
{
    if (!judged_)
        judge();
    if (!finished_) {
        utf8_.finish();
        gb18030_.finish();
        finished_ = true;
    }
    return utf8_only || (!gb_ && utf8_.all_valid()) ? charset::utf8 : charset::gb18030;
}

hint typed_word::suggested(bool utf8_only, bool typed_here) { return read_as(utf8_only).suggested(typed_here); }

bool typed_word::heading(bool utf8_only) { return read_as(utf8_only).heading(); }
