// SPDX-License-Identifier: GPL-3.0-or-later
#include "import_preview.h"

#include "draws/draw_file.h"
#include "draws/number_line.h"
#include "platform/core/file_io.h"
#include "platform/core/text_utils.h"

#include <algorithm>
#include <span>

namespace quorlin {

namespace {

std::string joined(const std::vector<std::string>& runs) {
    std::string out;
    for (const auto& r : runs) {
        if (!out.empty())
            out += ' ';
        out += r;
    }
    return out.empty() ? std::string("none") : out;
}

} // namespace

ImportSource::ImportSource(std::string bytes) : bytes_(std::move(bytes)) {
    forEachLine(withoutByteOrderMark(bytes_), [&](std::string_view line, size_t number) {
        if (isEmptyImportLine(line))
            return;
        const size_t first = runs_.size();
        forEachNumber<Separators::AnyOther>(line, [&](std::string_view digits) {
            runs_.push_back(digits);
            return true;
        });
        lines_.push_back({number, line, first, runs_.size() - first});
    });
}

ImportReading ImportSource::read(const Game& game, int dropLast) const {
    ImportReader reader(game, dropLast);
    const std::span<const std::string_view> runs(runs_);
    for (const Line& line : lines_)
        reader.add(line.number, line.text, runs.subspan(line.firstRun, line.runCount));
    return reader.finish();
}

std::string importSummary(const ImportReading& reading, bool oldestFirst) {
    const size_t accepted = static_cast<size_t>(reading.accepted());
    const std::vector<std::string>& rejections = reading.rejections;
    std::string text = withThousands(accepted) + (accepted == 1 ? " line" : " lines") +
                       " accepted, " + withThousands(rejections.size()) + " rejected.\n";
    if (accepted > 0)
        text += "Newest draw: " + reading.newestDraw(oldestFirst) +
                "\nOldest draw: " + reading.oldestDraw(oldestFirst) + "\n";
    if (!rejections.empty()) {
        text += "Rejected:\n";
        const size_t shown = std::min(rejections.size(), kPreviewRejections);
        for (size_t i = 0; i < shown; ++i)
            text += "  " + rejections[i] + "\n";
        if (rejections.size() > shown)
            text += "  and " + withThousands(rejections.size() - shown) + " more\n";
    }
    return text;
}

std::string firstLineText(const LineSplit& split) {
    if (split.lineNumber == 0)
        return "The file holds no lines.";
    // A line of a million characters would make the window as wide as it.
    constexpr size_t kLongest = 120;
    std::string shown = split.text;
    if (shown.size() > kLongest) {
        size_t cut = kLongest;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
            --cut;
        shown = shown.substr(0, cut) + "...";
    }
    std::string text = "Line " + std::to_string(split.lineNumber) + ": " + shown + "\n";
    if (split.draw.empty())
        return text + "too few numbers for a draw";
    return text + "skipped: " + joined(split.skipped) + "\ndraw: " + joined(split.draw) +
           "\ndropped: " + joined(split.dropped);
}

bool importReadsMost(const ImportReading& reading) {
    const size_t accepted = static_cast<size_t>(reading.accepted());
    return accepted > 0 && accepted * 2 > accepted + reading.rejections.size();
}

} // namespace quorlin
