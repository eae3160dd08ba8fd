// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/check.h"

#include <algorithm>
#include <bit>

namespace quorlin {

namespace wheels {

std::vector<int> sortedNumbers(const WheelRequest& request) {
    std::vector<int> numbers = request.numbers;
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::vector<WheelTicket> ticketsOf(const WheelRequest& request, const std::vector<Mask>& blocks) {
    const std::vector<int> numbers = sortedNumbers(request);
    std::vector<WheelTicket> tickets;
    for (Mask b : blocks) {
        WheelTicket ticket;
        for (; b; b &= b - 1)
            ticket.push_back(numbers[static_cast<size_t>(std::countr_zero(b))]);
        tickets.push_back(std::move(ticket));
    }
    std::sort(tickets.begin(), tickets.end());
    return tickets;
}

std::optional<CompleteWheel> checkedWheel(const WheelRequest& request, std::vector<Mask> blocks) {
    if (!checkWheel(request, ticketsOf(request, blocks), 0).holds())
        return std::nullopt;
    return CompleteWheel(std::move(blocks));
}

} // namespace wheels

WheelCheck checkWheel(const WheelRequest& request, const std::vector<WheelTicket>& tickets,
                      size_t listed) {
    using wheels::Mask;
    const std::vector<int> numbers = wheels::sortedNumbers(request);
    std::vector<Mask> ticketMasks;
    for (const auto& ticket : tickets) {
        Mask mask = 0;
        for (int n : ticket)
            if (auto at = std::lower_bound(numbers.begin(), numbers.end(), n);
                at != numbers.end() && *at == n)
                mask |= Mask{1} << (at - numbers.begin());
        ticketMasks.push_back(mask);
    }
    WheelCheck check;
    const int m = request.ifDrawn;
    Mask drawn = 0;
    auto walk = [&](auto& self, int from, int left) -> void {
        if (left == 0) {
            ++check.conditions;
            for (Mask t : ticketMasks)
                if (std::popcount(t & drawn) >= request.guarantee)
                    return;
            if (check.holes++ < listed) {
                WheelTicket hole;
                for (Mask d = drawn; d; d &= d - 1)
                    hole.push_back(numbers[static_cast<size_t>(std::countr_zero(d))]);
                check.someHoles.push_back(std::move(hole));
            }
            return;
        }
        for (int i = from; i + left <= static_cast<int>(numbers.size()); ++i) {
            drawn |= Mask{1} << i;
            self(self, i + 1, left - 1);
            drawn &= ~(Mask{1} << i);
        }
    };
    walk(walk, 0, m);
    return check;
}

} // namespace quorlin
