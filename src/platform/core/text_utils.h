// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorlin {

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool isBlank(char c) {
    return c == ' ';
}

std::string IntToStr(long long value);
// 6334 as "6,334", for counts shown to a person.
std::string withThousands(unsigned long long value);
// The message plus a full stop when its last character's code is above that of ".": one ending
// in a letter or digit gets one, one ending in ".", "!", ")" or a quote does not.
std::string withFullStop(const std::string& message);
// Input text as a message shows it: every NUL byte written as the two characters "\0", so that
// a message quoting a binary file is neither cut short where it passes through a C string nor
// holds a byte a terminal would swallow.
std::string shownNuls(std::string_view text);
// Throws ConversionError "'<text>' is not a valid integer value" outside the int32 range.
int32_t StrToInt(std::string_view text);

uint32_t longDigitRunValue(std::string_view digits);

// Value of a run of digits, saturated at UINT32_MAX so any length is safe. Draw numbers are a
// few digits long and read by the million, so those are read here, in line.
inline uint32_t digitRunValue(std::string_view digits) {
    if (digits.size() > 9)
        return longDigitRunValue(digits);
    uint32_t value = 0;
    for (char c : digits)
        value = value * 10 + static_cast<uint32_t>(c - '0');
    return value;
}

} // namespace quorlin
