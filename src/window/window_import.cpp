// SPDX-License-Identifier: GPL-3.0-or-later
// The window's import of downloaded files, where it finds a game's files, and the ticket box kept
// between runs.
#include "import_dialog.h"
#include "main.h"

#include "platform/core/errors.h"
#include "platform/core/file_io.h"
#include "platform/core/text_utils.h"
#include "platform/widgets/application.h"
#include "platform/widgets/qt_convert.h"
#include "session/import_flow.h"

#include <QCloseEvent>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace quorlin {

namespace {

constexpr int kTicketSavePauseMs = 1000;

std::string dataDir() {
    return Application().environment().dataDir();
}

} // namespace

GameFolders TForm1::Folders() const {
    return {ExtractFilePath(ParamStr(0)), dataDir()};
}

void TForm1::Button_ImportClick() {
    if (ImportOpenDialog.Execute())
        ImportDrawFile(ImportOpenDialog.FileName);
}

void TForm1::ImportDrawFile(const std::string& fileName) {
    const std::string programDir = ExtractFilePath(ParamStr(0));
    const std::string target = importTarget(dataDir(), programDir, game());
    const Game imported = game();
    ImportDialog dialog(readFileBytes(fileName), ExtractFileName(fileName), imported, target, this,
                        [data = dataDir(), programDir, imported](const std::string& to) {
                            return importTargetNote(to, data, programDir, imported);
                        });
    if (Application().host().runDialog(dialog) != QDialog::Accepted)
        return;
    SaveImported(importedDraws(dialog.reading(), dialog.oldestFirst()), dialog.target());
}

void TForm1::SaveImported(ImportedDraws imported, const std::string& target) {
    switch (importTargetState(target)) {
    case ImportTargetState::Missing:
        ShowMessage("No file to save the draws to was given; nothing was imported.");
        return;
    case ImportTargetState::Replaces:
        if (!Application().host().confirm(Application().Title(),
                                          target + " already exists. Replace it with the " +
                                              "imported draws?"))
            return;
        break;
    case ImportTargetState::New:
        break;
    }
    const Result<void> saved = saveImportedDraws(imported.drawFile, target, dataDir());
    if (!saved)
        throw FileError(saved.error());
    // The draws written are loaded as they are: reading the file back would give the same.
    LoadDraws(DrawFileContents{std::move(imported.draws), {}, {}}, game(), target);
}

void TForm1::OfferImport(const std::string& fileName) {
    if (!Draws().empty())
        return;
    const std::optional<int> read = importWouldRead(readFileBytes(fileName), game());
    if (!read)
        return;
    const std::string question = "No line of " + ExtractFileName(fileName) +
                                 " is a draw line, but " + std::to_string(*read) +
                                 " of them read as draws of " + game().name() +
                                 " when imported. Import it?";
    if (Application().host().confirm(Application().Title(), question))
        ImportDrawFile(fileName);
}

void TForm1::RestoreTickets() {
    keptTickets_.emplace(dataDir());
    const Result<std::optional<std::string>> kept = keptTickets_->restore();
    if (!kept) {
        ShowMessage(kept.error());
        return;
    }
    if (!keptTickets_->keeping())
        return;
    if (*kept)
        Memo1->setPlainText(toQString(**kept));
    ticketSaveTimer_ = new QTimer(this);
    ticketSaveTimer_->setSingleShot(true);
    ticketSaveTimer_->setInterval(kTicketSavePauseMs);
    connect(ticketSaveTimer_, &QTimer::timeout, this,
            [this] { Application().guard([this] { SaveTickets(); }); });
    connect(Memo1, &QPlainTextEdit::textChanged, ticketSaveTimer_, [this] {
        typedTickets_.reset();
        ticketSaveTimer_->start();
    });
}

void TForm1::SaveTickets() {
    if (ticketSaveTimer_)
        ticketSaveTimer_->stop();
    if (!keptTickets_)
        return;
    const std::string text = typedTickets_ ? *typedTickets_ : Memo1->toPlainText().toStdString();
    if (Result<void> saved = keptTickets_->save(text); !saved)
        throw FileError(saved.error());
}

void TForm1::KeepPendingTickets() noexcept {
    if (!ticketSaveTimer_ || !ticketSaveTimer_->isActive())
        return;
    try {
        SaveTickets();
    } catch (...) {
        std::fprintf(stderr, "%s: %s\n", Application().Title().c_str(),
                     currentExceptionMessage().c_str());
    }
}

} // namespace quorlin
