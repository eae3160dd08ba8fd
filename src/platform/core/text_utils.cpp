#include "text_utils.h"

#include "errors.h"

#include <charconv>
#include <limits>

namespace quorlin {

std::string IntToStr(long long value) {
    return std::to_string(value);
}

int32_t StrToInt(std::string_view text) {
    std::string_view t = text;
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    bool ok = !t.empty();
    long long value = 0;
    for (char c : t) {
        if (!isDigit(c)) {
            ok = false;
            break;
        }
        value = value * 10 + (c - '0');
        if (value > 2147483648LL) {
            ok = false;
            break;
        }
    }
    if (ok && negative)
        value = -value;
    if (!ok || value > std::numeric_limits<int32_t>::max() ||
        value < std::numeric_limits<int32_t>::min())
        throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
    return static_cast<int32_t>(value);
}

uint32_t digitRunValue(std::string_view digits) {
    uint64_t value = 0;
    for (char c : digits) {
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > std::numeric_limits<uint32_t>::max())
            return std::numeric_limits<uint32_t>::max();
    }
    return static_cast<uint32_t>(value);
}

} // namespace quorlin
