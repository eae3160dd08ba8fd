#pragma once

#include "raw_import.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

struct LineDate {
    int year = 0;
    int month = 0;
    int day = 0;
    auto operator<=>(const LineDate&) const = default;
};

// The first run of three numbers joined by one separator ('.', '-' or '/') that reads as a day,
// month and year ("27.01.1957", "27/1/1957") or as a year, month and day ("1957-01-27"); a year
// has four digits.
std::optional<LineDate> lineDate(std::string_view line);

// How a downloaded file runs, as far as its dates tell.
enum class FoundOrder { OldestFirst, NewestFirst, Unknown };

// From the dates of the first and the last accepted line: Unknown when either has none or they
// are the same day.
FoundOrder orderFromDates(std::string_view bytes, const RawImportResult& result);

// One line's runs of digits as the import reads them: those in front of the draw (labels and
// dates), the draw's, and the trailing ones dropped as supplementary numbers.
struct LineSplit {
    size_t lineNumber = 0; // from 1; 0 when the file has no line that is not empty
    std::string text;
    std::vector<std::string> skipped;
    std::vector<std::string> draw;
    std::vector<std::string> dropped;
};

// The file's first line that is not empty, split for the game and the numbers dropped; a line
// with too few numbers gives them all as skipped and none as the draw.
LineSplit splitFirstLine(std::string_view bytes, const RawImportOptions& options);

constexpr size_t kPreviewRejections = 10;

// What the import window shows for one choice of dropped numbers and order.
struct ImportPreview {
    RawImportResult result;
    FoundOrder foundOrder = FoundOrder::Unknown;
    LineSplit firstLine;
    std::string newestDraw; // "8 12 31 39 43 45"; empty when nothing was accepted
    std::string oldestDraw;
};

// Reads the file with the import rules. The order in options is used as given: callers pass
// the found order when there is one.
ImportPreview previewImport(std::string_view bytes, const RawImportOptions& options);

// The preview as text: counts, the first rejections with their reasons, the newest and oldest
// draws, and the line split.
std::string importSummary(const ImportPreview& preview);
std::string firstLineText(const LineSplit& split);

// Open gives up on a file whose every line is incorrect; the import may still read most of it.
// True when more than half of its lines that are not empty import as draws.
bool importReadsMost(const RawImportResult& result);

} // namespace quorlin
