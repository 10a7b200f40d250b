#pragma once

#include <cerrno>
#include <sstream>
#include <string>

#include "dialogue.hpp"

// What the dialogue's tests expect it to write, and how they run it: piped, in English.

inline const std::string v(gbk_labels.voltage);
inline const std::string t(gbk_labels.time);

inline std::string results(const char* electric_charge, const char* number, const char* electron)
{
    return std::string(gbk_labels.electric_charge) + electric_charge + "\n" +
           std::string(gbk_labels.number) + number + "\n" + std::string(gbk_labels.electron) +
           electron + "\n";
}

inline const std::string drop_200_20 = results("3.15867e-19", "2", "1.57933e-19");

inline const messages english = messages_in(language::english, charset::utf8);

inline constexpr dialogue_setting piped{.shown_in = charset::utf8};

// Fails as a full disk or a broken device does: with a reason, once asked. It reads `input`, then
// fails; written to, it fails at once, or, `at_flush`, holds what is written and fails to flush it.
class failing_device : public std::stringbuf {
public:
    explicit failing_device(const std::string& input = "", bool at_flush = false)
        : std::stringbuf(input), at_flush_(at_flush)
    {
    }

private:
    int_type overflow(int_type c) override
    {
        return at_flush_ ? std::stringbuf::overflow(c) : traits_type::eof();
    }
    int sync() override
    {
        errno = reason;
        return -1;
    }
    bool at_flush_;

public:
    int reason = ENOSPC;
};
