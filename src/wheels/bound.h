// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "math/binomial.h"

#include <cstdint>

namespace quorlin {

// A proven lower bound on the tickets any wheel for the request needs: with M = T Schönheim's
// bound ceil(v/K ceil((v−1)/(K−1) ... ceil((v−T+1)/(K−T+1)))); with M > T the M-sets over the
// most one ticket can meet in T, and 2 when one ticket leaves M numbers out.
uint64_t wheelLowerBound(int v, int ticketSize, int guarantee, int ifDrawn);

} // namespace quorlin
