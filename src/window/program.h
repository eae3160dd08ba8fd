// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorlin {

// The program entry: options that need no display, then the window and its message loop.
int runProgram(int argc, char** argv);

} // namespace quorlin
