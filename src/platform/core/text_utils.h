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
// Throws ConversionError "'<text>' is not a valid integer value" outside the int32 range.
int32_t StrToInt(std::string_view text);

// Value of a run of digits, saturated at UINT32_MAX so any length is safe.
uint32_t digitRunValue(std::string_view digits);

} // namespace quorlin
