#include "raw_import.h"

#include "analysis/number_set.h"
#include "draws/draw_file.h"
#include "draws/number_line.h"
#include "platform/core/file_io.h"
#include "platform/core/text_utils.h"

#include <algorithm>

namespace quorlin {

namespace {

// A number as the line spells it, cut short so a line of a million digits gives a short message.
std::string shown(std::string_view digits) {
    constexpr size_t kLongest = 12;
    if (digits.size() <= kLongest)
        return std::string(digits);
    return std::string(digits.substr(0, kLongest)) + "...";
}

bool isEmptyLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

std::string plural(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The runs of digits a draw is taken from: the last balls + dropLast of the line's, less the
// dropped ones. When the line has too few, `why` says so.
std::vector<std::string_view> drawDigits(std::string_view line, const RawImportOptions& options,
                                         std::string& why) {
    std::vector<std::string_view> runs;
    forEachDigitRun(line, [&](std::string_view digits) {
        runs.push_back(digits);
        return true;
    });
    const size_t needed =
        static_cast<size_t>(options.balls) + static_cast<size_t>(options.dropLast);
    if (runs.size() < needed) {
        why = (runs.empty() ? std::string("no numbers")
                            : "only " + plural(runs.size(), "number", "numbers")) +
              ", " + std::to_string(needed) + " needed";
        return {};
    }
    const auto first = runs.begin() + static_cast<std::ptrdiff_t>(runs.size() - needed);
    return {first, first + options.balls};
}

// The draw's numbers in the line's order. When one is out of the pool or repeated, `why` says
// which.
std::vector<uint32_t> drawValues(const std::vector<std::string_view>& digits, int poolSize,
                                 std::string& why) {
    std::vector<uint32_t> values;
    values.reserve(digits.size());
    NumberSet seen;
    for (std::string_view d : digits) {
        const uint32_t value = digitRunValue(d);
        if (value < 1 || value > static_cast<uint32_t>(poolSize)) {
            why = shown(d) + " is outside 1.." + std::to_string(poolSize);
            return {};
        }
        if (seen.contains(value)) {
            const auto times = std::count_if(digits.begin(), digits.end(), [&](std::string_view r) {
                return digitRunValue(r) == value;
            });
            why = std::to_string(value) + " appears " +
                  (times == 2 ? std::string("twice") : std::to_string(times) + " times");
            return {};
        }
        seen.add(value);
        values.push_back(value);
    }
    return values;
}

std::string drawLine(const std::vector<uint32_t>& values) {
    std::string line;
    for (uint32_t v : values) {
        if (!line.empty())
            line += ' ';
        line += std::to_string(v);
    }
    return line;
}

// One draw a line, newest first, as the draw file runs.
std::string drawFileText(std::vector<std::string> draws, bool oldestFirst) {
    if (oldestFirst)
        std::reverse(draws.begin(), draws.end());
    size_t size = 0;
    for (const auto& d : draws)
        size += d.size() + 1;
    std::string text;
    text.reserve(size);
    for (const auto& d : draws) {
        text += d;
        text += '\n';
    }
    return text;
}

} // namespace

RawImportResult importRawDraws(std::string_view bytes, const RawImportOptions& options) {
    RawImportResult result;
    std::vector<std::string> draws;
    forEachLine(withoutByteOrderMark(bytes), [&](std::string_view line, size_t lineNumber) {
        if (isEmptyLine(line))
            return;
        std::string why;
        const std::vector<std::string_view> digits = drawDigits(line, options, why);
        std::vector<uint32_t> values;
        if (why.empty())
            values = drawValues(digits, options.poolSize, why);
        if (!why.empty()) {
            result.rejections.push_back("line " + std::to_string(lineNumber) + ": " + why);
            return;
        }
        draws.push_back(drawLine(values));
        if (result.firstAcceptedLine == 0)
            result.firstAcceptedLine = lineNumber;
        result.lastAcceptedLine = lineNumber;
    });
    result.accepted = static_cast<int>(draws.size());
    result.drawFile = drawFileText(std::move(draws), options.oldestFirst);
    return result;
}

} // namespace quorlin
