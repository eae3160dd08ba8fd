// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace quorlin {

std::optional<size_t> availableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    size_t kilobytes = 0;
    std::string unit;
    while (meminfo >> key >> kilobytes >> unit)
        if (key == "MemAvailable:")
            return kilobytes * 1024;
    return std::nullopt;
}

size_t memoryForWork(std::optional<size_t> available) {
    return available ? std::min(*available / 2, kMemoryCap) : kMemoryCap;
}

std::string byteSize(size_t bytes) {
    const struct {
        double size;
        const char* name;
    } units[] = {{1e12, "TB"}, {1e9, "GB"}, {1e6, "MB"}, {1e3, "kB"}};
    for (const auto& u : units) {
        if (bytes < u.size)
            continue;
        const double n = static_cast<double>(bytes) / u.size;
        char text[32];
        std::snprintf(text, sizeof text, n < 10 ? "%.1f %s" : "%.0f %s", n, u.name);
        return text;
    }
    return std::to_string(bytes) + " bytes";
}

} // namespace quorlin
