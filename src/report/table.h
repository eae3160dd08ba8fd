// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace quorlin {

// How a cell is written. The value is a number in every format, so a view sorts by it. Money's
// text, like a Label's, comes from the table, which holds it exactly in cents; its value is
// only for sorting.
enum class CellFormat : uint8_t { Empty, Count, Expected, Significant, Label, P, Money };

struct Cell {
    CellFormat format = CellFormat::Empty;
    double value = std::numeric_limits<double>::quiet_NaN();
};

// A statistics table as a view shows it and an export writes it. Every cell's text comes from
// text(), so the two always agree.
class StatsTable {
public:
    virtual ~StatsTable() = default;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual std::string header(int column) const = 0;
    virtual Cell cell(int row, int column) const = 0;
    std::string text(int row, int column) const;

protected:
    // The text of a Label or Money cell.
    virtual std::string label(int row, int column) const;
};

// A table as text: what an export writes, field by field.
struct TextTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    bool operator==(const TextTable&) const = default;
};

TextTable textTable(const StatsTable& table);
// Fields separated by ";", every line ended by CR LF. No field can hold a ";": tickets are
// cleaned to digits and blanks.
std::string semicolonText(const TextTable& table);
inline std::string semicolonText(const StatsTable& table) {
    return semicolonText(textTable(table));
}

} // namespace quorlin
