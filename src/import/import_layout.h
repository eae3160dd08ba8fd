// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "draws/game.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

struct LineDate {
    int year = 0;
    int month = 0;
    int day = 0;
    auto operator<=>(const LineDate&) const = default;
};

// A day the calendar has: a year of four digits, a month of it, and a day of that month (29
// February in leap years only). The one rule for the dates of every downloaded file, with a
// header or without one.
bool isCalendarDate(const LineDate& date);

// The fields of a line of a downloaded table: split at every `delimiter`, each trimmed of
// blanks and of the double quotes around it.
std::vector<std::string_view> layoutFields(std::string_view line, char delimiter);

// The delimiter of a line of a table: the first of ',', ';', tab and '|' the line holds, or
// '\0' for a line with none.
char tableDelimiter(std::string_view line);

// A line of column names: split at its delimiter into two fields or more that are not empty,
// and each of those holds a letter. Such a line is never a draw.
bool isHeaderLine(std::string_view line);

// A header the import knows how to read: which columns hold the draw's main numbers, which the
// extra ones (a bonus ball, lucky stars, a second drum), the date, the draw's number and, where a
// draw has several rows, their sequence. Every other column is ignored.
struct ImportLayout {
    char delimiter = ',';
    std::vector<std::string> columns; // the header's names as written
    int dateColumn = -1;
    bool monthFirst = false; // "12/09/2026" is 9 December
    int drawNumberColumn = -1;
    int sequenceColumn = -1;
    // One column a number, in the order they are named; or one column holding all of them,
    // blank-separated, with the extra ones last unless a column of their own holds them.
    std::vector<int> mainColumns;
    bool mainInOneField = false;
    std::vector<int> extraColumns;

    // Names the main columns "Ball 1–6" where they are numbered one by one.
    std::string mainName() const;
    std::vector<std::string> extraNames() const;
};

// The layout of a header line, when the line is a header and names where the numbers are.
std::optional<ImportLayout> recognizeLayout(std::string_view header);

// What the preview and the command line say of a layout read for a game: "columns: DrawDate,
// Ball 1–6; Bonus Ball left out".
std::string layoutText(const ImportLayout& layout, const Game& game);

// A date field in any of the forms the archives write: "09-Dec-2026", "2026-12-02",
// "02.12.2026", "02/12/2026" (day first, unless monthFirst). Nothing for anything else.
std::optional<LineDate> fieldDate(std::string_view field, bool monthFirst);

} // namespace quorlin
