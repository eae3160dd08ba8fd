// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorlin {

// What both programs print under their version line; help2man makes it the manual pages'
// COPYRIGHT section, which is why it starts with "Copyright".
inline constexpr char kLicenceNotice[] =
    "Copyright (C) 2026 Quorlin developers\n"
    "Licence GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

} // namespace quorlin
