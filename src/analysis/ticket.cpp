#include "ticket.h"

#include "draws/number_line.h"
#include "platform/core/text_utils.h"

namespace quorlin {

NumberSet ticketNumbers(std::string_view cleanedLine, int poolSize) {
    NumberSet set;
    int used = 0;
    forEachDigitRun(cleanedLine, [&](std::string_view digits) {
        if (used >= poolSize)
            return false;
        ++used;
        uint32_t value = digitRunValue(digits);
        if (value <= kMaxDrawNumber)
            set.add(value);
        return true;
    });
    return set;
}

std::vector<std::string> cleanTickets(const std::vector<std::string>& lines) {
    std::vector<std::string> tickets;
    for (const auto& line : lines) {
        std::string cleaned = cleanNumberLine(line);
        if (!cleaned.empty())
            tickets.push_back(std::move(cleaned));
    }
    return tickets;
}

bool ContainsNumber(uint8_t value, const uint8_t* buffer, int maxIndex) {
    for (int i = 0; i <= maxIndex; ++i)
        if (buffer[i] == value)
            return true;
    return false;
}

std::string ZeroPad(int number, int sample) {
    std::string text = IntToStr(number);
    int digits = 0;
    for (long long v = number == 0 ? 1 : number; v >= 1; v /= 10)
        ++digits;
    int fill = static_cast<int>(IntToStr(sample).size()) - digits;
    if (fill > 0)
        text.insert(0, static_cast<size_t>(fill), '0');
    return text;
}

} // namespace quorlin
