#include "draw_table.h"

#include <atomic>

namespace quorlin {

namespace {
std::atomic<uint64_t> nextId{1};
}

void DrawTable::append(const uint8_t* numbers) {
    numbers_.insert(numbers_.end(), numbers, numbers + width_);
}

void DrawTable::renew() {
    id_ = nextId.fetch_add(1);
}

} // namespace quorlin
