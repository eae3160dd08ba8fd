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
        return shownNuls(line);
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    return shownNuls(std::string_view(line).substr(0, cut)) + "...";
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

// What the dates and the columns showed besides the rejections: other sequences left out,
// lines out of order or twice, and a change of the game's rules with the offer to keep only
// the lines after it.
std::string layoutNotes(const ImportReading& reading) {
    std::string text;
    if (reading.otherSequences > 0)
        text += withThousands(reading.otherSequences) +
                (reading.otherSequences == 1 ? " row" : " rows") +
                " of a draw's other sequences left out: the main sequence is the draw.\n";
    const std::vector<std::string>& notes = reading.orderNotes;
    if (!notes.empty()) {
        text += "Out of order or twice:\n";
        const size_t shown = std::min(notes.size(), kPreviewRejections);
        for (size_t i = 0; i < shown; ++i)
            text += "  " + notes[i] + "\n";
        if (notes.size() > shown)
            text += "  and " + withThousands(notes.size() - shown) + " more\n";
        if (reading.layout && reading.layout->dateColumn >= 0)
            text += "The draws are put in the order of their dates.\n";
    }
    if (reading.ruleChange) {
        const RuleChange& change = *reading.ruleChange;
        const Game game{reading.balls, reading.pool};
        text += ruleChangeText(change, game);
        if (reading.leftBeforeChange > 0) {
            text += " ";
            text += withThousands(reading.leftBeforeChange);
            text += " lines before ";
            text += change.fromText;
            text += " left out.\n";
        } else {
            text += " Keep only the lines from ";
            text += change.fromText;
            text += " on?\n";
        }
    }
    return text;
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
    text += layoutNotes(reading);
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
    // The layout line names the header's columns; its text would only make the window wide.
    if (reading.layout) {
        const std::string header = "Header, line " + std::to_string(reading.header->lineNumber);
        const LineSplit& s = reading.firstLine;
        if (s.lineNumber == reading.header->lineNumber)
            return header + "\nno line read as a draw";
        return header + "\nLine " + std::to_string(s.lineNumber) + ": " + shownLine(s.text) +
               "\ndate: " + joined(s.skipped) + "\ndraw: " + joined(s.draw) +
               "\nleft out: " + joined(s.dropped);
    }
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
