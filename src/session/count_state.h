// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/loaded_history.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorlin {

// Whether the hit counts held are not those of the tickets the box shows: counted for other
// tickets or another pool, or not counted at all while the box holds tickets. An export then
// writes counts the user does not see.
bool countsAreStale(const LoadedHistory& history, const std::vector<std::string>& cleanedTickets,
                    int pool);

// Whether the ticket box still cleans to the tickets counted, without cleaning the whole box at
// every keystroke. From a state of the box known to clean to them, only the lines edited since
// are cleaned again: those between the lines left as they were at its start and at its end.
// A line here is one of the box's blocks; its text may hold several lines ("\n"), each a ticket.
class BoxSinceCount {
public:
    // The box's lines now, which clean to the tickets counted at the history's `revision`.
    void start(const std::vector<std::string>& lines, uint64_t revision);
    // After an edit the box's first `before` lines and its last `after` lines are as they were.
    void edited(int before, int after);
    // Whether start() was told of the counts of `revision`.
    bool knows(uint64_t revision) const { return known_ && revision_ == revision; }
    // Whether the box, of `lines` lines with line i as lineAt(i), cleans to `counted`, the
    // tickets it was started with.
    bool cleansTo(const std::vector<std::string>& counted, int lines,
                  const std::function<std::string(int)>& lineAt) const;

private:
    std::vector<int> ticketsBefore_; // [i]: the tickets of the started box's lines above line i
    int before_ = 0;
    int after_ = 0;
    uint64_t revision_ = 0;
    bool known_ = false;
};

} // namespace quorlin
