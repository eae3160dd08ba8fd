// SPDX-License-Identifier: GPL-3.0-or-later
#include "raw_import.h"

#include "draws/draw_file.h"
#include "draws/number_line.h"
#include "platform/core/file_io.h"

#include <algorithm>
#include <cassert>

namespace quorlin {

namespace {

// Accepts three digit runs as a date only with exactly one four-digit run at either end and at
// most two digits at the other end. The runs are reordered so the four-digit run comes first and
// the short outer run comes last. For example, "15","07","2023" and "2023","07","15" both give
// {2023, 7, 15}.
std::optional<LineDate> asDate(std::string_view a, std::string_view b, std::string_view c) {
    // Runs this long could only be read as a date by accident.
    if (a.size() > 4 || b.size() > 2 || c.size() > 4)
        return std::nullopt;
    LineDate d;
    // When both outer runs have four digits, or neither does, neither branch matches and there is
    // no date.
    if (a.size() == 4 && c.size() <= 2)
        d = {static_cast<int>(digitRunValue(a)), static_cast<int>(digitRunValue(b)),
             static_cast<int>(digitRunValue(c))};
    else if (c.size() == 4 && a.size() <= 2)
        d = {static_cast<int>(digitRunValue(c)), static_cast<int>(digitRunValue(b)),
             static_cast<int>(digitRunValue(a))};
    else
        return std::nullopt;
    // Only the ranges are checked: month 1..12, and day 1..31 for every month.
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31)
        return std::nullopt;
    return d;
}

// Compares the first dates of the first and last accepted lines. A missing date on either line, or
// two equal dates, leaves the order Unknown.
FoundOrder orderOf(std::string_view first, std::string_view last) {
    const std::optional<LineDate> a = lineDate(first);
    const std::optional<LineDate> b = lineDate(last);
    if (!a || !b || *a == *b)
        return FoundOrder::Unknown;
    return *a < *b ? FoundOrder::OldestFirst : FoundOrder::NewestFirst;
}

// The index-th accepted draw of the file once it is known to run oldest first or not, counted
// from the newest.
int fromNewest(const ImportReading& reading, int index, bool oldestFirst) {
    // Draws are stored in file order, so in an oldest-first file the newest is stored last. For
    // example, with 5 accepted draws, index 0 maps to stored draw 4.
    return oldestFirst ? reading.accepted() - 1 - index : index;
}

// How many of a line's runs of digits reach to the end of its first date, by the rule of
// lineDate(); 0 when the line has none. The runs lie in `line`.
size_t dateRunsEnd(std::string_view line, std::span<const std::string_view> runs) {
    // Gives the separator between two runs only when b starts exactly one character after a ends
    // and that character lies inside the line. Otherwise it gives '\0', so runs that are not
    // adjacent never join.
    auto joinedBy = [&](std::string_view a, std::string_view b) -> char {
        const char* end = a.data() + a.size();
        if (b.data() != end + 1 || end < line.data() || end >= line.data() + line.size())
            return '\0';
        const char c = *end;
        return c == '.' || c == '-' || c == '/' ? c : '\0';
    };
    // Checks each consecutive triple of runs. The result is the count of runs up to and including
    // the date's last run. For example, for "12.05.2024 3 7" it returns 3.
    for (size_t i = 0; i + 2 < runs.size(); ++i) {
        const char sep = joinedBy(runs[i], runs[i + 1]);
        if (sep != '\0' && joinedBy(runs[i + 1], runs[i + 2]) == sep &&
            asDate(runs[i], runs[i + 1], runs[i + 2]))
            return i + 3;
    }
    return 0;
}

// The import rule for a game's draw: the main numbers in 1..pool and none twice; a same-drum
// bonus as one more of them; extra numbers of a second drum in 1..Q and none twice.
Result<std::vector<uint32_t>> importedGameDraw(const ImportLineSplit& split, const Game& game) {
    // With no second drum, a same-drum bonus, or too few runs, the whole draw is read against the
    // main pool in one pass.
    if (!game.hasExtra() || game.sameDrumBonus() || !split.enough())
        return importedDraw(split, game.pool);
    ImportLineSplit main = split;
    // The main part stops game.balls runs after the draw's start. For example, with balls=5 and
    // drawStart=2, the main numbers are runs 2..6.
    main.dropStart = split.drawStart + static_cast<size_t>(game.balls);
    Result<std::vector<uint32_t>> draw = importedDraw(main, game.pool);
    if (!draw)
        return draw;
    ImportLineSplit extra = split;
    // The extras take the runs from the end of the main part up to the split's own drop point.
    extra.drawStart = main.dropStart;
    Result<std::vector<uint32_t>> extras = importedDraw(extra, game.extraPool);
    if (!extras)
        return Failure{"extra number " + extras.error()};
    // The imported draw is the main numbers followed by the extras, which is the layout drawText()
    // and drawTable() read.
    draw->insert(draw->end(), extras->begin(), extras->end());
    return draw;
}

// For example, countOf(1, ...) gives "1 number" and countOf(4, ...) gives "4 numbers".
std::string countOf(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

std::optional<LineDate> lineDate(std::string_view line) {
    // Three runs of digits in a row, each pair joined by the same one separator.
    auto joinedBy = [&](std::string_view a, std::string_view b) -> char {
        // The runs are views into `line`, so pointer arithmetic finds the character just after run
        // a.
        const char c = line[static_cast<size_t>(a.data() + a.size() - line.data())];
        const bool one = b.data() == a.data() + a.size() + 1;
        return one && (c == '.' || c == '-' || c == '/') ? c : '\0';
    };
    std::string_view a;
    std::string_view b;
    std::optional<LineDate> date;
    // Keeps a window of the previous two runs, a and b. Each new run c is tested as the third run
    // of a date.
    forEachNumber<Separators::AnyOther>(line, [&](std::string_view c) {
        if (!a.empty()) {
            const char sep = joinedBy(a, b);
            if (sep != '\0' && joinedBy(b, c) == sep)
                date = asDate(a, b, c);
        }
        // Slides the window. a stays empty until two runs have been seen, so the first test needs
        // three runs.
        a = b;
        b = c;
        // The callback returns false once a date has been found.
        return !date;
    });
    return date;
}

bool isEmptyImportLine(std::string_view line) {
    // A line holding only spaces and control bytes counts as empty, and so does a zero-length
    // line.
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

std::string ImportReading::drawText(int index) const {
    std::string text;
    // The numbers are one flat byte array with balls + extras bytes per draw.
    const uint8_t* draw =
        numbers.data() + static_cast<size_t>(index) * static_cast<size_t>(balls + extras);
    for (int k = 0; k < balls + extras; ++k) {
        if (k > 0)
            text += k == balls ? std::string(" ") + kExtraSeparator + " " : std::string(" ");
        text += std::to_string(draw[k]);
    }
    return text;
}

std::string ImportReading::newestDraw(bool oldestFirst) const {
    // Returns an empty string when no draw was accepted.
    return accepted() == 0 ? std::string() : drawText(fromNewest(*this, 0, oldestFirst));
}

std::string ImportReading::oldestDraw(bool oldestFirst) const {
    // The oldest draw is the last index when counted from the newest.
    return accepted() == 0 ? std::string()
                           : drawText(fromNewest(*this, accepted() - 1, oldestFirst));
}

ImportReader::ImportReader(const Game& game, int dropLast) : game_(game), dropLast_(dropLast) {
    // A draw is kept in bytes, as the draw file's loader keeps it.
    assert(game.pool <= static_cast<int>(kMaxDrawNumber) && "pool beyond a byte");
    // The stored draw layout is recorded so that drawText() and drawTable() can step through the
    // numbers.
    reading_.balls = game.balls;
    reading_.extras = game.extras;
}

void ImportReader::add(size_t lineNumber, std::string_view text,
                       std::span<const std::string_view> runs) {
    // A date's year is part of the date, never a number of the draw.
    const size_t dateEnd = dateRunsEnd(text, runs);
    // A game's extra numbers follow its main ones on the line: they are the draw's last ones.
    const ImportLineSplit split =
        splitImportLine(runs.subspan(dateEnd), game_.balls + game_.extras, dropLast_);
    // Records how the line's runs split into runs skipped before the draw, the draw's runs, and
    // the trailing runs that were dropped.
    auto lineSplit = [&] {
        LineSplit line;
        line.lineNumber = lineNumber;
        line.text = std::string(text);
        auto strings = [&](size_t from, size_t to) {
            return std::vector<std::string>(runs.begin() + static_cast<std::ptrdiff_t>(from),
                                            runs.begin() + static_cast<std::ptrdiff_t>(to));
        };
        // The split's offsets count from after the date, so dateEnd moves them back into the
        // positions of the whole line.
        line.skipped = strings(0, dateEnd + split.drawStart);
        line.draw = strings(dateEnd + split.drawStart, dateEnd + split.dropStart);
        line.dropped = strings(dateEnd + split.dropStart, runs.size());
        return line;
    };
    // Line number 0 means no line has been recorded yet. Blank lines never reach add(), so this
    // keeps the first line with content.
    if (firstNotEmpty_.lineNumber == 0)
        firstNotEmpty_ = lineSplit();
    // Dated lines with enough numbers are tallied, to learn whether every one has the same count
    // of runs after the date.
    if (dateEnd > 0 && split.enough()) {
        const size_t after = split.runs.size();
        ++datedLines_;
        if (after > split.needed)
            ++reading_.linesWithSurplus;
        if (afterDate_ && *afterDate_ != after)
            sameAfterDate_ = false;
        afterDate_ = after;
    }
    Result<std::vector<uint32_t>> draw = importedGameDraw(split, game_);
    // A dated line that is too short gets a specific message. For example: "only 4 numbers after
    // the date, 7 needed".
    if (!draw && dateEnd > 0 && !split.enough())
        draw = Failure{(split.runs.empty()
                            ? std::string("no numbers")
                            : "only " + countOf(split.runs.size(), "number", "numbers")) +
                       " after the date, " + std::to_string(split.needed) + " needed"};
    if (!draw) {
        // A rejected line adds nothing to the numbers and leaves the first and last accepted lines
        // unchanged.
        reading_.rejections.push_back("line " + std::to_string(lineNumber) + ": " + draw.error());
        return;
    }
    for (uint32_t v : *draw)
        reading_.numbers.push_back(static_cast<uint8_t>(v));
    if (reading_.firstAcceptedLine == 0) {
        reading_.firstAcceptedLine = lineNumber;
        firstText_ = text;
        reading_.firstLine = lineSplit();
        // When an earlier non-empty line was not accepted, it is kept as the file's header.
        if (firstNotEmpty_.lineNumber != lineNumber)
            reading_.header = firstNotEmpty_;
    }
    // The last accepted text is kept so that finish() can compare its date with the first one.
    reading_.lastAcceptedLine = lineNumber;
    lastText_ = text;
}

ImportReading ImportReader::finish() {
    // An order is looked for only when at least two different lines were accepted.
    if (reading_.firstAcceptedLine != 0 && reading_.firstAcceptedLine != reading_.lastAcceptedLine)
        reading_.foundOrder = orderOf(firstText_, lastText_);
    if (reading_.firstAcceptedLine == 0)
        reading_.firstLine = std::move(firstNotEmpty_);
    if (afterDate_ && sameAfterDate_) {
        reading_.numbersAfterDate = static_cast<int>(*afterDate_);
        // A surplus is reported only if every dated line had one. For example, 9 runs after the
        // date with balls=6, extras=1 and dropLast=0 give 9 − 6 − 1 − 0 = 2.
        if (reading_.linesWithSurplus == datedLines_)
            reading_.surplus =
                reading_.numbersAfterDate - game_.balls - game_.extras - std::max(dropLast_, 0);
    }
    // The reading is moved out, so finish() is meant to be called once.
    return std::move(reading_);
}

std::string drawFileText(const ImportReading& reading, bool oldestFirst) {
    std::string text;
    // Three characters a number is enough for all but the largest pools.
    text.reserve(reading.numbers.size() * 3);
    const int n = reading.accepted();
    for (int i = 0; i < n; ++i) {
        // The lines come out newest first, whatever order the file had.
        text += reading.drawText(fromNewest(reading, i, oldestFirst));
        text += '\n';
    }
    return text;
}

DrawTable drawTable(const ImportReading& reading, bool oldestFirst) {
    const int extras = reading.extras;
    DrawTable table(reading.balls, extras);
    const int n = reading.accepted();
    table.reserve(n);
    // The buffer holds at least one byte, so data() points into storage even when the width is
    // zero.
    std::vector<uint8_t> draw(static_cast<size_t>(std::max(reading.balls + extras, 1)));
    for (int i = 0; i < n; ++i) {
        const uint8_t* from =
            reading.numbers.data() + static_cast<size_t>(fromNewest(reading, i, oldestFirst)) *
                                         static_cast<size_t>(reading.balls + extras);
        std::copy(from, from + reading.balls + extras, draw.begin());
        // The main numbers and the extras are sorted separately, so an extra never moves into the
        // main part.
        SortNumbers(draw.data(), reading.balls - 1);
        if (extras == 0) {
            table.append(draw.data());
            continue;
        }
        SortNumbers(draw.data() + reading.balls, extras - 1);
        // A table with extras gets the start of both parts.
        table.append(draw.data(), draw.data() + reading.balls);
    }
    return table;
}

ImportReading readImport(std::string_view bytes, const Game& game, int dropLast) {
    ImportReader reader(game, dropLast);
    // The byte order mark is removed before splitting into lines. Skipped blank lines still count
    // in the line numbers passed to add().
    forEachLine(withoutByteOrderMark(bytes), [&](std::string_view line, size_t lineNumber) {
        if (!isEmptyImportLine(line))
            reader.add(lineNumber, line, numberRuns(line));
    });
    return reader.finish();
}

RawImportResult importRawDraws(std::string_view bytes, const RawImportOptions& options) {
    // Converts the reading into the result, with the draw file newest first.
    ImportReading reading = readImport(bytes, options.game(), options.dropLast);
    RawImportResult result;
    result.drawFile = drawFileText(reading, options.oldestFirst);
    result.accepted = reading.accepted();
    result.rejections = std::move(reading.rejections);
    result.firstAcceptedLine = reading.firstAcceptedLine;
    result.lastAcceptedLine = reading.lastAcceptedLine;
    return result;
}

} // namespace quorlin
