// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace quorlin {

// 24-bit colour as 0xBBGGRR: blue in the high byte.
using TColor = uint32_t;

constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clBtnFace = 0xF0F0F0;
constexpr TColor clWindow = clWhite;
constexpr TColor clWindowText = clBlack;

constexpr int redOf(TColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(TColor c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(TColor c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

} // namespace quorlin
