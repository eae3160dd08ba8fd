#include "draw_table.h"

#include <atomic>
#include <cstring>

namespace quorlin {

namespace {
std::atomic<uint64_t> nextId{1};
}

void DrawTable::GetDraw(uint8_t* buffer, int index) const {
    std::memcpy(buffer, row(index), static_cast<size_t>(width_));
}

void DrawTable::PutDraw(const uint8_t* buffer, int index) {
    std::memcpy(numbers_.data() + static_cast<size_t>(index) * width_, buffer,
                static_cast<size_t>(width_));
    renew();
}

void DrawTable::append(const uint8_t* numbers) {
    numbers_.insert(numbers_.end(), numbers, numbers + width_);
}

void DrawTable::renew() { id_ = nextId.fetch_add(1); }

} // namespace quorlin
