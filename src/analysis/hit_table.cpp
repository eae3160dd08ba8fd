// SPDX-License-Identifier: GPL-3.0-or-later
#include "hit_table.h"

namespace quorlin {

HitTable::HitTable(int draws, int tickets)
    : draws_(draws), tickets_(tickets),
      counts_(static_cast<size_t>(draws) * static_cast<size_t>(tickets), 0) {}

} // namespace quorlin
