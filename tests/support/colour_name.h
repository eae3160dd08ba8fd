// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/colour.h"

#include <cstdio>
#include <optional>
#include <string>

namespace quorlin::test {

// A colour as a failure message shows it: "0xF8DEB0", or "default" for none.
inline std::string colourName(std::optional<TColor> c) {
    if (!c)
        return "default";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%06X", *c);
    return buffer;
}

} // namespace quorlin::test
