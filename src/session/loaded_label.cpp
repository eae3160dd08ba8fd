// SPDX-License-Identifier: GPL-3.0-or-later
#include "loaded_label.h"

#include "platform/core/text_utils.h"

namespace quorlin {

namespace {

// A no-break space, as UTF-8.
constexpr const char* kKeep = "\xC2\xA0";

std::string counted(size_t n, const char* one, const char* many) {
    return withThousands(static_cast<unsigned>(n)) + kKeep + (n == 1 ? one : many);
}

} // namespace

std::string loadedLabelText(const std::string& loadedFile, const LoadedHistory& history,
                            size_t leftOut) {
    if (loadedFile.empty())
        return "No draw file loaded";
    const DrawTable& draws = history.draws();
    const int n = draws.size();
    std::string text = loadedFile + " \xC2\xB7 ";
    if (n == 0) {
        text += "no";
        text += kKeep;
        text += "draws";
    } else {
        text += counted(static_cast<size_t>(n), "draw", "draws");
        text += kKeep;
        text += "of";
        text += kKeep;
        text += IntToStr(draws.width());
        if (draws.extraWidth() > 0) {
            text += "+";
            text += IntToStr(draws.extraWidth());
        }
    }
    if (leftOut > 0)
        text += " \xC2\xB7 " + counted(leftOut, "line", "lines") + kKeep + "left" + kKeep + "out";
    if (history.game() != history.loadedGame())
        text += "\nThe lists say " + history.game().name() + "; these draws are " +
                history.loadedGame().name() + ".";
    return text;
}

} // namespace quorlin
