#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

struct RawImportOptions {
    int balls = 7;
    int poolSize = 35;
    int dropLast = 0;         // trailing numbers to ignore (supplementary numbers)
    bool oldestFirst = false; // the input runs oldest to newest
};

struct RawImportResult {
    std::string drawFile; // one draw per line, newest first, each ended by LF
    int accepted = 0;
    std::vector<std::string> rejections; // "line 12: only 4 numbers", in file order
    // The file lines (from 1) of the first and the last accepted draw; 0 when none is.
    size_t firstAcceptedLine = 0;
    size_t lastAcceptedLine = 0;
};

// Every run of digits is a number; a line's draw is its last `balls` numbers once the last
// `dropLast` are dropped, so labels and dates in front are skipped. Empty lines are skipped.
RawImportResult importRawDraws(std::string_view bytes, const RawImportOptions& options);

} // namespace quorlin
