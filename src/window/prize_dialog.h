// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "prizes/prize_table.h"

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace quorlin {

// The editor of a game's prize table: its lines as text, checked on Save. A table with a bad
// line is not saved: the first lines are named under the text, in a list that scrolls, and the
// dialog stays open, as it does when the file cannot be written; it never grows beyond the
// screen's work area. A good one is written in order to `path` as a whole, or not at all; a
// text larger than the window reads back is not. Its widgets: prizeText, prizeErrors (in
// prizeErrorsArea), prizeSave.
class PrizeDialog : public QDialog {
public:
    // `text`: the file's lines as they are, or empty for a game without a table yet; `note`,
    // shown where the bad lines go until Save, why the file's lines are not shown.
    PrizeDialog(const std::string& path, const Game& game, const std::string& text,
                const std::string& note = {}, QWidget* parent = nullptr);

    // The table saved, once Save succeeded.
    const std::optional<PrizeTable>& saved() const { return saved_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save();
    void showErrors(const std::string& text);
    // No larger than the work area of the screen it is on, and on it.
    void keepOnScreen();

    std::string path_;
    Game game_;
    QPlainTextEdit* text_;
    QScrollArea* errorsArea_;
    QLabel* errors_;
    QPushButton* saveButton_;
    std::optional<PrizeTable> saved_;
};

// What the editor offers for a game without a table: a cost and a line per number of hits
// from half the balls up, each with no prize yet.
std::string prizeTemplate(const Game& game);

} // namespace quorlin
