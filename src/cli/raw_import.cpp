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

} // namespace

RawImportResult importRawDraws(std::string_view bytes, const RawImportOptions& options) {
    RawImportResult result;
    const size_t needed =
        static_cast<size_t>(options.balls) + static_cast<size_t>(options.dropLast);
    std::vector<std::string> draws;
    std::vector<std::string_view> runs;
    std::vector<uint32_t> values(static_cast<size_t>(options.balls));

    forEachLine(withoutByteOrderMark(bytes), [&](std::string_view line, size_t lineNumber) {
        if (isEmptyLine(line))
            return;
        auto reject = [&](const std::string& why) {
            result.rejections.push_back("line " + std::to_string(lineNumber) + ": " + why);
        };
        runs.clear();
        forEachDigitRun(line, [&](std::string_view digits) {
            runs.push_back(digits);
            return true;
        });
        if (runs.size() < needed) {
            reject((runs.empty() ? std::string("no numbers")
                                 : "only " + plural(runs.size(), "number", "numbers")) +
                   ", " + std::to_string(needed) + " needed");
            return;
        }
        const size_t first = runs.size() - needed;
        NumberSet seen;
        for (int k = 0; k < options.balls; ++k) {
            std::string_view digits = runs[first + static_cast<size_t>(k)];
            uint32_t value = digitRunValue(digits);
            if (value < 1 || value > static_cast<uint32_t>(options.poolSize)) {
                reject(shown(digits) + " is outside 1.." + std::to_string(options.poolSize));
                return;
            }
            if (seen.contains(value)) {
                auto drawRuns = runs.begin() + static_cast<std::ptrdiff_t>(first);
                auto times =
                    std::count_if(drawRuns, drawRuns + options.balls,
                                  [&](std::string_view r) { return digitRunValue(r) == value; });
                reject(std::to_string(value) + " appears " +
                       (times == 2 ? std::string("twice") : std::to_string(times) + " times"));
                return;
            }
            seen.add(value);
            values[static_cast<size_t>(k)] = value;
        }
        std::string draw;
        for (int k = 0; k < options.balls; ++k) {
            if (k > 0)
                draw += ' ';
            draw += std::to_string(values[static_cast<size_t>(k)]);
        }
        draws.push_back(std::move(draw));
    });

    // The draw file runs newest first.
    if (options.oldestFirst)
        std::reverse(draws.begin(), draws.end());
    result.accepted = static_cast<int>(draws.size());
    size_t size = 0;
    for (const auto& d : draws)
        size += d.size() + 1;
    result.drawFile.reserve(size);
    for (const auto& d : draws) {
        result.drawFile += d;
        result.drawFile += '\n';
    }
    return result;
}

} // namespace quorlin
