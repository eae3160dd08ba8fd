#include "raw_import.h"

#include "draws/draw_file.h"
#include "draws/number_line.h"
#include "platform/core/file_io.h"

#include <algorithm>

namespace quorlin {

namespace {

bool isEmptyLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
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
        const Result<std::vector<uint32_t>> values = importedDraw(
            splitImportLine(numberRuns(line), options.balls, options.dropLast), options.poolSize);
        if (!values) {
            result.rejections.push_back("line " + std::to_string(lineNumber) + ": " +
                                        values.error());
            return;
        }
        draws.push_back(drawLine(*values));
        if (result.firstAcceptedLine == 0)
            result.firstAcceptedLine = lineNumber;
        result.lastAcceptedLine = lineNumber;
    });
    result.accepted = static_cast<int>(draws.size());
    result.drawFile = drawFileText(std::move(draws), options.oldestFirst);
    return result;
}

} // namespace quorlin
