// SPDX-License-Identifier: GPL-3.0-or-later
#include "load_report.h"

#include "draws/game.h"
#include "platform/core/text_utils.h"

#include <algorithm>

namespace quorlin {

std::string loadReportText(const std::vector<size_t>& incorrectLines) {
    const std::string text = incorrectLinesMessage(incorrectLines);
    return incorrectLines.size() > kListedIncorrectLines ? text + " (Show Details lists them)"
                                                         : text;
}

std::string loadReportDetails(const DrawFileContents& contents) {
    std::string text = incorrectLinesDetails(contents);
    const size_t lastExplained = contents.faults.empty() ? 0 : contents.faults.back().line;
    // The lines are held newest first, so the unexplained ones, past the last explained, lead.
    std::vector<size_t> others;
    for (size_t n : contents.incorrectLines) {
        if (n <= lastExplained)
            break;
        others.push_back(n);
    }
    if (others.empty())
        return text;
    std::reverse(others.begin(), others.end());
    text += "\nThe other incorrect lines:\n";
    for (size_t i = 0; i < others.size(); ++i) {
        text += std::to_string(others[i]);
        text += (i + 1) % 20 == 0 || i + 1 == others.size() ? '\n' : ' ';
    }
    return text;
}

std::optional<int> ballsOfEveryLine(std::string_view bytes, int balls) {
    for (int other = Game::kMinBalls; other <= Game::kMaxBalls; ++other) {
        if (other == balls)
            continue;
        const DrawFileContents read = parseDrawFile(bytes, other);
        if (read.incorrectLines.empty() && !read.draws.empty())
            return other;
    }
    return std::nullopt;
}

} // namespace quorlin
