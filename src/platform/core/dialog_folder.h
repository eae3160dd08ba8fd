// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace quorlin {

// Whether a folder is, or lies in, one of the kernel's own trees (/proc, /sys, /dev): listing
// them can read files that never end or block for good (/proc/kmsg), so no file dialog opens
// there. Symbolic links are followed where they exist (/dev/fd leads into /proc).
bool isSystemFolder(const std::string& folder);

// Where a file dialog opens: the first of `remembered` (folders the user picked a file in or
// saved to) that is a folder on the disk, no system folder and none of `avoid`; else the first
// of `fallbacks` (the documents folder, the home folder) that is neither, taken as it is: those
// are the environment's own answers. Links are followed before folders are compared. Empty
// when none will do; a folder found is returned as given, ending with a separator.
std::string dialogStartFolder(const std::vector<std::string>& remembered,
                              const std::vector<std::string>& fallbacks,
                              const std::vector<std::string>& avoid = {});

} // namespace quorlin
