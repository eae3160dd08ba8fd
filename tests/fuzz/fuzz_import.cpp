// SPDX-License-Identifier: GPL-3.0-or-later
// Import of a raw draw history. Byte 0 chooses the balls (3..7), byte 1 the pool size (10..80),
// byte 2 the trailing numbers to drop (0..3) and byte 3's low bit the order; the rest is the file.
// A file whose header is a known layout is read by its columns and checked by what must hold of
// any reading; every other file against a model of the line rules.
#include "fuzz_check.h"

#include "draws/draw_file.h"
#include "import/import_preview.h"
#include "import/raw_import.h"
#include "platform/core/file_io.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace quorlin;

namespace {

std::vector<std::string_view> digitRuns(std::string_view text) {
    std::vector<std::string_view> runs;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        runs.push_back(text.substr(start, i - start));
    }
    return runs;
}

// A run's value when it is at most 999, else -1.
int smallValue(std::string_view run) {
    while (run.size() > 1 && run.front() == '0')
        run.remove_prefix(1);
    return run.size() > 3 ? -1 : std::stoi(std::string(run));
}

bool blankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

// The runs up to the end of the line's first date, 0 when it has none: three runs in a row,
// each pair joined by the same one '.', '-' or '/', read as day, month, year of four digits or
// as year, month, day. A date's numbers are never the draw's, and a date that is no day of the
// calendar (a month above 12, 31 April, 29 February of a common year) rejects its line.
struct ReferenceDate {
    size_t end = 0;
    bool day = false;
};

ReferenceDate dateEnd(std::string_view line, const std::vector<std::string_view>& runs) {
    auto joinedBy = [&](std::string_view a, std::string_view b) -> char {
        const size_t end = static_cast<size_t>(a.data() + a.size() - line.data());
        if (static_cast<size_t>(b.data() - line.data()) != end + 1)
            return '\0';
        const char c = line[end];
        return c == '.' || c == '-' || c == '/' ? c : '\0';
    };
    auto value = [](std::string_view run) {
        int v = 0;
        for (char c : run)
            v = v * 10 + (c - '0');
        return v;
    };
    // 0 for runs that are no date at all, -1 for a date of no day, 1 for a day.
    auto isDate = [&](std::string_view a, std::string_view b, std::string_view c) {
        if (a.size() > 4 || b.size() > 2 || c.size() > 4)
            return 0;
        int day = 0;
        int year = 0;
        if (a.size() == 4 && c.size() <= 2) {
            year = value(a);
            day = value(c);
        } else if (c.size() == 4 && a.size() <= 2) {
            year = value(c);
            day = value(a);
        } else {
            return 0;
        }
        const int month = value(b);
        if (year < 1000 || month < 1 || month > 12 || day < 1)
            return -1;
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return day <= days[month - 1] ? 1 : -1;
    };
    for (size_t i = 0; i + 2 < runs.size(); ++i) {
        const char sep = joinedBy(runs[i], runs[i + 1]);
        if (sep == '\0' || joinedBy(runs[i + 1], runs[i + 2]) != sep)
            continue;
        if (const int d = isDate(runs[i], runs[i + 1], runs[i + 2]); d != 0)
            return {i + 3, d > 0};
    }
    return {};
}

// A line of column names: split at the first of ',', ';', tab and '|' it holds, at least two
// fields hold something once blanks and the quotes around them are trimmed, and each of those
// holds a letter. It is never a draw.
bool columnNames(std::string_view line) {
    size_t at = std::string_view::npos;
    for (char c : {',', ';', '\t', '|'})
        if ((at = line.find(c)) != std::string_view::npos)
            break;
    if (at == std::string_view::npos)
        return false;
    const char delimiter = line[at];
    auto trim = [](std::string_view f) {
        while (!f.empty() && static_cast<unsigned char>(f.front()) <= 0x20)
            f.remove_prefix(1);
        while (!f.empty() && static_cast<unsigned char>(f.back()) <= 0x20)
            f.remove_suffix(1);
        return f;
    };
    int named = 0;
    size_t start = 0;
    while (start <= line.size()) {
        size_t end = line.find(delimiter, start);
        if (end == std::string_view::npos)
            end = line.size();
        std::string_view f = trim(line.substr(start, end - start));
        if (f.size() >= 2 && f.front() == '"' && f.back() == '"')
            f = trim(f.substr(1, f.size() - 2));
        if (!f.empty()) {
            if (std::none_of(f.begin(), f.end(), [](char c) {
                    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                }))
                return false;
            ++named;
        }
        start = end + 1;
    }
    return named >= 2;
}

// The draw a line gives, or an empty text when the line is rejected.
std::string referenceDraw(std::string_view line, const RawImportOptions& o) {
    if (columnNames(line))
        return {};
    auto runs = digitRuns(line);
    const ReferenceDate date = dateEnd(line, runs);
    if (date.end > 0 && !date.day)
        return {};
    runs.erase(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(date.end));
    const int drop = o.dropLast.value_or(0);
    const size_t needed = static_cast<size_t>(o.balls + drop);
    if (runs.size() < needed)
        return {};
    std::vector<bool> seen(static_cast<size_t>(o.poolSize) + 1, false);
    std::string draw;
    for (size_t k = runs.size() - needed; k < runs.size() - static_cast<size_t>(drop); ++k) {
        const int value = smallValue(runs[k]);
        if (value < 1 || value > o.poolSize || seen[static_cast<size_t>(value)])
            return {};
        seen[static_cast<size_t>(value)] = true;
        if (!draw.empty())
            draw += ' ';
        draw += std::to_string(value);
    }
    return draw;
}

// A file read by its columns: every rejection names a line after the header, in file order
// and briefly; the draws load whole; the window's reading is the same and gives one list of
// extra numbers a draw; a second read gives the same.
void checkByColumns(std::string_view bytes, const RawImportOptions& options,
                    const RawImportResult& got) {
    size_t lineCount = 0;
    forEachLine(withoutByteOrderMark(bytes),
                [&](std::string_view, size_t number) { lineCount = number; });
    FUZZ_CHECK(got.accepted >= 0);
    FUZZ_CHECK(static_cast<size_t>(got.accepted) + got.rejections.size() <
               std::max<size_t>(lineCount, 1));
    FUZZ_CHECK(!got.layoutText.empty());
    size_t last = 0;
    for (const std::string& why : got.rejections) {
        FUZZ_CHECK(why.rfind("line ", 0) == 0);
        const size_t number = std::stoul(why.substr(5));
        FUZZ_CHECK(number > last && number <= lineCount);
        last = number;
        FUZZ_CHECK(why.size() <= 120);
    }
    const DrawFileContents loaded = parseDrawFile(got.drawFile, options.balls);
    FUZZ_CHECK(loaded.incorrectLines.empty());
    FUZZ_CHECK(loaded.draws.size() == got.accepted);
    for (int i = 0; i < loaded.draws.size(); ++i)
        for (int k = 0; k < options.balls; ++k)
            FUZZ_CHECK(loaded.draws.row(i)[k] >= 1 && loaded.draws.row(i)[k] <= options.poolSize);
    const ImportSource source{std::string(bytes)};
    const ImportReading reading = source.read(options.game(), *options.dropLast);
    FUZZ_CHECK(reading.layout.has_value());
    FUZZ_CHECK(reading.rejections == got.rejections);
    FUZZ_CHECK(reading.extras.size() == static_cast<size_t>(reading.accepted()));
    // The draws are in the order of their dates, and none is there twice.
    const bool oldestFirst = reading.sortedByDates || options.oldestFirst;
    FUZZ_CHECK(drawFileText(reading, oldestFirst) == got.drawFile);
    const RawImportResult again = importRawDraws(bytes, options);
    FUZZ_CHECK(again.drawFile == got.drawFile && again.rejections == got.rejections);
    const ImportReading since = source.read(options.game(), *options.dropLast, true);
    FUZZ_CHECK(since.accepted() <= reading.accepted());
    FUZZ_CHECK(since.ruleChange.has_value() == reading.ruleChange.has_value());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4)
        return 0;
    RawImportOptions options;
    options.balls = 3 + data[0] % 5;
    options.poolSize = 10 + data[1] % 71;
    options.dropLast = data[2] % 4;
    options.oldestFirst = (data[3] & 1) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 4), size - 4);

    const RawImportResult got = importRawDraws(bytes, options);
    // A header of a known layout: its lines are read by columns, checked below by what holds
    // of any reading.
    std::string_view firstLine;
    forEachLine(withoutByteOrderMark(bytes), [&](std::string_view line, size_t) {
        if (firstLine.empty() && !blankLine(line))
            firstLine = line;
    });
    if (recognizeLayout(firstLine)) {
        checkByColumns(bytes, options, got);
        return 0;
    }

    // Every line with any text is a draw or a rejection naming it, in file order; a leading
    // byte-order mark is no part of line 1.
    std::vector<std::string> draws;
    size_t lineCount = 0;
    size_t rejected = 0;
    forEachLine(withoutByteOrderMark(bytes), [&](std::string_view line, size_t number) {
        lineCount = number;
        if (blankLine(line))
            return;
        std::string draw = referenceDraw(line, options);
        if (!draw.empty()) {
            draws.push_back(std::move(draw));
            return;
        }
        FUZZ_CHECK(rejected < got.rejections.size());
        const std::string prefix = "line " + std::to_string(number) + ": ";
        const std::string& why = got.rejections[rejected++];
        FUZZ_CHECK(why.compare(0, prefix.size(), prefix) == 0);
        // A clear message stays short, however long the line.
        FUZZ_CHECK(why.size() <= prefix.size() + 60);
    });
    FUZZ_CHECK(rejected == got.rejections.size());
    FUZZ_CHECK(got.accepted == static_cast<int>(draws.size()));
    FUZZ_CHECK(static_cast<size_t>(got.accepted) + got.rejections.size() <= lineCount);

    // Taken oldest first when told so, else when the dates say so.
    const ImportSource source{std::string(bytes)};
    const ImportReading reading = source.read(options.game(), *options.dropLast);
    const bool oldestFirst = options.oldestFirst || reading.foundOrder == FoundOrder::OldestFirst;
    FUZZ_CHECK(
        oldestFirst ==
        takenOldestFirst(reading, options.oldestFirst ? std::optional<bool>(true) : std::nullopt));
    if (oldestFirst)
        std::reverse(draws.begin(), draws.end());
    std::string expected;
    for (const auto& d : draws)
        expected += d + "\n";
    FUZZ_CHECK(got.drawFile == expected);

    // What the import writes, the loader takes whole.
    const DrawFileContents loaded = parseDrawFile(got.drawFile, options.balls);
    FUZZ_CHECK(loaded.incorrectLines.empty());
    FUZZ_CHECK(loaded.draws.size() == got.accepted);
    for (int i = 0; i < loaded.draws.size(); ++i) {
        const uint8_t* row = loaded.draws.row(i);
        for (int k = 0; k < options.balls; ++k) {
            FUZZ_CHECK(row[k] >= 1 && row[k] <= options.poolSize);
            if (k > 0)
                FUZZ_CHECK(row[k - 1] < row[k]);
        }
    }

    // The window's kept reading gives the same draws, and loads what the loader reads back.
    FUZZ_CHECK(drawFileText(reading, oldestFirst) == got.drawFile);
    FUZZ_CHECK(reading.rejections == got.rejections);
    const DrawTable table = drawTable(reading, oldestFirst);
    FUZZ_CHECK(table.size() == loaded.draws.size() && table.width() == options.balls);
    for (int i = 0; i < table.size(); ++i)
        FUZZ_CHECK(std::equal(table.row(i), table.row(i) + options.balls, loaded.draws.row(i)));

    const RawImportResult again = importRawDraws(bytes, options);
    FUZZ_CHECK(again.drawFile == got.drawFile && again.rejections == got.rejections &&
               again.accepted == got.accepted);
    return 0;
}
