// SPDX-License-Identifier: GPL-3.0-or-later
// What a wheel request may be, the wheel of every combination, and the chance of the
// guarantee's condition. The search is in search.cpp, the checker in check.cpp.
#include "wheels/wheel.h"

#include "math/chance.h"
#include "platform/core/text_utils.h"
#include "wheels/check.h"
#include "wheels/subsets.h"

#include <algorithm>
#include <locale>
#include <set>
#include <sstream>

namespace quorlin {

Result<void> validWheelRequest(const WheelRequest& request, int poolSize, bool numbersToo) {
    const int v = static_cast<int>(request.numbers.size());
    const int k = request.ticketSize, t = request.guarantee, m = request.ifDrawn;
    auto fault = [](std::string why) { return Result<void>(Failure{std::move(why)}); };
    if (numbersToo) {
        std::set<int> seen;
        for (int n : request.numbers) {
            if (n < 1 || n > poolSize)
                return fault(std::to_string(n) + " is outside 1.." + std::to_string(poolSize));
            if (!seen.insert(n).second)
                return fault(std::to_string(n) + " appears twice");
        }
    }
    if (t < 1)
        return fault("the guarantee T must be 1 or more");
    if (t > m)
        return fault("the guarantee T " + std::to_string(t) + " is more than M " +
                     std::to_string(m));
    if (m > k)
        return fault("M " + std::to_string(m) + " is more than a ticket's " + std::to_string(k) +
                     " numbers");
    if (m > v)
        return fault("M " + std::to_string(m) + " is more than the " + std::to_string(v) +
                     " numbers");
    if (k > v)
        return fault(std::to_string(v) + " numbers are fewer than a ticket's " + std::to_string(k));
    if (v > wheels::kMaxV)
        return fault(std::to_string(v) + " numbers are more than " + std::to_string(wheels::kMaxV));
    return {};
}

std::string wheelStoppedSentence(double seconds, std::optional<size_t> tickets) {
    std::ostringstream bound;
    bound.imbue(std::locale::classic());
    bound << seconds;
    std::string text = "the search stopped after " + bound.str() + " s, its time bound";
    if (!tickets)
        return text +
               ", before it had a complete wheel; fewer numbers or a smaller M search faster";
    return text + ": the smallest complete wheel found has " + withThousands(*tickets) +
           (*tickets == 1 ? " ticket" : " tickets") + "; a faster machine may find a smaller one";
}

std::vector<WheelTicket> fullWheel(const WheelRequest& request) {
    const std::vector<int> numbers = wheels::sortedNumbers(request);
    std::vector<WheelTicket> tickets;
    WheelTicket ticket;
    auto walk = [&](auto& self, size_t from) -> void {
        if (static_cast<int>(ticket.size()) == request.ticketSize) {
            tickets.push_back(ticket);
            return;
        }
        for (size_t i = from; i < numbers.size(); ++i) {
            ticket.push_back(numbers[i]);
            self(self, i + 1);
            ticket.pop_back();
        }
    };
    walk(walk, 0);
    return tickets;
}

double conditionChance(int v, int ifDrawn, int balls, int poolSize) {
    const std::vector<double> chances = hitChances(v, balls, poolSize);
    double sum = 0;
    for (size_t k = static_cast<size_t>(std::max(ifDrawn, 0)); k < chances.size(); ++k)
        sum += chances[k];
    return std::min(sum, 1.0);
}

} // namespace quorlin
