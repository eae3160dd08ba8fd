// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace quorlin {

// The memory the system says it can give without swapping (MemAvailable); none when it does
// not say.
std::optional<size_t> availableMemory();

// What one piece of work may take: half of what is available, so that the rest of the program
// and the system keep theirs, and never more than kMemoryCap. Without a figure, the cap.
constexpr size_t kMemoryCap = size_t(4) << 30;
size_t memoryForWork(std::optional<size_t> available);

// "100 GB", "2.5 GB", "640 MB", "12 kB": decimal units, as disks and file managers count.
std::string byteSize(size_t bytes);

} // namespace quorlin
