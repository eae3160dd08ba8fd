#pragma once

#include "platform/core/text_utils.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quorlin {

// Largest number a draw may hold: the grid stores draws as bytes.
constexpr uint32_t kMaxDrawNumber = 255;

// A valid draw line holds only blanks and digits, and exactly `balls` runs of digits, each at
// most kMaxDrawNumber. Linear in the line's length.
bool IsDrawLine(std::string_view text, int balls);

// IsDrawLine and, for a valid line, its numbers into buffer[0..balls-1], in one pass.
bool readDrawLine(std::string_view text, int balls, uint8_t* buffer);

// Why a line is not a valid draw ("6 numbers, 7 needed", "300 is above 255", "a character other
// than a digit or blank"); empty for a valid one. Agrees with IsDrawLine.
std::string drawLineFault(std::string_view text, int balls);

// Every run of digits is a number, anything else separates; stores the low 8 bits of each of
// the first maxIndex + 1 numbers into buffer[0..]; slots after the last number keep their value.
// Throws ConversionError for a number of 2147483648 or more.
void ParseNumbers(std::string_view text, uint8_t* buffer, int maxIndex);

// Ascending, in place, over buffer[0..maxIndex].
void SortNumbers(uint8_t* buffer, int maxIndex);

// Every character that is neither a blank nor a digit becomes a blank, runs of blanks become
// one, and the ends are trimmed: "5, 12; 17" gives "5 12 17".
std::string cleanNumberLine(std::string_view text);

// Calls fn(digits) for each run of digits in text, in order, until fn returns false.
template <typename Fn> void forEachDigitRun(std::string_view text, Fn&& fn) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        while (i < n && !isDigit(text[i]))
            ++i;
        size_t start = i;
        while (i < n && isDigit(text[i]))
            ++i;
        if (i > start && !fn(text.substr(start, i - start)))
            return;
    }
}

} // namespace quorlin
