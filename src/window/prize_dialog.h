// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "prizes/prize_table.h"

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quorlin {

// The editor of a game's prize table: its lines as text, checked on Save. A table with a bad
// line is not saved: the lines are named under the text and the dialog stays open, as it does
// when the file cannot be written. A good one is written in order to `path` as a whole, or not
// at all. Its widgets: prizeText, prizeErrors, prizeSave.
class PrizeDialog : public QDialog {
public:
    // `text`: the file's lines as they are, or empty for a game without a table yet.
    PrizeDialog(const std::string& path, const Game& game, const std::string& text,
                QWidget* parent = nullptr);

    // The table saved, once Save succeeded.
    const std::optional<PrizeTable>& saved() const { return saved_; }

private:
    void save();

    std::string path_;
    Game game_;
    QPlainTextEdit* text_;
    QLabel* errors_;
    QPushButton* saveButton_;
    std::optional<PrizeTable> saved_;
};

// What the editor offers for a game without a table: a cost and a line per number of hits
// from half the balls up, each with no prize yet.
std::string prizeTemplate(const Game& game);

} // namespace quorlin
