// The window's own history: import of downloaded files, the user's data folder, and the ticket
// box kept between runs.
#include "import_dialog.h"
#include "main.h"

#include "analysis/import_flow.h"
#include "platform/core/errors.h"
#include "platform/core/file_io.h"
#include "platform/core/text_utils.h"
#include "platform/widgets/application.h"
#include "platform/widgets/qt_convert.h"

#include <QCloseEvent>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace quorlin {

namespace {

const char* const kKeptTicketsName = "tickets.txt";
constexpr int kTicketSavePauseMs = 1000;

std::string dataDir() {
    return Application().environment().dataDir();
}

// The data folder is ours to make; any other missing folder is the user's mistake to hear of.
void makeDataDir(const std::string& forFile) {
    const std::string dir = dataDir();
    if (dir.empty() || ExtractFilePath(forFile) != dir)
        return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        throw FileError("Cannot create the folder " + dir + ": " + ec.message());
}

} // namespace

std::string TForm1::GameFilePath(const Game& game) const {
    const std::string besideProgram = ExtractFilePath(ParamStr(0)) + game.drawFileName();
    if (FileExists(besideProgram))
        return besideProgram;
    const std::string dir = dataDir();
    if (!dir.empty() && FileExists(dir + game.drawFileName()))
        return dir + game.drawFileName();
    return {};
}

void TForm1::Button_ImportClick() {
    if (ImportOpenDialog.Execute())
        ImportDrawFile(ImportOpenDialog.FileName);
}

void TForm1::ImportDrawFile(const std::string& fileName) {
    const std::string target = importTarget(dataDir(), ExtractFilePath(ParamStr(0)), game());
    ImportDialog dialog(readFileBytes(fileName), ExtractFileName(fileName), game(), target, this);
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
    const std::string dir = dataDir();
    if (dir.empty())
        return;
    const std::string path = dir + kKeptTicketsName;
    if (FileExists(path)) {
        try {
            keptTicketsText_ = readFileBytes(path);
        } catch (...) {
            // Saving over it would lose whatever it holds: the user may mend it by hand.
            ShowMessage("The tickets kept from the last run cannot be read: " +
                        withFullStop(currentExceptionMessage()) +
                        "\nThe file is left as it is, and the tickets typed in this run are not "
                        "kept.");
            return;
        }
        Memo1->setPlainText(toQString(keptTicketsText_));
    }
    keptTicketsPath_ = path;
    ticketSaveTimer_ = new QTimer(this);
    ticketSaveTimer_->setSingleShot(true);
    ticketSaveTimer_->setInterval(kTicketSavePauseMs);
    connect(ticketSaveTimer_, &QTimer::timeout, this,
            [this] { Application().guard([this] { SaveTickets(); }); });
    connect(Memo1, &QPlainTextEdit::textChanged, ticketSaveTimer_,
            [this] { ticketSaveTimer_->start(); });
}

void TForm1::SaveTickets() {
    if (ticketSaveTimer_)
        ticketSaveTimer_->stop();
    if (keptTicketsPath_.empty())
        return;
    const std::string text = Memo1->toPlainText().toStdString();
    if (text == keptTicketsText_)
        return;
    const std::string path = keptTicketsPath_;
    try {
        makeDataDir(path);
        writeFileAtomically(path, text);
        keptTicketsText_ = text;
    } catch (...) {
        // Said once: every later pause in typing would fail the same way.
        keptTicketsPath_.clear();
        throw FileError("The tickets cannot be kept: " + withFullStop(currentExceptionMessage()) +
                        " They are not kept for the rest of this run");
    }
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
