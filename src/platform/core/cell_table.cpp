#include "cell_table.h"

#include <cstring>
#include <stdexcept>

namespace quorlin {

std::string CellTable::get(int col, int row) const {
    if (col < 0 || row < 0)
        return {};
    if (!sources_.empty()) {
        auto it = sources_.find(col);
        if (it != sources_.end() && it->second->covers(row))
            return it->second->text(row);
    }
    if (static_cast<size_t>(col) >= columns_.size())
        return {};
    const auto& column = columns_[static_cast<size_t>(col)];
    if (static_cast<size_t>(row) >= column.size())
        return {};
    const Compact& c = column[static_cast<size_t>(row)];
    if (c.length == kOverflow)
        return overflow_.at(key(col, row));
    return std::string(c.bytes, c.length);
}

bool CellTable::isEmpty(int col, int row) const {
    if (!sources_.empty() && sources_.count(col))
        return get(col, row).empty();
    if (col < 0 || row < 0 || static_cast<size_t>(col) >= columns_.size())
        return true;
    const auto& column = columns_[static_cast<size_t>(col)];
    return static_cast<size_t>(row) >= column.size() ||
           column[static_cast<size_t>(row)].length == 0;
}

void CellTable::set(int col, int row, std::string_view text) {
    if (col < 0 || row < 0)
        throw std::out_of_range("cell address out of range");
    if (!sources_.empty()) {
        auto it = sources_.find(col);
        if (it != sources_.end() && it->second->covers(row))
            throw std::logic_error("write to a computed cell");
    }
    if (static_cast<size_t>(col) >= columns_.size()) {
        if (text.empty())
            return;
        columns_.resize(static_cast<size_t>(col) + 1);
    }
    auto& column = columns_[static_cast<size_t>(col)];
    if (static_cast<size_t>(row) >= column.size()) {
        if (text.empty())
            return;
        column.resize(static_cast<size_t>(row) + 1);
    }
    Compact& c = column[static_cast<size_t>(row)];
    if (c.length == kOverflow)
        overflow_.erase(key(col, row));
    if (text.size() <= sizeof c.bytes) {
        c.length = static_cast<uint8_t>(text.size());
        std::memcpy(c.bytes, text.data(), text.size());
    } else {
        c.length = kOverflow;
        overflow_[key(col, row)] = std::string(text);
    }
}

void CellTable::bindColumn(int col, const ColumnSource* source) {
    if (source)
        sources_[col] = source;
    else
        sources_.erase(col);
}

const ColumnSource* CellTable::boundColumn(int col) const {
    auto it = sources_.find(col);
    return it == sources_.end() ? nullptr : it->second;
}

} // namespace quorlin
