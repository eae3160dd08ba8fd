// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "draws/draw_table.h"
#include "draws/game.h"
#include "import_layout.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

struct RawImportOptions {
    int balls = 7;
    int poolSize = 35;
    // Trailing numbers to ignore (supplementary numbers); unset, those defaultDropLast() finds.
    std::optional<int> dropLast;
    // The user says the input runs oldest to newest; else its dates tell, else newest first.
    bool oldestFirst = false;
    bool sinceChange = false; // keep only the lines from the date the game's rules fit on
    int extras = 0;           // the game's extra part, as Game has it
    int extraPool = 0;

    Game game() const { return {balls, poolSize, extras, extraPool}; }
};

// The first run of three numbers joined by one separator ('.', '-' or '/') that reads as a day,
// month and year ("27.01.1957", "27/1/1957") or as a year, month and day ("1957-01-27"); a year
// has four digits.
std::optional<LineDate> lineDate(std::string_view line);

// How a downloaded file runs, as far as its dates tell.
enum class FoundOrder { OldestFirst, NewestFirst, Unknown };

// Where the lines' numbers show the game's rules changed: the numbers above the pool, or too
// few of them, all come before `from`, and from then on every dated line fits. Or every line
// fits, but before `from` none goes above a smaller pool, for more lines than a fair draw of the
// game would stay under it, and from then on they do: the pool grew, and the lines before are
// another game's.
struct RuleChange {
    LineDate from;
    std::string fromText;     // the date as the file writes it
    size_t linesBefore = 0;   // dated lines before it that are draws or break the rules
    size_t misfitsBefore = 0; // of those, the ones that break the rules
    int earlierPool = 0;      // the smaller pool of the lines before, when the pool grew
};

// One line's runs of digits as the import reads them: those in front of the draw (labels and
// dates), the draw's, and the trailing ones dropped as supplementary numbers.
struct LineSplit {
    size_t lineNumber = 0; // from 1; 0 when the file has no line that is not empty
    std::string text;
    std::vector<std::string> skipped;
    std::vector<std::string> draw;
    std::vector<std::string> dropped;
};

// A downloaded file read for one game and count of dropped numbers: everything that does not
// depend on the order the file runs in.
struct ImportReading {
    int balls = 0;
    int pool = 0;
    int extraCount = 0; // a game's extra numbers, kept after each draw's main ones
    // The accepted draws in file order (date order for a file with a layout), balls +
    // extraCount each, as written.
    std::vector<uint8_t> numbers;
    std::vector<std::string> rejections; // "line 12: only 4 numbers, 6 needed", in file order
    // The file lines (from 1) of the first and the last accepted draw; 0 when none is.
    size_t firstAcceptedLine = 0;
    size_t lastAcceptedLine = 0;
    // The way most steps from one dated accepted line to the next go: Unknown when as many go
    // each way, or there are none.
    FoundOrder foundOrder = FoundOrder::Unknown;
    // A file with a layout whose rows are dated is put in the order of its dates: its draws are
    // held oldest first, whichever way the file runs.
    bool sortedByDates = false;
    // The first line read as a draw, else the file's first line that is not empty; a line
    // with too few numbers gives them all as skipped and none as the draw.
    LineSplit firstLine;
    // The file's first line that is not empty when it comes before that draw: a header.
    std::optional<LineSplit> header;
    // Lines whose date is followed by more numbers than the draw and the dropped ones, and by
    // how many; `surplus` is that count when every dated line with enough numbers has the same
    // one (a bonus number the lottery adds), else 0.
    size_t linesWithSurplus = 0;
    int surplus = 0;
    // How many numbers those lines hold after the date, when they all hold the same.
    int numbersAfterDate = 0;
    // The layout of the file's header, when its first line that is not empty is one the import
    // knows: its lines are then read by their columns, draws in the order of their dates, and
    // no trailing numbers are dropped. `layoutText` says what was read and what left out.
    std::optional<ImportLayout> layout;
    std::string layoutText;
    // The extra numbers of each accepted draw (a bonus ball, lucky stars), in the order of
    // `numbers`, from the layout's extra columns; none for a file without a layout.
    std::vector<std::string> extraColumns;
    std::vector<std::vector<uint8_t>> extras;
    // Rows of a draw's other sequences, which are not the draw.
    size_t otherSequences = 0;
    // Lines dated against the way the file runs, and the same date or draw number twice:
    // "line 7: 03.02.1957 is out of order", in file order.
    std::vector<std::string> orderNotes;
    std::optional<RuleChange> ruleChange;
    // Lines dated before the rule change and left out as asked.
    size_t leftBeforeChange = 0;

    int accepted() const {
        return balls > 0 ? static_cast<int>(numbers.size()) / (balls + extraCount) : 0;
    }
    // "8 12 31 39 43 45" for the index-th accepted draw of the file, from 0; with extra numbers
    // "8 27 35 50 68 + 20", as the game's draw file holds it.
    std::string drawText(int index) const;
    // The newest and the oldest draw once the file is known to run `oldestFirst` or not.
    std::string newestDraw(bool oldestFirst) const;
    std::string oldestDraw(bool oldestFirst) const;
};

// Applies the import rules to the lines of a file one by one.
class ImportReader {
public:
    ImportReader(const Game& game, int dropLast, bool sinceChange = false);
    // A line that is not empty, with its runs of digits. The text must outlive the reader.
    void add(size_t lineNumber, std::string_view text, std::span<const std::string_view> runs);
    ImportReading finish();

private:
    // A line of a file with a layout, read when the file ends.
    struct Row {
        size_t lineNumber = 0;
        std::string_view text;
        std::optional<LineDate> date;
        std::string dateText;
        long long drawNumber = -1;
        long long sequence = -1;
        std::vector<std::string_view> draw;
        std::vector<uint8_t> numbers;
        std::vector<uint8_t> extras;
        std::string why;     // empty for a draw
        bool misfit = false; // numbers above the pool or too few of them
    };
    // A dated line of a file without a layout.
    struct Dated {
        size_t lineNumber;
        LineDate date;
        std::string_view text;
        int draw;         // its index among the accepted draws, else -1
        bool misfit;      // rejected for numbers above the pool or too few
        size_t rejection; // its index among the rejections, when rejected
    };
    void addByColumns(size_t lineNumber, std::string_view text);
    ImportReading finishByColumns();
    void finishByLines();

    Game game_;
    int dropLast_;
    bool sinceChange_;
    std::vector<Row> rows_;
    std::vector<Dated> dated_;
    std::vector<size_t> acceptedLines_;
    ImportReading reading_;
    // The first line that is not empty, shown when no line is read as a draw.
    LineSplit firstNotEmpty_;
    // Dated lines with enough numbers, and whether they all hold the same count after the date.
    size_t datedLines_ = 0;
    std::optional<size_t> afterDate_;
    bool sameAfterDate_ = true;
};

// True for a line the import skips without a word: nothing but blanks and control characters.
bool isEmptyImportLine(std::string_view line);

// One draw a line, newest first, each ended by LF: the draw file Save writes.
std::string drawFileText(const ImportReading& reading, bool oldestFirst);
// The same draws as the draw file's loader reads them from that text: newest first, sorted.
DrawTable drawTable(const ImportReading& reading, bool oldestFirst);

struct RawImportResult {
    std::string drawFile; // one draw per line, newest first, each ended by LF
    int accepted = 0;
    std::vector<std::string> rejections; // "line 12: only 4 numbers", in file order
    // The file lines (from 1) of the first and the last accepted draw; 0 when none is.
    size_t firstAcceptedLine = 0;
    size_t lastAcceptedLine = 0;
    // For a file with a layout: what it read ("columns: ..."), and its notes on order, the
    // same draw twice and a rule change, to be said beside the rejections.
    std::string layoutText;
    std::vector<std::string> notes;
};

// The one rule of the order a file is taken in, the window's and the command line's: whether
// the draws of `reading`, as held, run oldest first. Those sorted by their dates do; else the
// user's choice decides when there is one, else the way the dates run, else newest first, as a
// draw file runs.
bool takenOldestFirst(const ImportReading& reading, std::optional<bool> chosenOldestFirst);

// The trailing numbers the import drops unless told otherwise: when every dated line of a file
// read with none dropped holds the same count of numbers more than the game draws after its date
// (a bonus number), that count; else 0.
int defaultDropLast(const ImportReading& readWithNoneDropped);

// Reads a whole file with the import rules, as ImportReader does line by line.
ImportReading readImport(std::string_view bytes, const Game& game, int dropLast,
                         bool sinceChange = false);

// What the preview and the command line say of a rule change: "From 10-Oct-2015 on every
// line fits 6 of 49; 40 of the 1,234 lines before break it: the game changed.", or of a pool
// that grew: "From 10-Oct-2015 on the lines fit 6 of 59; the 1,234 lines before never go above
// 49: they look like another game, 6 of 49."
std::string ruleChangeText(const RuleChange& change, const Game& game);

// Every run of digits is a number; a line's draw is its last `balls` numbers once the last
// `dropLast` are dropped, so labels and dates in front are skipped. A date's numbers are never
// a draw's: a line with a date takes its draw from the numbers after it. Empty lines are
// skipped, and a line of column names is never a draw. A file whose header is a known layout
// is read by its columns instead, its draws in the order of their dates.
RawImportResult importRawDraws(std::string_view bytes, const RawImportOptions& options);

} // namespace quorlin
