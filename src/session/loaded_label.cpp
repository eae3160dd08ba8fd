// SPDX-License-Identifier: GPL-3.0-or-later
#include "loaded_label.h"

#include "platform/core/text_utils.h"

namespace quorlin {

std::string loadedLabelText(const std::string& loadedFile, const LoadedHistory& history) {
    if (loadedFile.empty())
        return "No draw file loaded";
    const DrawTable& draws = history.draws();
    const int n = draws.size();
    std::string text =
        loadedFile + " \xC2\xB7 " +
        (n == 0 ? std::string("no draws")
                : withThousands(static_cast<unsigned>(n)) + (n == 1 ? " draw of " : " draws of ") +
                      IntToStr(draws.width()));
    if (history.game() != history.loadedGame())
        text += "\nThe lists say " + history.game().name() + "; these draws are " +
                history.loadedGame().name() + ".";
    return text;
}

} // namespace quorlin
