// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "draws/game.h"
#include "import/import_preview.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quorlin {

// Shows how a downloaded history reads as draws of the game before anything is written: the
// user picks the trailing numbers to drop, the order and the file to save to. The file is split
// once; a change of the dropped numbers reads its kept lines again and a change of order only
// shows them the other way round, so what is shown is what "Save and load" writes. Its controls
// are found by object name: rule, dropSpin, dropNote, layoutLine, firstLine, oldestFirstButton,
// newestFirstButton, orderNote, sinceChangeBox, summary, targetEdit, targetNote, saveButton.
// A file whose header is a known layout is read by its columns: the layout line says which, no
// trailing numbers are dropped, and dated lines are put in the order of their dates. When the
// numbers show the game's rules changed, the check box keeps only the lines from then on. `noteFor`
// says under the target where a file of that name goes and whether it becomes the game's.
class ImportDialog : public QDialog {
public:
    using TargetNote = std::function<std::string(const std::string& target)>;
    ImportDialog(std::string bytes, const std::string& sourceName, const Game& game,
                 const std::string& target, QWidget* parent = nullptr, TargetNote noteFor = {});

    // The file as read for the dropped numbers set, and whether its draws, as reading() holds
    // them, run oldest first: the order shown, or for a file put in the order of its dates,
    // that order (takenOldestFirst).
    const ImportReading& reading() const { return reading_; }
    bool oldestFirst() const;
    std::string target() const;

private:
    void readAgain();
    void showOrder();

    QLabel* rule_ = nullptr;
    QFormLayout* form_ = nullptr;
    QSpinBox* dropSpin_ = nullptr;
    QLabel* dropNote_ = nullptr;
    QRadioButton* oldestFirstButton_ = nullptr;
    QRadioButton* newestFirstButton_ = nullptr;
    QLabel* orderNote_ = nullptr;
    QLabel* layoutLine_ = nullptr;
    QLabel* firstLine_ = nullptr;
    QCheckBox* sinceChangeBox_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    QLineEdit* targetEdit_ = nullptr;
    QLabel* targetNote_ = nullptr;
    QPushButton* saveButton_ = nullptr;

    ImportSource source_;
    Game game_;
    // Once the user picks an order, later reads keep it rather than the dates'.
    std::optional<bool> chosenOldestFirst_;
    ImportReading reading_;
};

} // namespace quorlin
