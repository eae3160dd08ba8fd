// SPDX-License-Identifier: GPL-3.0-or-later
#include "table.h"

#include "number_format.h"

namespace quorlin {

std::string StatsTable::text(int row, int column) const {
    const Cell c = cell(row, column);
    switch (c.format) {
    case CellFormat::Empty:
        return {};
    case CellFormat::Count:
        return formatCount(static_cast<long long>(c.value));
    case CellFormat::Expected:
        return formatExpected(c.value);
    case CellFormat::Significant:
        return formatSignificant(c.value);
    case CellFormat::Label:
        return label(row, column);
    case CellFormat::P:
        return formatP(c.value);
    case CellFormat::Money:
        return label(row, column);
    }
    return {};
}

std::string StatsTable::label(int, int) const {
    return {};
}

TextTable textTable(const StatsTable& table) {
    TextTable text;
    const int columns = table.columnCount();
    for (int c = 0; c < columns; ++c)
        text.header.push_back(table.header(c));
    text.rows.resize(static_cast<size_t>(table.rowCount()));
    for (int r = 0; r < table.rowCount(); ++r) {
        auto& row = text.rows[static_cast<size_t>(r)];
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(table.text(r, c));
    }
    return text;
}

std::string semicolonText(const TextTable& table) {
    std::string out;
    auto line = [&](const std::vector<std::string>& fields) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                out += ';';
            out += fields[i];
        }
        out += "\r\n";
    };
    line(table.header);
    for (const auto& row : table.rows)
        line(row);
    return out;
}

} // namespace quorlin
