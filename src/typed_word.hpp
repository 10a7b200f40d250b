#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "charsets.hpp"
#include "number.hpp"      // number_scan
#include "shown_word.hpp"  // shown_length

// A word as it was typed, kept to be shown, and what its characters suggest of it.

// How much of a word is kept: enough to show it cut between whole characters, and to read a
// spreadsheet's heading whole, as this program's own table's, which is one word of 54 bytes.
inline constexpr std::size_t kept_length = 128;
static_assert(kept_length >= shown_length + 4);

// What a rejected word suggests its typist got wrong, decided on all its characters, so that the
// same word gets the same hint in every character set. At most one, in this order:
// - end_of_input: a word that asks to stop (q, quit, exit, 退出, 结束, in any case), when it was
//   `typed_here` at a terminal;
// - full_width: full-width forms or CJK punctuation (U+FF01 to U+FF5E, U+3000 to U+3002), as a
//   Chinese input method types them;
// - unit: a number followed by a unit (V, mV, kV, s, ms in any case, 伏, 伏特, 秒, 毫秒), or a
//   unit alone;
// - comma: a comma beside a digit;
// - points: a digit, and two decimal points or more, as in 1.2.3 or 2024.5.12.
// The rest are the line's, not the word's: a reading of the other kind where one was asked for
// (swapped), a crowded line's first column that may count drops, or its columns to be named in a
// heading, a word after a drop's time (remark), labels mixed with bare readings or named twice.
enum class hint { none, end_of_input, full_width, unit, comma, points, swapped, drop_number, heading, remark,
                  labels, count };
inline constexpr std::size_t hint_count = static_cast<std::size_t>(hint::count);

// What a word's characters come to, read in one character set, a character at a time.
class word_characters {
public:
    explicit word_characters(charset set) : set_(set) {}
    void add(char byte);
    void finish();  // the word has ended: a character cut off by its end is none
    bool all_valid() const { return all_valid_; }
    bool between_characters() const { return pending_count_ == 0; }
    hint suggested(bool typed_here) const;
    // A word of a heading: a letter, no digit of any script, and nothing that a message shows
    // escaped.
    bool heading() const { return letter_ && !digit_of_any_script_ && all_shown_; }
    // A whole number as it is written: ASCII digits alone, all of the word, with no sign.
    bool whole_number() const
    {
        return part_ == part::number && number_.at == number_scan::part::whole &&
               number_.length == number_.digits;
    }

private:
    void take_character();
    void take(const word_character& c);

    charset set_;
    char pending_[4];  // bytes not yet read as a character: one is decided with four in view
    std::size_t pending_count_ = 0;
    char32_t first_[4];  // the first characters, as a word that asks to stop has
    std::size_t count_ = 0;
    char32_t last_ = 0;
    bool all_valid_ = true, all_shown_ = true, letter_ = false, digit_ = false;
    bool digit_of_any_script_ = false;  // digit_ is ASCII's or full-width, as a reading's may be
    bool full_width_ = false, comma_ = false;
    int points_ = 0;
    // How far the word is a number and then a unit.
    enum class part { number, unit, other };
    part part_ = part::number;
    number_scan number_;
    char32_t unit_[2];
    std::size_t unit_count_ = 0;
};

// A word as it is read, a byte at a time: its first kept_length bytes, kept to be shown, and what
// all of it comes to, judged in bounded memory however long it is. Words that fit in the kept
// bytes, as nearly all do, are judged only when asked.
class typed_word {
public:
    void clear()
    {
        size_ = 0;
        judged_ = finished_ = digits_change_nothing_ = gb_ = false;
    }
    void add(char byte)
    {
        if (size_ < kept_length)
            kept_[size_++] = byte;
        else if (!(digits_change_nothing_ && byte >= '0' && byte <= '9'))
            add_beyond(byte);
    }
    // A word whole and at once.
    void assign(std::string_view bytes)
    {
        clear();
        const std::size_t kept = std::min(bytes.size(), kept_length);
        bytes.copy(kept_, kept);
        size_ = kept;
        for (const char byte : bytes.substr(kept))
            add(byte);
    }
    // A word of `size` bytes, at most short_length, at `bytes`, which has short_length bytes to
    // read: copied in a piece of known size, which needs no call.
    static constexpr std::size_t short_length = 16;
    void assign_short(const char* bytes, std::size_t size)
    {
        static_assert(short_length <= kept_length);
        clear();
        std::memcpy(kept_, bytes, short_length);
        size_ = size;
    }
    std::string_view kept() const { return {kept_, size_}; }
    std::size_t size() const { return size_; }
    // Whether all of the word is kept.
    bool whole() const { return size_ < kept_length; }

    // Once the word has ended: the character set it was typed in, UTF-8 where `utf8_only` or
    // where all of it is UTF-8, else GB18030; its hint; whether it is a word of a heading; and
    // whether it is a whole number.
    charset typed_in(bool utf8_only);
    hint suggested(bool utf8_only, bool typed_here);
    bool heading(bool utf8_only);
    bool whole_number(bool utf8_only) { return read_as(utf8_only).whole_number(); }
    // A part of a word read in the GB family, cut from it at an ideographic space: read in that
    // set as the whole word was, though its bytes alone be UTF-8 too (小时 in GBK is "Сʱ").
    void read_in_gb() { gb_ = true; }

private:
    void add_beyond(char byte);
    void judge();
    const word_characters& read_as(bool utf8_only);

    char kept_[kept_length];
    std::size_t size_ = 0;
    bool judged_ = false;    // the kept bytes have gone to the readers below
    bool finished_ = false;  // and so has the rest of the word
    // Past the first characters, a digit after a digit changes nothing that is judged, once both
    // readers stand between characters: so the digits of a long number cost next to nothing.
    bool digits_change_nothing_ = false;
    bool gb_ = false;  // see read_in_gb
    word_characters utf8_{charset::utf8}, gb18030_{charset::gb18030};
};
