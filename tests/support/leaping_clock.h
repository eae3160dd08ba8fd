// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/stop_control.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

namespace quorlin::test {

// Clocks for the time bounds of long work, so a test runs a bound on purpose and at once.

// Stands still for its first `still` readings (the bound's own start among them), then is a
// day later: a bound of any length passes at the next reading. The readings it took are kept.
struct LeapingClock {
    explicit LeapingClock(uint64_t still) : still(still) {}
    uint64_t still;
    std::shared_ptr<std::atomic<uint64_t>> readings = std::make_shared<std::atomic<uint64_t>>(0);

    StopControl::Clock clock() const {
        return [still = still, readings = readings] { return ++*readings > still ? 86400.0 : 0.0; };
    }
};

// Never moves: a bound never passes, and the readings are counted.
inline StopControl::Clock countingClock(std::shared_ptr<std::atomic<uint64_t>> readings) {
    return [readings = std::move(readings)] {
        ++*readings;
        return 0.0;
    };
}

// Read on the thread that first read it (the one that set the bound and waits for the
// workers), it stands still; read on any other, as a worker does, it fails as an allocation
// that found no memory.
inline StopControl::Clock clockWithoutMemoryInWorkers() {
    struct Owner {
        std::mutex m;
        std::optional<std::thread::id> id;
    };
    return [owner = std::make_shared<Owner>()] {
        std::lock_guard lock(owner->m);
        if (!owner->id)
            owner->id = std::this_thread::get_id();
        if (*owner->id != std::this_thread::get_id())
            throw std::bad_alloc();
        return 0.0;
    };
}

} // namespace quorlin::test
