// SPDX-License-Identifier: GPL-3.0-or-later
// A fault while the grid paints: one line on standard error per repaint, the repaint given up,
// and a single stop box at the next user action instead of one per cell from inside the paint.
#include "window_fixture.h"

#include <functional>
#include <ostream>
#include <stdexcept>

using namespace quorlin;
using namespace quorlin::test;

namespace {

struct PaintFaultCase {
    const char* name;
    bool inBeginPaint; // else in every cell
    std::function<void()> fail;
    std::string message; // the text of the stop box, and of the logged line without a stop
};

void PrintTo(const PaintFaultCase& c, std::ostream* os) {
    *os << c.name;
}

const PaintFaultCase kPaintFaults[] = {
    {"CellThrowsAnError", false, [] { throw std::runtime_error("hit count unreadable"); },
     "hit count unreadable"},
    {"CellThrowsSomethingElse", false, [] { throw 42; }, "An unknown error occurred"},
    {"BeginPaintThrowsAnError", true, [] { throw std::runtime_error("no draws to paint"); },
     "no draws to paint"},
};

} // namespace

class PaintFault : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeFile("7x35.txt", "1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n");
        form = start();
        grid = form->StringGrid1;
        drawCell = grid->OnDrawCell;
        beginPaint = grid->OnBeginPaint;
        click = grid->OnClick;
        host->shown.clear();
    }
    void TearDown() override {
        grid->OnDrawCell = drawCell;
        grid->OnBeginPaint = beginPaint;
        grid->OnClick = click;
        // A failure still kept would be shown by the first handler of the next test.
        Application().guard([] {});
        form.reset();
        WindowTest::TearDown();
    }

    std::unique_ptr<TForm1> form;
    TStringGrid* grid = nullptr;
    TDrawCellEvent drawCell;
    TNotifyEvent beginPaint;
    TNotifyEvent click;
};

class PaintFaultCases : public PaintFault, public ::testing::WithParamInterface<PaintFaultCase> {};

TEST_P(PaintFaultCases, IsLoggedPerRepaintAndShownOnceByTheNextClick) {
    const PaintFaultCase& c = GetParam();
    int cellsTried = 0;
    if (c.inBeginPaint) {
        grid->OnBeginPaint = c.fail;
        grid->OnDrawCell = [&](int, int, TGridDrawState) {
            ++cellsTried;
            return CellLook{};
        };
    } else {
        grid->OnDrawCell = [&](int, int, TGridDrawState) {
            ++cellsTried;
            c.fail();
            return CellLook{};
        };
    }
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i)
        grid->viewport()->repaint();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(cellsTried, c.inBeginPaint ? 0 : 3) << "each repaint stops at its first failure";
    const std::string line = "quorlin: painting StringGrid1 failed: " + c.message + "\n";
    EXPECT_EQ(err, line + line + line);
    EXPECT_TRUE(host->shown.empty()) << "no box from inside a paint";

    clickCell(*form, 3, 2);
    EXPECT_EQ(host->messages(Shown::Error), std::vector<std::string>{c.message + "."});
    EXPECT_EQ(host->shown.size(), 1u);
    EXPECT_EQ(grid->Row(), 2) << "the click itself still happens";
}

INSTANTIATE_TEST_SUITE_P(Faults, PaintFaultCases, ::testing::ValuesIn(kPaintFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintFault, ARepaintThatWorksAgainLeavesNothingForTheClickAfterTheBox) {
    grid->OnDrawCell = [](int, int, TGridDrawState) -> CellLook {
        throw std::runtime_error("hit count unreadable");
    };
    testing::internal::CaptureStderr();
    grid->viewport()->repaint();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(host->shown.empty());
    grid->OnDrawCell = drawCell;
    clickCell(*form, 3, 1);
    EXPECT_EQ(host->shown.size(), 1u);
    clickCell(*form, 4, 2);
    EXPECT_EQ(host->messages(Shown::Error), std::vector<std::string>{"hit count unreadable."});
    EXPECT_EQ(host->shown.size(), 1u);
}

TEST_F(PaintFault, TheToolkitsOwnTimersLeaveAKeptFailureForTheNextClick) {
    grid->OnDrawCell = [](int, int, TGridDrawState) -> CellLook {
        throw std::runtime_error("hit count unreadable");
    };
    testing::internal::CaptureStderr();
    grid->viewport()->repaint();
    testing::internal::GetCapturedStderr();
    grid->OnDrawCell = drawCell;
    // A window watches its frame on a timer for a while after it is shown: let it run.
    QTest::qWait(300);
    EXPECT_TRUE(host->shown.empty());
    clickCell(*form, 3, 1);
    EXPECT_EQ(host->messages(Shown::Error), std::vector<std::string>{"hit count unreadable."});
}

TEST_F(PaintFault, SomethingOtherThanAnExceptionFromAHandlerGetsOneStopBox) {
    grid->OnClick = [] { throw 42; };
    clickCell(*form, 3, 1);
    EXPECT_EQ(host->messages(Shown::Error), std::vector<std::string>{"An unknown error occurred."});
    EXPECT_EQ(host->shown.size(), 1u);
}
