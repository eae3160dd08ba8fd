// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game.h"
#include "platform/core/result.h"
#include "platform/core/text_utils.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// Largest number a draw may hold: the grid stores draws as bytes.
constexpr uint32_t kMaxDrawNumber = 255;

// What separates the numbers of a line.
enum class Separators {
    Blanks,   // a draw file's line: anything but digits and blanks ends the walk
    AnyOther, // typed tickets and downloaded histories: every other character separates
};

// The one walk over a line's numbers, each a run of digits: fn(digits) for each, in order,
// until it returns false. With Separators::Blanks, returns the position of the first character
// that is neither a digit nor a blank, where the walk stopped; otherwise, or when fn stopped it,
// npos. Linear in the line's length.
template <Separators kSeparators, typename Fn>
size_t forEachNumber(std::string_view text, Fn&& fn) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        if (!isDigit(text[i])) {
            if (kSeparators == Separators::Blanks && !isBlank(text[i]))
                return i;
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < n && isDigit(text[i]))
            ++i;
        if (!fn(text.substr(start, i - start)))
            return std::string_view::npos;
    }
    return std::string_view::npos;
}

// What reading a line as a draw line found: a draw, or the first fault along the line.
struct DrawLineCheck {
    enum class Fault : uint8_t { None, Stray, TooBig, Count };
    Fault fault = Fault::None;
    int count = 0;           // numbers read before the walk ended
    std::string_view tooBig; // the number above kMaxDrawNumber, within the line read
    bool emptyLine = false;

    bool ok() const { return fault == Fault::None; }
    // "6 numbers, 7 needed", "300 is above 255", "a character other than a digit or blank",
    // "an empty line"; empty for a draw. Call while the line read is alive.
    std::string reason(int balls) const;
};

// The draw-line rule: only blanks and digits, exactly `balls` runs of digits, each at most
// kMaxDrawNumber. For a draw, its numbers are in buffer[0..balls-1] in the line's order; one
// pass, also for a line that is not one.
DrawLineCheck readDrawLine(std::string_view text, int balls, uint8_t* buffer);

// What separates a draw's or a ticket's main numbers from its extra ones: "8 27 35 50 68 + 20".
constexpr char kExtraSeparator = '+';

// The draw-line rule of a game with an extra part: the main numbers by the rule above, one
// kExtraSeparator, then the game's count of extra numbers by the same rule, each in 1..Q of the
// second drum; a bonus from the same drum is in 1..pool and none of the main numbers. For a
// draw, the main numbers are in buffer[0..balls-1] and the extra ones in
// extraBuffer[0..extras-1], in the line's order; else the failure says why not ("no + before
// the extra numbers", "30 is outside the extra numbers' 1..26").
Result<void> readExtraDrawLine(std::string_view text, const Game& game, uint8_t* buffer,
                               uint8_t* extraBuffer);

// readDrawLine without the numbers.
bool IsDrawLine(std::string_view text, int balls);

// Whether a line is a valid draw, and why not. Agrees with IsDrawLine.
Result<void> validateDrawLine(std::string_view text, int balls);

// Ascending, in place, over buffer[0..maxIndex].
void SortNumbers(uint8_t* buffer, int maxIndex);

// The ticket rule for cleaning: every character that is neither a blank nor a digit becomes a
// blank, runs of blanks become one, and the ends are trimmed: "5, 12; 17" gives "5 12 17".
std::string cleanNumberLine(std::string_view text);

// The ticket rule for playing: a ticket plays the numbers of its first poolSize runs of digits;
// fn(value) for each of them that is at most kMaxDrawNumber (a larger one matches no draw).
template <typename Fn> void forEachTicketNumber(std::string_view line, int poolSize, Fn&& fn) {
    int used = 0;
    forEachNumber<Separators::AnyOther>(line, [&](std::string_view digits) {
        if (used >= poolSize)
            return false;
        ++used;
        const uint32_t value = digitRunValue(digits);
        if (value <= kMaxDrawNumber)
            fn(value);
        return true;
    });
}

// Every run of digits of a line, in order, any other character separating them.
std::vector<std::string_view> numberRuns(std::string_view text);

// A downloaded line's runs of digits as the import reads them: the draw is the last balls of
// them once the last dropLast are dropped; those in front are labels and dates.
struct ImportLineSplit {
    std::span<const std::string_view> runs;
    size_t drawStart = 0; // runs[drawStart, dropStart) are the draw's
    size_t dropStart = 0; // runs[dropStart, end) are dropped
    size_t needed = 0;    // balls + dropLast
    bool enough() const { return runs.size() >= needed; }
};

// The import's split of a line's runs; a negative dropLast drops nothing. With too few runs,
// all of them count as in front of the draw.
ImportLineSplit splitImportLine(std::span<const std::string_view> runs, int balls, int dropLast);

// The import rule: the line's draw, numbers in the line's order, each in 1..pool and none twice;
// or why not ("only 4 numbers, 6 needed", "50 is outside 1..49", "7 appears twice").
Result<std::vector<uint32_t>> importedDraw(const ImportLineSplit& split, int pool);

} // namespace quorlin
