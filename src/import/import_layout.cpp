// SPDX-License-Identifier: GPL-3.0-or-later
#include "import_layout.h"

#include "platform/core/text_utils.h"

#include <algorithm>
#include <array>

namespace quorlin {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 0x20)
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20)
        s.remove_suffix(1);
    return s;
}

// A column's name reduced to its letters and digits, lower case: "Ball 1", "BALL_1" and
// "ball1" are one name.
std::string normalName(std::string_view name) {
    std::string out;
    for (char c : name)
        if (isLetter(c) || isDigit(c))
            out += lower(c);
    return out;
}

// The number after one of the prefixes, when the name is that prefix and digits (or the prefix
// alone, with number 0, where `bare` allows it); -1 otherwise.
template <size_t N>
int numbered(const std::string& name, const std::array<std::string_view, N>& prefixes, bool bare) {
    for (std::string_view p : prefixes) {
        if (name.size() < p.size() || std::string_view(name).substr(0, p.size()) != p)
            continue;
        const std::string_view rest = std::string_view(name).substr(p.size());
        if (rest.empty()) {
            if (bare)
                return 0;
            continue;
        }
        if (rest.size() <= 2 && std::all_of(rest.begin(), rest.end(), isDigit))
            return static_cast<int>(digitRunValue(rest));
    }
    return -1;
}

constexpr std::array<std::string_view, 6> kMainPrefixes = {
    "ball", "numberdrawn", "drawnnumber", "winningnumber", "mainnumber", "number"};
// Not a bare "numbers": a header "Date;Numbers" tells nothing the line rules do not.
constexpr std::array<std::string_view, 3> kOneFieldNames = {"winningnumbers", "drawnnumbers",
                                                            "numbersdrawn"};
// Longer prefixes first, so that "bonusball" is not read as "bonus" and a "ball".
constexpr std::array<std::string_view, 14> kExtraPrefixes = {"supplementarynumber",
                                                             "supplementary",
                                                             "powerballnumber",
                                                             "bonusnumber",
                                                             "thunderball",
                                                             "extranumber",
                                                             "luckystar",
                                                             "bonusball",
                                                             "powerball",
                                                             "extraball",
                                                             "megaball",
                                                             "bonus",
                                                             "supp",
                                                             "star"};
constexpr std::array<std::string_view, 2> kDateNames = {"drawdate", "date"};
constexpr std::array<std::string_view, 4> kDrawNumberNames = {"drawnumber", "drawno", "drawnr",
                                                              "draw"};
constexpr std::array<std::string_view, 3> kSequenceNames = {"sequencenumber", "sequence", "seq"};

template <size_t N> bool oneOf(const std::string& name, const std::array<std::string_view, N>& a) {
    return std::find(a.begin(), a.end(), name) != a.end();
}

// "Ball 1", "Ball 2", "Ball 3" as "Ball 1–3"; names that do not run on one by one stay apart.
std::string groupedNames(const std::vector<std::string>& names) {
    auto split = [](const std::string& n) {
        size_t cut = n.size();
        while (cut > 0 && isDigit(n[cut - 1]))
            --cut;
        const bool numbered = cut < n.size() && n.size() - cut <= 2;
        return std::pair{numbered ? n.substr(0, cut) : n,
                         numbered ? static_cast<int>(digitRunValue(n.substr(cut))) : -1};
    };
    std::string out;
    for (size_t i = 0; i < names.size();) {
        const auto [prefix, first] = split(names[i]);
        size_t j = i + 1;
        if (first >= 0)
            while (j < names.size() && split(names[j]) == std::pair{prefix, first + int(j - i)})
                ++j;
        if (!out.empty())
            out += ", ";
        out += j - i > 1 ? prefix + std::to_string(first) + "\xE2\x80\x93" +
                               std::to_string(first + static_cast<int>(j - i) - 1)
                         : names[i];
        i = j;
    }
    return out;
}

int daysIn(int month, int year) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int monthNamed(std::string_view name) {
    constexpr std::array<std::string_view, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                          "jul", "aug", "sep", "oct", "nov", "dec"};
    if (name.size() < 3 || !std::all_of(name.begin(), name.end(), isLetter))
        return 0;
    std::string three;
    for (char c : name.substr(0, 3))
        three += lower(c);
    for (size_t m = 0; m < kMonths.size(); ++m)
        if (kMonths[m] == three)
            return static_cast<int>(m) + 1;
    return 0;
}

bool allDigits(std::string_view s, size_t least, size_t most) {
    return s.size() >= least && s.size() <= most && std::all_of(s.begin(), s.end(), isDigit);
}

} // namespace

std::vector<std::string_view> layoutFields(std::string_view line, char delimiter) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t end = line.find(delimiter, start);
        std::string_view field =
            trimmed(line.substr(start, end == std::string_view::npos ? line.npos : end - start));
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
            field = trimmed(field.substr(1, field.size() - 2));
        fields.push_back(field);
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

char tableDelimiter(std::string_view line) {
    for (char c : {',', ';', '\t', '|'})
        if (line.find(c) != std::string_view::npos)
            return c;
    return '\0';
}

bool isHeaderLine(std::string_view line) {
    const char delimiter = tableDelimiter(line);
    if (delimiter == '\0')
        return false;
    int named = 0;
    for (std::string_view field : layoutFields(line, delimiter)) {
        if (field.empty())
            continue;
        if (std::none_of(field.begin(), field.end(), isLetter))
            return false;
        ++named;
    }
    return named >= 2;
}

std::string ImportLayout::mainName() const {
    std::vector<std::string> names;
    for (int c : mainColumns)
        names.push_back(columns[static_cast<size_t>(c)]);
    return groupedNames(names);
}

std::vector<std::string> ImportLayout::extraNames() const {
    std::vector<std::string> names;
    for (int c : extraColumns)
        names.push_back(columns[static_cast<size_t>(c)]);
    return names;
}

std::optional<ImportLayout> recognizeLayout(std::string_view header) {
    if (!isHeaderLine(header))
        return std::nullopt;
    ImportLayout layout;
    layout.delimiter = tableDelimiter(header);
    std::vector<std::pair<int, int>> mains;  // (number in the name, column)
    std::vector<std::pair<int, int>> extras; // the same, in the header's order
    int oneField = -1;
    const std::vector<std::string_view> fields = layoutFields(header, layout.delimiter);
    for (size_t i = 0; i < fields.size(); ++i) {
        const int column = static_cast<int>(i);
        layout.columns.emplace_back(fields[i]);
        const std::string name = normalName(fields[i]);
        if (name.empty())
            continue;
        if (const int k = numbered(name, kMainPrefixes, false); k > 0) {
            if (std::none_of(mains.begin(), mains.end(), [&](auto m) { return m.first == k; }))
                mains.emplace_back(k, column);
        } else if (oneOf(name, kOneFieldNames)) {
            if (oneField < 0)
                oneField = column;
        } else if (numbered(name, kExtraPrefixes, true) >= 0) {
            extras.emplace_back(static_cast<int>(extras.size()), column);
        } else if (oneOf(name, kDateNames)) {
            if (layout.dateColumn < 0)
                layout.dateColumn = column;
        } else if (oneOf(name, kDrawNumberNames)) {
            if (layout.drawNumberColumn < 0)
                layout.drawNumberColumn = column;
        } else if (oneOf(name, kSequenceNames)) {
            if (layout.sequenceColumn < 0)
                layout.sequenceColumn = column;
        }
    }
    if (!mains.empty()) {
        std::stable_sort(mains.begin(), mains.end(),
                         [](auto a, auto b) { return a.first < b.first; });
        for (auto [k, column] : mains)
            layout.mainColumns.push_back(column);
    } else if (oneField >= 0) {
        layout.mainColumns.push_back(oneField);
        layout.mainInOneField = true;
        // The archives that write a draw in one field write their dates month first.
        layout.monthFirst = true;
    } else {
        return std::nullopt;
    }
    for (auto [k, column] : extras)
        layout.extraColumns.push_back(column);
    return layout;
}

std::string layoutText(const ImportLayout& layout, const Game& game) {
    std::string text = "columns: ";
    if (layout.dateColumn >= 0)
        text += layout.columns[static_cast<size_t>(layout.dateColumn)] + ", ";
    const std::string balls = std::to_string(game.balls);
    if (layout.mainInOneField && layout.extraColumns.empty()) {
        text += "the first " + balls + " of " + layout.mainName();
    } else if (layout.mainInOneField) {
        text += layout.mainName();
    } else {
        text += layout.mainName();
        if (static_cast<int>(layout.mainColumns.size()) != game.balls)
            text +=
                " (" + withThousands(layout.mainColumns.size()) + ", the game draws " + balls + ")";
    }
    std::vector<std::string> extraNames = layout.extraNames();
    std::vector<std::string> leftOut;
    // A game with an extra part keeps the first extra columns as its extra numbers.
    const size_t kept = std::min(extraNames.size(), static_cast<size_t>(game.extras));
    if (layout.mainInOneField && layout.extraColumns.empty()) {
        if (game.extras > 0)
            text += "; the numbers after them as the extra numbers";
        else
            leftOut.push_back("the numbers after them");
    } else {
        if (kept > 0)
            text += "; " +
                    groupedNames({extraNames.begin(),
                                  extraNames.begin() + static_cast<std::ptrdiff_t>(kept)}) +
                    (game.extras == 1 ? " as the extra number" : " as the extra numbers");
        leftOut.assign(extraNames.begin() + static_cast<std::ptrdiff_t>(kept), extraNames.end());
    }
    // Every other named column is left out too, and said so: a Multiplier or a Ball Set holds
    // numbers that are no part of the draw.
    for (size_t c = 0; c < layout.columns.size(); ++c) {
        const int column = static_cast<int>(c);
        const bool read = column == layout.dateColumn || column == layout.drawNumberColumn ||
                          column == layout.sequenceColumn ||
                          std::find(layout.mainColumns.begin(), layout.mainColumns.end(), column) !=
                              layout.mainColumns.end() ||
                          std::find(layout.extraColumns.begin(), layout.extraColumns.end(),
                                    column) != layout.extraColumns.end();
        if (!read && !layout.columns[c].empty())
            leftOut.push_back(layout.columns[c]);
    }
    // A header of a thousand columns still gives one line.
    constexpr size_t kNamedLeftOut = 12;
    if (leftOut.size() > kNamedLeftOut) {
        const size_t more = leftOut.size() - kNamedLeftOut;
        leftOut.resize(kNamedLeftOut);
        leftOut.push_back(std::to_string(more) + (more == 1 ? " more column" : " more columns"));
    }
    if (!leftOut.empty())
        text += "; " + groupedNames(leftOut) + " left out";
    if (layout.sequenceColumn >= 0)
        text += "; the main sequence of each draw";
    return shownNuls(text);
}

std::optional<LineDate> fieldDate(std::string_view field, bool monthFirst) {
    field = trimmed(field);
    // A time after the date ("2026-12-02 00:00:00", "2026-12-02T20:00") is no part of it.
    if (const size_t cut = field.find_first_of(" T"); cut != std::string_view::npos && cut >= 8)
        field = field.substr(0, cut);
    const size_t a = field.find_first_of("-/. ");
    if (a == std::string_view::npos)
        return std::nullopt;
    const char sep = field[a];
    const size_t b = field.find(sep, a + 1);
    if (b == std::string_view::npos || field.find(sep, b + 1) != std::string_view::npos)
        return std::nullopt;
    const std::string_view p = field.substr(0, a);
    const std::string_view q = field.substr(a + 1, b - a - 1);
    const std::string_view r = field.substr(b + 1);
    LineDate d;
    auto value = [](std::string_view s) { return static_cast<int>(digitRunValue(s)); };
    if (allDigits(p, 1, 2) && monthNamed(q) > 0 && allDigits(r, 4, 4)) {
        d = {value(r), monthNamed(q), value(p)};
    } else if (sep == ' ') {
        return std::nullopt;
    } else if (allDigits(p, 4, 4) && allDigits(q, 1, 2) && allDigits(r, 1, 2)) {
        d = {value(p), value(q), value(r)};
    } else if (allDigits(p, 1, 2) && allDigits(q, 1, 2) && allDigits(r, 4, 4)) {
        const bool swap = monthFirst && sep == '/';
        d = {value(r), value(swap ? p : q), value(swap ? q : p)};
    } else {
        return std::nullopt;
    }
    if (!isCalendarDate(d))
        return std::nullopt;
    return d;
}

bool isCalendarDate(const LineDate& d) {
    return d.year >= 1000 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= daysIn(d.month, d.year);
}

} // namespace quorlin
