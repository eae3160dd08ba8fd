// SPDX-License-Identifier: GPL-3.0-or-later
// Where the file dialogs open and what Export proposes: never the kernel's folders nor the
// program's, the folder last saved in, else the documents.
#include "modal_support.h"
#include "window_fixture.h"

#include "platform/widgets/qt_host.h"
#include "window/stats_window.h"

#include <QFileDialog>

#include <filesystem>

using namespace quorlin;
using namespace quorlin::test;

namespace {

class FileDialogs : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeFile("7x35.txt", "1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n");
    }
    // Exports through the dialog, which answers `to`; what the dialog was asked.
    FileDialogRequest exportTo(TForm1& f, const std::optional<std::string>& to) {
        host->saveAnswers.push_back(to);
        Application().guard([&] { f.Button_exportClick(); });
        for (auto s = host->shown.rbegin(); s != host->shown.rend(); ++s)
            if (s->kind == Shown::Save)
                return s->request;
        ADD_FAILURE() << "no save dialog";
        return {};
    }
};

// An export that failed in /proc leaves the next dialog where the user last saved, and one
// into the program's folder does not bring the dialog there either.
TEST_F(FileDialogs, ExportOpensWhereTheUserLastSavedElseInTheirDocuments) {
    auto f = start();
    std::filesystem::create_directories(path("out"));
    struct Step {
        std::optional<std::string> answer;
        std::string startsIn; // where the dialog of this step opens
        bool written;
    } steps[] = {
        {"/proc/quorlin-export.csv", env->documents, false},
        {path("out/first.csv"), env->documents, true},
        {"/proc/quorlin-export.csv", path("out") + "/", false},
        {std::nullopt, path("out") + "/", false},
        {path("in-the-program-folder.csv"), path("out") + "/", true},
        {std::nullopt, env->documents, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.answer.value_or("cancelled"));
        const size_t errors = host->messages(Shown::Error).size();
        const FileDialogRequest asked = exportTo(*f, s.answer);
        EXPECT_EQ(asked.initialDir, s.startsIn);
        EXPECT_EQ(asked.fileName, "7x35.csv");
        if (s.answer) {
            EXPECT_EQ(std::filesystem::exists(*s.answer), s.written);
        }
        EXPECT_EQ(host->messages(Shown::Error).size(), errors + (s.answer && !s.written ? 1 : 0));
    }
    // The hit counts alone are named for what they are.
    f->CheckBox_All->setChecked(false);
    EXPECT_EQ(exportTo(*f, std::nullopt).fileName, "7x35-hits.csv");
}

// The statistics window's Export and the Open dialog follow the same rule.
TEST_F(FileDialogs, EveryDialogOpensInTheFolderLastSavedIn) {
    auto f = start();
    std::filesystem::create_directories(path("out"));
    exportTo(*f, path("out/draws.csv"));
    Application().guard([&] { f->Button_StatisticsClick(); });
    QApplication::processEvents();
    auto* w = f->findChild<StatsWindow*>("StatsWindow");
    ASSERT_NE(w, nullptr);
    host->saveAnswers.push_back(std::nullopt);
    QTest::mouseClick(w->findChild<QAbstractButton*>("numbersExport"), Qt::LeftButton);
    EXPECT_EQ(host->shown.back().request.initialDir, path("out") + "/");
    EXPECT_EQ(host->shown.back().request.fileName, "numbers.csv");
    host->openAnswers.push_back(std::nullopt);
    Application().guard([&] { f->Button_OpenClick(); });
    EXPECT_EQ(host->shown.back().request.initialDir, path("out") + "/");
}

// The real dialog opens in a folder of the program's choice even when asked for /proc, so it
// never lists the kernel's files.
TEST_F(FileDialogs, TheRealDialogNeverOpensInTheKernelsFolders) {
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString(dir.string()));
    RealDialogsAllowed allowed;
    QtModalHost real;
    struct Case {
        FileDialogRequest request;
        bool save;
    } cases[] = {
        {{"*.csv|*.csv", "/proc/quorlin-export.csv", "/proc/", "csv", true}, true},
        {{"*.txt|*.txt", "kmsg", "/proc/", "", false}, false},
        {{"*.txt|*.txt", "/dev/fd/0", "", "", false}, false},
        {{"*.txt|*.txt", "", "/sys/kernel/", "", false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.initialDir + " " + c.request.fileName);
        QString opened;
        whenModal([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            opened = dialog->directory().absolutePath();
            dialog->reject();
        });
        const std::optional<std::string> chosen =
            c.save ? real.saveFile(c.request) : real.openFile(c.request);
        EXPECT_FALSE(chosen);
        EXPECT_EQ(opened.toStdString(), dir.string());
    }
    qputenv("HOME", home);
}

} // namespace
