// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raw_import.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// A downloaded file split once into its lines and their runs of digits, kept for the import
// window: each change of the game's dropped numbers, or of keeping only the lines since a rule
// change, reads the kept runs again, and a change of order reads nothing.
class ImportSource {
public:
    explicit ImportSource(std::string bytes);
    ImportSource(const ImportSource&) = delete; // the lines point into the bytes
    ImportSource& operator=(const ImportSource&) = delete;

    ImportReading read(const Game& game, int dropLast, bool sinceChange = false) const;

private:
    struct Line {
        size_t number;
        std::string_view text;
        size_t firstRun;
        size_t runCount;
    };
    std::string bytes_;
    std::vector<Line> lines_; // those that are not empty
    std::vector<std::string_view> runs_;
};

constexpr size_t kPreviewRejections = 10;

// The preview as text: counts, the newest and oldest draws, numbers after the dates beyond the
// game's, the first rejections with their reasons.
std::string importSummary(const ImportReading& reading, bool oldestFirst);
// The first line and how it splits.
std::string firstLineText(const LineSplit& split);
// What "Read as" shows: the header when the file has one, then the first line read as a draw
// and how it splits.
std::string readAsText(const ImportReading& reading);

// Open gives up on a file whose every line is incorrect; the import may still read most of it.
// True when more than half of its lines that are not empty import as draws.
bool importReadsMost(const ImportReading& reading);

} // namespace quorlin
