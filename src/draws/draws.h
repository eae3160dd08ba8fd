// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The draw history: number-line rules, the draw table and the draw file.
#include "draw_file.h"
#include "draw_table.h"
#include "number_line.h"
