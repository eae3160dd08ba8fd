// SPDX-License-Identifier: GPL-3.0-or-later
#include "prize_dialog.h"

#include "platform/core/errors.h"
#include "platform/core/file_io.h"
#include "platform/widgets/qt_convert.h"
#include "session/game_files.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorlin {

std::string prizeTemplate(const Game& game) {
    std::string text = "cost 1\n";
    for (int k = (game.balls + 1) / 2; k <= game.balls; ++k) {
        text += std::to_string(k) + " 0\n";
        // A game with extra numbers has a tier for each count of them too.
        for (int e = 1; e <= game.extras; ++e)
            text += std::to_string(k) + "+" + std::to_string(e) + " 0\n";
    }
    return text;
}

PrizeDialog::PrizeDialog(const std::string& path, const Game& game, const std::string& text,
                         QWidget* parent)
    : QDialog(parent), path_(path), game_(game) {
    setWindowTitle(toQString("Prizes of " + game.name()));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        toQString("What one ticket costs in one draw, then the prize per number of hits, a line "
                  "each: \"cost 1.20\", \"3 10\", \"4 75.50\". Amounts take at most two "
                  "decimals, after a point or a comma; hits without a line win nothing." +
                  std::string(game.hasExtra()
                                  ? " With extra numbers, \"5+1 50000\" is 5 main and 1 extra "
                                    "hit; a plain \"5\" is 5+0."
                                  : "")),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName("prizeText");
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setPlainText(toQString(text.empty() ? prizeTemplate(game) : text));
    layout->addWidget(text_, 1);

    errors_ = new QLabel(this);
    errors_->setObjectName("prizeErrors");
    errors_->setTextFormat(Qt::PlainText);
    errors_->setWordWrap(true);
    errors_->setStyleSheet("color: #b00020");
    errors_->hide();
    layout->addWidget(errors_);

    auto* where = new QLabel(toQString("Saved as " + path +
                                       ", in order, one tier a line; "
                                       "comments are not kept."),
                             this);
    where->setTextFormat(Qt::PlainText);
    where->setWordWrap(true);
    layout->addWidget(where);

    auto* buttons = new QDialogButtonBox(this);
    saveButton_ = buttons->addButton("&Save", QDialogButtonBox::AcceptRole);
    saveButton_->setObjectName("prizeSave");
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { save(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(460, 400);
}

void PrizeDialog::save() {
    const PrizeParse parse =
        parsePrizeTable(text_->toPlainText().toStdString(), PrizeShape{game_.balls, game_.extras});
    if (!parse.table) {
        errors_->setText(toQString(prizeErrorsMessage(parse.errors) + "\nNot saved."));
        errors_->show();
        return;
    }
    const auto save = [&]() -> Result<void> {
        // The data folder is the program's to make; the user may not have one yet.
        QUORLIN_TRY_VOID(makeDataDirFor(ExtractFilePath(path_), path_));
        return writeFileAtomically(path_, prizeTableText(*parse.table));
    };
    std::string problem;
    try {
        if (const Result<void> saved = save(); !saved)
            problem = saved.error();
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (!problem.empty()) {
        errors_->setText(toQString(problem + "\nNot saved."));
        errors_->show();
        return;
    }
    saved_ = parse.table;
    accept();
}

} // namespace quorlin
