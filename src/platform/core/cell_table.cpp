// SPDX-License-Identifier: GPL-3.0-or-later
#include "cell_table.h"

#include <algorithm>
#include <cassert>
#include <cstring>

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
    if (c.length == kOverflow) {
        const auto it = overflow_.find(key(col, row));
        assert(it != overflow_.end() && "long text missing from the overflow");
        return it == overflow_.end() ? std::string() : it->second;
    }
    return std::string(c.bytes, c.length);
}

void CellTable::set(int col, int row, std::string_view text) {
    // Both are faults of the calling code, never of what the user typed or loaded; a release
    // build drops such a write rather than corrupt the table.
    assert(col >= 0 && row >= 0 && "cell address out of range");
    if (col < 0 || row < 0)
        return;
    if (!sources_.empty()) {
        auto it = sources_.find(col);
        const bool computed = it != sources_.end() && it->second->covers(row);
        assert(!computed && "write to a computed cell");
        if (computed)
            return;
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

ColumnSource::~ColumnSource() {
    // The tables forget this source; they need not tell it, as it is going.
    const std::vector<CellTable*> readers = std::move(readers_);
    for (CellTable* table : readers)
        table->forget(this);
}

CellTable::CellTable(const CellTable& other)
    : columns_(other.columns_), overflow_(other.overflow_), sources_(other.sources_) {
    for (const auto& [col, source] : sources_)
        source->readers_.push_back(this);
}

CellTable& CellTable::operator=(const CellTable& other) {
    if (this == &other)
        return *this;
    unbindAll();
    columns_ = other.columns_;
    overflow_ = other.overflow_;
    sources_ = other.sources_;
    for (const auto& [col, source] : sources_)
        source->readers_.push_back(this);
    return *this;
}

CellTable::~CellTable() {
    unbindAll();
}

void CellTable::unbindAll() {
    for (const auto& [col, source] : sources_) {
        auto& readers = source->readers_;
        readers.erase(std::find(readers.begin(), readers.end(), this));
    }
    sources_.clear();
}

void CellTable::forget(const ColumnSource* source) {
    std::erase_if(sources_, [source](const auto& entry) { return entry.second == source; });
}

void CellTable::bindColumn(int col, const ColumnSource* source) {
    auto it = sources_.find(col);
    if (it != sources_.end()) {
        auto& readers = it->second->readers_;
        readers.erase(std::find(readers.begin(), readers.end(), this));
        sources_.erase(it);
    }
    if (source) {
        sources_[col] = source;
        source->readers_.push_back(this);
    }
}

} // namespace quorlin
