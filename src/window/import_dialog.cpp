#include "import_dialog.h"

#include "platform/widgets/qt_convert.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorlin {

namespace {

// More than any lottery adds to its draw; the spin box only needs some bound.
constexpr int kMostDropped = 10;

} // namespace

ImportDialog::ImportDialog(std::string bytes, const std::string& sourceName, int balls,
                           int poolSize, const std::string& target, QWidget* parent)
    : QDialog(parent), bytes_(std::move(bytes)), balls_(balls), poolSize_(poolSize) {
    setWindowTitle("Import " + toQString(sourceName));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(toQString("Each line's draw is its last " + std::to_string(balls) +
                                           " numbers from 1 to " + std::to_string(poolSize) +
                                           ", after any trailing numbers dropped."),
                                 this));

    auto* form = new QFormLayout;
    dropSpin = new QSpinBox(this);
    dropSpin->setRange(0, kMostDropped);
    form->addRow("Trailing numbers to drop:", dropSpin);
    firstLine = new QLabel(this);
    firstLine->setTextFormat(Qt::PlainText);
    firstLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow("Read as:", firstLine);
    auto* orderRow = new QHBoxLayout;
    oldestFirstButton = new QRadioButton("Oldest first", this);
    newestFirstButton = new QRadioButton("Newest first", this);
    oldestFirstButton->setChecked(true);
    orderNote = new QLabel(this);
    orderRow->addWidget(oldestFirstButton);
    orderRow->addWidget(newestFirstButton);
    orderRow->addWidget(orderNote, 1);
    form->addRow("The file runs:", orderRow);
    layout->addLayout(form);

    summary = new QPlainTextEdit(this);
    summary->setReadOnly(true);
    summary->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(summary, 1);

    auto* targetRow = new QFormLayout;
    targetEdit = new QLineEdit(toQString(target), this);
    targetRow->addRow("Save as:", targetEdit);
    layout->addLayout(targetRow);

    auto* buttons = new QDialogButtonBox(this);
    saveButton = buttons->addButton("Save and load", QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(dropSpin, &QSpinBox::valueChanged, this, [this] { refresh(); });
    for (QRadioButton* b : {oldestFirstButton, newestFirstButton})
        connect(b, &QRadioButton::clicked, this, [this] {
            orderChosen_ = true;
            refresh();
        });
    refresh();
    resize(560, 460);
}

std::string ImportDialog::target() const {
    return targetEdit->text().toStdString();
}

void ImportDialog::refresh() {
    RawImportOptions options;
    options.balls = balls_;
    options.poolSize = poolSize_;
    options.dropLast = dropSpin->value();
    options.oldestFirst = oldestFirstButton->isChecked();
    preview_ = previewImport(bytes_, options);
    const FoundOrder found = preview_.foundOrder;
    if (!orderChosen_ && found != FoundOrder::Unknown) {
        const bool oldestFirst = found == FoundOrder::OldestFirst;
        if (oldestFirst != options.oldestFirst) {
            (oldestFirst ? oldestFirstButton : newestFirstButton)->setChecked(true);
            options.oldestFirst = oldestFirst;
            preview_ = previewImport(bytes_, options);
        }
    }
    orderNote->setText(found == FoundOrder::Unknown ? "(the dates do not tell: please check)"
                                                    : "(found from the dates)");
    firstLine->setText(toQString(firstLineText(preview_.firstLine)));
    summary->setPlainText(toQString(importSummary(preview_)));
    saveButton->setEnabled(preview_.result.accepted > 0);
}

} // namespace quorlin
