#pragma once

// The draw history: number-line rules, the draw table, the draw file and its grid layout.
#include "draw_file.h"
#include "draw_grid.h"
#include "draw_table.h"
#include "number_line.h"
