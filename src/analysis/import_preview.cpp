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

// A line of a million characters would make the window as wide as it: cut, on a character.
std::string shownLine(const std::string& line) {
    constexpr size_t kLongest = 120;
    if (line.size() <= kLongest)
        return line;
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    return line.substr(0, cut) + "...";
}

// Numbers after the dates beyond the game's draw and the ones dropped: most likely bonus
// numbers, which the user is asked to drop.
std::string surplusText(const ImportReading& reading) {
    if (reading.linesWithSurplus == 0)
        return {};
    const std::string balls = std::to_string(reading.balls);
    if (reading.surplus > 0) {
        const int k = reading.surplus;
        const std::string held =
            "Lines hold " + std::to_string(reading.numbersAfterDate) + " numbers after the date";
        const std::string game =
            reading.numbersAfterDate - k > reading.balls
                ? "the game has " + balls + " and " +
                      std::to_string(reading.numbersAfterDate - k - reading.balls) + " are dropped"
                : "the game has " + balls;
        return held + "; " + game + ": the last " +
               (k == 1 ? std::string("may be a bonus number")
                       : std::to_string(k) + " may be bonus numbers") +
               " \xE2\x80\x94 drop " + std::to_string(k) + " more?\n";
    }
    return withThousands(reading.linesWithSurplus) +
           (reading.linesWithSurplus == 1 ? " line holds" : " lines hold") +
           " more numbers after the date than the game's " + balls +
           ", not all the same count: check the numbers to drop.\n";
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

ImportReading ImportSource::read(const Game& game, int dropLast, bool sinceChange) const {
    ImportReader reader(game, dropLast, sinceChange);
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
    text += surplusText(reading);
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
    std::string text =
        "Line " + std::to_string(split.lineNumber) + ": " + shownLine(split.text) + "\n";
    if (split.draw.empty())
        return text + "too few numbers for a draw";
    return text + "skipped: " + joined(split.skipped) + "\ndraw: " + joined(split.draw) +
           "\ndropped: " + joined(split.dropped);
}

std::string readAsText(const ImportReading& reading) {
    const std::string first = firstLineText(reading.firstLine);
    if (!reading.header)
        return first;
    return "Header, line " + std::to_string(reading.header->lineNumber) + ": " +
           shownLine(reading.header->text) + "\n" + first;
}

bool importReadsMost(const ImportReading& reading) {
    const size_t accepted = static_cast<size_t>(reading.accepted());
    return accepted > 0 && accepted * 2 > accepted + reading.rejections.size();
}

} // namespace quorlin
