// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "draws/game.h"
#include "platform/widgets/application.h"
#include "support/temp_dir.h"
#include "window/main.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorlin {
class StatsWindow;
}

namespace quorlin::test {

// Histories the tests share, newest first: grid row 1 is the newest draw.
// Five draws of 7 of 35; the newest two share 5, 12 and 34.
inline const std::string kFiveDraws = "5 12 17 23 30 31 34\n"   // row 1, draw 5
                                      "1 5 9 12 20 21 34\n"     // row 2, draw 4
                                      "1 2 3 4 6 7 8\n"         // row 3, draw 3
                                      "2 4 6 8 10 11 13\n"      // row 4, draw 2
                                      "14 15 16 18 19 22 24\n"; // row 5, draw 1
// The newest three of them, numbered anew: row 1 is draw 3.
inline const std::string kThreeDraws = "5 12 17 23 30 31 34\n" // row 1, draw 3
                                       "1 5 9 12 20 21 34\n"   // row 2, draw 2
                                       "1 2 3 4 6 7 8\n";      // row 3, draw 1
// A history of one draw, for the window to start on when the test is about something else.
inline const std::string kOneDraw = "1 2 3 4 5 6 7\n";
// A long history: that draw n times.
std::string manyDraws(int n);

// The object of that type and name among the parent's descendants; a test fails when there is
// none. By dynamic_cast: Quorlin's own classes declare no meta-object, so a qobject_cast, as
// QObject::findChild makes, could not tell them apart.
template <typename T> T* named(const QObject& parent, const std::string& name) {
    for (QObject* o : parent.findChildren<QObject*>(QString::fromStdString(name)))
        if (auto* found = dynamic_cast<T*>(o))
            return found;
    ADD_FAILURE() << "nothing named " << name;
    return nullptr;
}

// What a model or the grid shows, as text.
std::vector<std::string> headers(const QAbstractItemModel& model);
std::vector<std::string> row(const QAbstractItemModel& model, int r);
std::vector<std::string> column(const QAbstractItemModel& model, int c);
std::vector<std::string> row(const TForm1& form, int r);
// A label's text; empty when there is no label.
std::string text(const QLabel* label);

// The command line's program, built beside the window's.
std::string cliPath();

// Background work started and ended, told by BackgroundJob's hook while one of these lives.
// A test waits for every run to be over, its end brought to the interface thread, rather than
// for a while: after that nothing more can arrive from it.
class BackgroundRuns {
public:
    BackgroundRuns();
    ~BackgroundRuns();
    BackgroundRuns(const BackgroundRuns&) = delete;
    BackgroundRuns& operator=(const BackgroundRuns&) = delete;

    // Whether every run started has ended within the time; a run whose job went before its
    // end never ends here.
    bool waitUntilIdle(int timeoutMs = 60000);
    int started() const { return started_; }
    int ended() const { return ended_; }

private:
    int started_ = 0;
    int ended_ = 0;
};

struct Shown {
    enum Kind { Message, Error, Open, Save, Question, Dialog, Choice } kind;
    std::string caption;
    std::string text; // the message or question, the preset file name or title of a dialog
    FileDialogRequest request;
    std::string details; // a message's unfolding part
};

// Answers every modal for the user from a script and records what was shown. A modal with no
// scripted answer fails the test at once and is cancelled, so nothing ever waits for a person.
class ScriptedHost : public ModalHost {
public:
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::deque<bool> confirmAnswers;
    // The index of the answer picked in each choose().
    std::deque<int> chooseAnswers;
    // Each plays the user on the dialog's controls and returns its result code.
    std::deque<std::function<int(QDialog&)>> dialogAnswers;
    std::vector<Shown> shown;

    void showMessage(const std::string& caption, const std::string& text) override {
        shown.push_back({Shown::Message, caption, text, {}, {}});
    }
    void showMessageWithDetails(const std::string& caption, const std::string& text,
                                const std::string& details) override {
        shown.push_back({Shown::Message, caption, text, FileDialogRequest{}, details});
    }
    void showError(const std::string& caption, const std::string& text) override {
        shown.push_back({Shown::Error, caption, text, {}, {}});
    }
    std::optional<std::string> openFile(const FileDialogRequest& r) override {
        shown.push_back({Shown::Open, "", r.fileName, r, {}});
        return answer(openAnswers, "open dialog");
    }
    std::optional<std::string> saveFile(const FileDialogRequest& r) override {
        shown.push_back({Shown::Save, "", r.fileName, r, {}});
        return answer(saveAnswers, "save dialog");
    }
    bool confirm(const std::string& caption, const std::string& text) override {
        shown.push_back({Shown::Question, caption, text, {}, {}});
        if (confirmAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        const bool yes = confirmAnswers.front();
        confirmAnswers.pop_front();
        return yes;
    }
    int choose(const std::string& caption, const std::string& text,
               const std::vector<std::string>& answers) override {
        shown.push_back({Shown::Choice, caption, text, {}, {}});
        if (chooseAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return -1;
        }
        const int picked = chooseAnswers.front();
        chooseAnswers.pop_front();
        EXPECT_LT(picked, static_cast<int>(answers.size())) << text;
        return picked;
    }
    int runDialog(QDialog& dialog) override {
        shown.push_back({Shown::Dialog, "", dialog.windowTitle().toStdString(), {}, {}});
        if (dialogAnswers.empty()) {
            ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
            return QDialog::Rejected;
        }
        auto play = std::move(dialogAnswers.front());
        dialogAnswers.pop_front();
        return play(dialog);
    }
    std::vector<std::string> messages(Shown::Kind kind) const {
        std::vector<std::string> out;
        for (const auto& s : shown)
            if (s.kind == kind)
                out.push_back(s.text);
        return out;
    }

private:
    static std::optional<std::string> answer(std::deque<std::optional<std::string>>& q,
                                             const char* what) {
        if (q.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return std::nullopt;
        }
        auto a = q.front();
        q.pop_front();
        return a;
    }
};

class FakeEnvironment : public Environment {
public:
    TSize screen{1024, 768};
    std::vector<std::string> args; // args[0] is the executable's path
    std::string data;              // the user's data folder, with its separator
    size_t countMemory = kMemoryCap;
    std::string documents;             // the user's documents folder, with its separator
    StopControl::Clock timeBoundClock; // none: the steady clock
    TSize screenSize() const override { return screen; }
    std::vector<std::string> params() const override { return args; }
    std::string dataDir() const override { return data; }
    std::string documentsDir() const override { return documents; }
    size_t memoryForCounts() const override { return countMemory; }
    StopControl::Clock clock() const override {
        return timeBoundClock ? timeBoundClock : Environment::clock();
    }
};

// A temporary folder the program "lives in", a scripted host and a 1024 x 768 screen.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return (dir / name).string(); }
    // A file in the user's data folder, which the fixture does not make.
    std::string dataPath(const std::string& name) const { return env->data + name; }
    void writeFile(const std::string& name, const std::string& bytes) const;
    std::string readFile(const std::string& path) const;
    // Builds the window as the program does and shows it offscreen.
    std::unique_ptr<TForm1> start(const std::vector<std::string>& arguments = {});
    void clickCell(TForm1& form, int col, int row);
    QImage grabGrid(TForm1& form);
    QColor pixel(TForm1& form, const QImage& image, int col, int row, int dx = 0, int dy = 0);
    // A pixel of the cell's text, if any: the first one that differs from the background.
    std::optional<QColor> textColour(TForm1& form, const QImage& image, int col, int row);
    // Sets the game's lists as a user would and runs their change.
    static void pickGame(TForm1& form, const Game& game);
    // The shipped 6-of-49 history, copied beside the program and loaded by picking the game.
    void loadShipped6of49(TForm1& form);
    // Opens the statistics window by its button and gives it, shown.
    static StatsWindow& openStatistics(TForm1& form);
    // Puts the statistics window's tab with that name on show.
    static void showTab(StatsWindow& window, const std::string& tab);

    TempDir folder;
    const std::filesystem::path dir = folder.path();
    std::shared_ptr<ScriptedHost> host;
    std::shared_ptr<FakeEnvironment> env;
    BackgroundRuns background;
};

// Every data row shows its draw, numbered down to 1, and nothing else is left in the grid.
void expectGridAgreesWithDraws(const TForm1& form);

// Glyph edges are blended with the background; their darkest pixel is close to the pen.
::testing::AssertionResult near(const std::optional<QColor>& actual, const QColor& expected);

} // namespace quorlin::test
