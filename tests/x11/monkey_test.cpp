// SPDX-License-Identifier: GPL-3.0-or-later
// Random use of the real window from fixed seeds: clicks anywhere, the wheel, typing tickets and
// junk, pastes from an empty and a full clipboard, undo, the game lists, Open and Export with
// their dialogs dismissed, Esc and the shortcuts. Passes when the program is alive at the end and
// the grid still agrees with the loaded draws; the sanitizer build reports anything else.
#include "platform/widgets/headless_host.h"
#include "window/window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWheelEvent>

#include <random>

using namespace quorlin;
using namespace quorlin::test;

namespace {

class Monkey : public WindowTest, public ::testing::WithParamInterface<unsigned> {};

std::string junk(std::mt19937& rng) {
    static const std::vector<std::string> pieces = {"5",          "12",
                                                    " ",          ",",
                                                    ";",          "\n",
                                                    "x",          "300",
                                                    "2147483648", "\t",
                                                    "-",          "07",
                                                    "\xC3\xA9",   "\xE2\x84\x96",
                                                    "  ",         "49",
                                                    "1",          "99999999999999999999",
                                                    "\n\n",       "35"};
    std::string out;
    const int n = std::uniform_int_distribution<int>(1, 8)(rng);
    for (int i = 0; i < n; ++i)
        out += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(rng)];
    return out;
}

// Types text as keys: ASCII through the key map, line ends as Return, the rest as key text.
void type(QWidget* w, const std::string& text) {
    const QString s = QString::fromStdString(text);
    for (QChar c : s) {
        if (c == '\n')
            QTest::keyClick(w, Qt::Key_Return);
        else if (c == '\t')
            QTest::keyClick(w, Qt::Key_Tab);
        else if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

TEST_P(Monkey, RandomUseLeavesTheWindowAliveAndTheGridInStepWithTheDraws) {
    auto dismissing = std::make_shared<HeadlessHost>(false);
    Application().setHost(dismissing);
    std::string history;
    for (int i = 0; i < 300; ++i)
        history += std::to_string(i % 35 + 1) + " " + std::to_string((i * 7) % 35 + 1) +
                   " 3 4 5 6 " + std::to_string(i % 3 ? 7 : 300) + "\n";
    writeFile("7x35.txt", history);
    writeFile("6x35.txt", "1 2 3 4 5 6\n7 8 9 10 11 12\n");
    writeFile("5x42.txt", "1 2 3 4 5\n");

    auto f = start();
    f->activateWindow();
    QApplication::processEvents();
    std::mt19937 rng(GetParam());
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    QClipboard* clipboard = QGuiApplication::clipboard();
    constexpr int kEvents = 1500;
    for (int e = 0; e < kEvents; ++e) {
        switch (pick(14)) {
        case 0:
        case 1: { // a click anywhere on the form, any button
            const QPoint p(pick(std::max(f->width(), 1)), pick(std::max(f->height(), 1)));
            QWidget* target = f->childAt(p);
            if (!target)
                target = f.get();
            // A click on a list would open its popup, which waits for a click of its own.
            if (qobject_cast<QComboBox*>(target) || qobject_cast<QComboBox*>(target->parent()))
                break;
            const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                               Qt::MiddleButton};
            QTest::mouseClick(target, buttons[pick(4)], Qt::NoModifier,
                              target->mapFrom(f.get(), p));
            break;
        }
        case 2: { // the wheel over the grid
            QWidget* vp = f->StringGrid1->viewport();
            const QPointF at(pick(vp->width() + 1), pick(vp->height() + 1));
            QWheelEvent wheel(at, vp->mapToGlobal(at), QPoint(), QPoint(0, (pick(7) - 3) * 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(vp, &wheel);
            break;
        }
        case 3: // tickets
            f->Memo1->setFocus();
            type(f->Memo1,
                 std::to_string(pick(35) + 1) + " " + std::to_string(pick(35) + 1) + "\n");
            break;
        case 4:
            f->Memo1->setFocus();
            type(f->Memo1, junk(rng));
            break;
        case 5: { // pastes, from an empty or a full clipboard
            if (pick(2)) {
                clipboard->clear(QClipboard::Clipboard);
                if (clipboard->supportsSelection())
                    clipboard->clear(QClipboard::Selection);
            } else {
                clipboard->setText(QString::fromStdString(junk(rng)));
            }
            QApplication::processEvents();
            const int how = pick(3);
            if (how == 0)
                QTest::keyClick(f->Memo1, Qt::Key_V, Qt::ControlModifier);
            else if (how == 1)
                QTest::keyClick(f->Memo1, Qt::Key_Insert, Qt::ShiftModifier);
            else
                QTest::mouseClick(f->Memo1->viewport(), Qt::MiddleButton, Qt::NoModifier,
                                  QPoint(pick(100) + 1, pick(100) + 1));
            break;
        }
        case 6:
            QTest::keyClick(f->Memo1, Qt::Key_Z,
                            pick(4) ? Qt::ControlModifier
                                    : Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case 7: { // the game lists, as the keyboard changes them
            TComboBox* list = pick(2) ? f->ComboBox_BALLS : f->ComboBox_FROM;
            QTest::keyClick(list, pick(2) ? Qt::Key_Down : Qt::Key_Up);
            break;
        }
        case 8: { // keys in the grid
            const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up,  Qt::Key_PageDown, Qt::Key_PageUp,
                                    Qt::Key_Home, Qt::Key_End, Qt::Key_Left,     Qt::Key_Right};
            QTest::keyClick(f->StringGrid1, keys[pick(8)],
                            pick(4) ? Qt::NoModifier : Qt::ControlModifier);
            break;
        }
        case 9: { // the shortcuts and Esc, wherever the focus is
            QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : f.get();
            const int which = pick(6);
            if (which == 0)
                QTest::keyClick(at, Qt::Key_O, Qt::ControlModifier);
            else if (which == 1)
                QTest::keyClick(at, Qt::Key_S, Qt::ControlModifier);
            else if (which == 2)
                QTest::keyClick(f->Memo1, Qt::Key_Return, Qt::ControlModifier);
            else if (which == 3)
                QTest::keyClick(f->StringGrid1, Qt::Key_C, Qt::ControlModifier);
            else if (which == 4)
                QTest::keyClick(at, Qt::Key_Escape);
            else
                QTest::keyClick(at, Qt::Key_Tab);
            break;
        }
        case 10: { // a click on a visible data cell
            int col = 0;
            int row = 0;
            QWidget* vp = f->StringGrid1->viewport();
            const QPoint p(pick(vp->width() + 1), pick(vp->height() + 1));
            if (f->StringGrid1->MouseToCell(p.x(), p.y(), col, row))
                QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, p);
            break;
        }
        case 11:
            QTest::mouseClick(f->Button_Activate, Qt::LeftButton);
            break;
        case 12:
            QTest::mouseClick(pick(2) ? f->Button_Open : f->Button_export, Qt::LeftButton);
            break;
        case 13:
            QTest::mouseClick(f->CheckBox_All, Qt::LeftButton);
            break;
        }
        QApplication::processEvents();
        if (::testing::Test::HasFatalFailure())
            return;
    }
    if (f->WindowState() == TWindowState::wsMaximized)
        f->ShowWindow(SW_SHOWNORMAL);
    QApplication::processEvents();
    EXPECT_TRUE(f->isVisible());
    expectGridAgreesWithDraws(*f);
    // The hits column covers every draw once the tickets are counted.
    Application().guard([&] { f->Button_ActivateClick(); });
    EXPECT_EQ(f->history().hits().draws(), f->Draws().size());
    RecordProperty("events", kEvents);
    RecordProperty("boxes", dismissing->boxes);
    RecordProperty("dialogs", dismissing->dialogs);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Values(1u, 2u, 3u),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

} // namespace
