// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorlin {

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
    bool isEmpty() const { return Right <= Left || Bottom <= Top; }
    bool operator==(const TRect&) const = default;
};

struct TSize {
    int Width = 0;
    int Height = 0;
};

} // namespace quorlin
