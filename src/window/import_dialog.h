#pragma once

#include "analysis/import_preview.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quorlin {

// Shows how a downloaded history reads as draws of the game before anything is written: the
// user picks the trailing numbers to drop, the order and the file to save to. Every change of
// those reads the file again, so what is shown is what "Save and load" writes.
class ImportDialog : public QDialog {
public:
    ImportDialog(std::string bytes, const std::string& sourceName, int balls, int poolSize,
                 const std::string& target, QWidget* parent = nullptr);

    const ImportPreview& preview() const { return preview_; }
    std::string target() const;

    QSpinBox* dropSpin = nullptr;
    QRadioButton* oldestFirstButton = nullptr;
    QRadioButton* newestFirstButton = nullptr;
    QLabel* orderNote = nullptr;
    QLabel* firstLine = nullptr;
    QPlainTextEdit* summary = nullptr;
    QLineEdit* targetEdit = nullptr;
    QPushButton* saveButton = nullptr;

private:
    void refresh();

    std::string bytes_;
    int balls_;
    int poolSize_;
    // Once the user picks an order, later reads keep it rather than the dates'.
    bool orderChosen_ = false;
    ImportPreview preview_;
};

} // namespace quorlin
