// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace quorlin {

// The program's icon, rendered from its SVG at the usual sizes.
QIcon appIcon();

} // namespace quorlin
