// SPDX-License-Identifier: GPL-3.0-or-later
// The real host's questions: Escape and the close button mean Cancel when there is one, and
// close nothing when there is none; the Export question among them.
#include "modal_support.h"
#include "window_fixture.h"

#include "platform/widgets/qt_host.h"

#include <QMessageBox>
#include <QWindow>

#include <filesystem>

using namespace quorlin;
using namespace quorlin::test;

namespace {

// What the user does to the box: a key or the window manager's close button, which Qt hands
// to the window as a close event, as here.
enum class Way { Escape, CloseButton };

void dismiss(QWidget& box, Way way) {
    if (way == Way::Escape)
        QTest::keyClick(&box, Qt::Key_Escape);
    else
        box.windowHandle()->close();
    QApplication::processEvents();
}

TEST(Questions, EscapeAndTheCloseButtonMeanCancelWhenTheAnswersHoldIt) {
    struct Case {
        std::vector<std::string> answers;
        Way way;
        int expected; // -1: the box stays open, and its second answer is then clicked
    } cases[] = {
        {{"Count and Export", "Export as Shown", "Cancel"}, Way::Escape, 2},
        {{"Count and Export", "Export as Shown", "Cancel"}, Way::CloseButton, 2},
        {{"Cancel", "Go On"}, Way::Escape, 0},
        {{"Cancel", "Go On"}, Way::CloseButton, 0},
        // No Cancel among them: neither way out picks an answer for the user.
        {{"Retry", "Save Elsewhere...", "Discard"}, Way::Escape, -1},
        {{"Retry", "Save Elsewhere...", "Discard"}, Way::CloseButton, -1},
        {{"Keep Mine", "Take Theirs"}, Way::Escape, -1},
    };
    RealDialogsAllowed real;
    QtModalHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.front() + (c.way == Way::Escape ? " / Escape" : " / close"));
        bool stayed = false;
        whenModal([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            dismiss(modal, c.way);
            if (c.expected < 0) {
                stayed = modal.isVisible();
                endModal(modal); // the first answer
                if (modal.isVisible())
                    box->buttons().value(1)->click();
            }
        });
        const int answer = host.choose("quorlin", "A question?", c.answers);
        if (c.expected >= 0) {
            EXPECT_EQ(answer, c.expected);
        } else {
            EXPECT_TRUE(stayed);
            EXPECT_EQ(answer, 0);
        }
    }
}

class ExportQuestion : public WindowTest {};

// With the box's tickets not yet counted, Export asks first; Escape or the close button
// cancels the export: no file dialog, no file.
TEST_F(ExportQuestion, IsCancelledByEscapeAndByTheCloseButton) {
    writeFile("7x35.txt", "1 2 3 4 5 6 7\n");
    auto f = start();
    RealDialogsAllowed real;
    Application().setHost(std::make_shared<QtModalHost>());
    for (const Way way : {Way::Escape, Way::CloseButton}) {
        f->Memo1->setPlainText(way == Way::Escape ? "1 2 3" : "4 5 6");
        std::string asked;
        std::shared_ptr<ModalWatch> after;
        whenModal([&](QWidget& modal) {
            if (auto* box = qobject_cast<QMessageBox*>(&modal))
                asked = box->text().toStdString();
            dismiss(modal, way);
            // Past the question the file dialog would be next: none may open. Long enough to
            // outlast a box that stayed open and was ended for the user.
            after = endModalsFor(10000);
        });
        Application().guard([&] { f->Button_exportClick(); });
        EXPECT_NE(asked.find("Count them and export, export the table as it is shown, or cancel?"),
                  std::string::npos)
            << asked;
        QTest::qWait(200);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->seen, 0) << "something was shown after the question";
        after->stopped = true;
    }
    EXPECT_TRUE(f->history().tickets().empty()) << "nothing was counted";
    Application().setHost(host);
}

} // namespace
