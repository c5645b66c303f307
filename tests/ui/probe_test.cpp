// Presses in the drawing area and the five readouts they give.

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include "window_fixture.h"

namespace quelvane_test {
namespace {

// Sends mouse events to the drawing area of a fresh window and compares the five readout labels
// with rows of kDefaultWireProbeRows, looked up by name or run one by one as parameters. Most
// tests start with a press that gives known readouts, so a later event can be judged by whether it
// replaces them. Errors are caught by the fixture in `reports`, which the tests check along with
// the labels. Events sent straight to the area test its own handling, and those sent to the window
// also go through Qt's choice of receiver.
const ProbeRow& RowNamed(std::string_view name) {
    for (const ProbeRow& row : kDefaultWireProbeRows)
        if (row.name == name)
            return row;
    // GoogleTest turns this into a failure of the test that asked, so a renamed row cannot pass
    // unnoticed.
    throw std::invalid_argument(std::string(name));
}

Readouts ReadoutsNamed(std::string_view name) { return ReadoutsOf(RowNamed(name)); }

class GuiProbe : public WindowTest, public ::testing::WithParamInterface<ProbeRow> {
protected:
    // Blank readouts, so that only a press that probes can fill them.
    void ClearReadouts() {
        for (QLabel* readout : {form->Label9, form->Label10, form->Label5, form->Label6, form->Label20})
            readout->clear();
    }
};

// Each of the three buttons probes, whatever keys are held with it.
TEST_P(GuiProbe, PressWithAnyMainButtonShowsPositionAndField) {
    const ProbeRow& row = GetParam();
    const std::pair<Qt::MouseButton, Qt::KeyboardModifiers> presses[] = {
        {Qt::LeftButton, Qt::NoModifier}, {Qt::RightButton, Qt::ShiftModifier},
        {Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier}};
    for (const auto& [button, modifiers] : presses) {
        SCOPED_TRACE(::testing::Message() << "button " << button);
        // All three presses expect the same row, so text left by the left button would otherwise
        // let the other two pass.
        ClearReadouts();
        Click({row.X, row.Y}, button, modifiers);
        EXPECT_EQ(ShownReadouts(), ReadoutsOf(row));
    }
    EXPECT_TRUE(reports.empty());
}

// Makes one test per row, named after it, so row names must be unique and fit in a test name.
INSTANTIATE_TEST_SUITE_P(DefaultWire, GuiProbe, ::testing::ValuesIn(kDefaultWireProbeRows), ProbeRowName);

using GuiProbeEvents = WindowTest;

// The two events use different points, so the AboveCentre values can come only from the
// double-click event.
TEST_F(GuiProbeEvents, SecondPressOfADoubleClickProbesToo) {
    Click({300, 100});
    // Qt turns a second press in quick succession into a double-click event.
    SendMouse(QEvent::MouseButtonDblClick, {200, 180}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(ShownReadouts(), ReadoutsNamed("AboveCentre"));
}

TEST_F(GuiProbeEvents, ExtraButtonsDoNotProbe) {
    const Readouts before = ShownReadouts();
    // Shows whether the core took a new point even where the labels did not change.
    const float pointXBefore = form->Core().Field().PointX;
    for (Qt::MouseButton button : {Qt::BackButton, Qt::ForwardButton, Qt::ExtraButton4}) {
        QTest::mousePress(form->Shape1, button, Qt::NoModifier, QPoint(300, 100));
        QTest::mouseRelease(form->Shape1, button, Qt::NoModifier, QPoint(300, 100));
        SendMouse(QEvent::MouseButtonDblClick, {300, 100}, button, button);
    }
    EXPECT_EQ(ShownReadouts(), before);
    EXPECT_EQ(form->Core().Field().PointX, pointXBefore);
    EXPECT_TRUE(reports.empty());
}

// Presses that reach the area at any point, as they do while it holds the
// mouse: only those on a pixel of its 400 x 400 square probe.
TEST_F(GuiProbeEvents, OnlyPressesOnTheSquareProbe) {
    struct Spot {
        QPointF point;
        const char* probedRow;  // nullptr: the readouts stay as they were
    };
    // A fraction belongs to the pixel it lies in, found by rounding down: -0.25 is in column -1
    // and misses, though truncation would give 0, while 399.75 is in column 399 and probes, though
    // rounding would give 400.
    const Spot spots[] = {
        {{-1, 100}, nullptr},      {{-0.25, 100}, nullptr}, {{400, 100}, nullptr},
        {{100, -0.5}, nullptr},    {{100, 400}, nullptr},   {{-160, 300}, nullptr},
        {{2000, -3000}, nullptr},  {{0, 0}, "TopLeftCorner"}, {{399.75, 399.5}, "BottomRightCorner"},
    };
    const ProbeRow& start = RowNamed("UpperRight");
    for (const Spot& spot : spots) {
        SCOPED_TRACE(::testing::Message() << spot.point.x() << "," << spot.point.y());
        // Puts the UpperRight readouts back before each spot, so a press that must not probe has
        // known text to leave alone.
        Click({start.X, start.Y});
        // Built by hand because SendMouse takes whole pixels and would lose the fractions. Left is
        // listed as held too, as when a second button goes down during a drag.
        QMouseEvent press(QEvent::MouseButtonPress, spot.point, form->Shape1->mapToGlobal(spot.point),
                          Qt::RightButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(form->Shape1, &press);
        EXPECT_EQ(ShownReadouts(), ReadoutsOf(spot.probedRow ? RowNamed(spot.probedRow) : start));
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(GuiProbeEvents, SecondButtonPressedOutsideTheAreaWhileItHoldsTheMouseDoesNotProbe) {
    QWindow* window = form->windowHandle();
    const ProbeRow& row = RowNamed("UpperRight");
    // Goes through the window so that Qt itself makes the area the holder of the mouse; the point
    // is therefore turned from area to window coordinates.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, form->Shape1->mapTo(form.get(), QPoint(row.X, row.Y)));
    ASSERT_EQ(ShownReadouts(), ReadoutsOf(row));
    // Over the outputs box, left of the area; the press still goes to the area.
    const QPoint outside(20, 300);
    QTest::mousePress(window, Qt::MiddleButton, Qt::NoModifier, outside);
    QTest::mouseRelease(window, Qt::MiddleButton, Qt::NoModifier, outside);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_EQ(ShownReadouts(), ReadoutsOf(row));
    EXPECT_TRUE(reports.empty());
}

TEST_F(GuiProbeEvents, RightClickProbesAndThenOpensTheMenuAtThePointer) {
    const QPoint inWindow = form->Shape1->mapTo(form.get(), QPoint(300, 100));
    // Qt makes its context menu event from a press that comes through the window; a mouse event
    // sent straight to the area, as Click does, brings none.
    QTest::mousePress(form->windowHandle(), Qt::RightButton, {}, inWindow);
    EXPECT_EQ(ShownReadouts(), ReadoutsNamed("UpperRight"));
    EXPECT_TRUE(form->PopupMenu1->isVisible());
    EXPECT_EQ(form->PopupMenu1->pos(), form->mapToGlobal(inWindow));
    form->PopupMenu1->hide();
}

TEST_F(GuiProbeEvents, PressUsesTheLastPlottedWireNotTheTypedOne) {
    // Typed but never plotted, so the expected row is still that of the default wire of length 4.
    form->Edit1->setText("100");
    Click({300, 100});
    EXPECT_EQ(ShownReadouts(), ReadoutsNamed("UpperRight"));
}

TEST_F(GuiProbeEvents, LongReadoutGrowsToTheRightOfItsPlace) {
    Click({200, 200});
    EXPECT_EQ(form->Label5->x(), 56);
    EXPECT_GT(form->Label5->width(), 27);
    // Measured in the label's own font, so the check holds whichever font the machine supplies.
    EXPECT_EQ(form->Label5->width(), form->Label5->fontMetrics().horizontalAdvance("-6.8220213E12"));
    Click({300, 100});
    // A short value brings the width back, so one long readout does not leave the label wide.
    EXPECT_EQ(form->Label5->width(), 27);
}

TEST_F(GuiProbeEvents, PressOnAnIntegrationSampleReportsAndKeepsTheReadouts) {
    Click({300, 100});
    const Readouts before = ShownReadouts();
    // The origin is at (200, 200) with 20 pixels to the metre, so these are x = -2, 2 and -1 on
    // the wire: both ends, and a quarter of its length in.
    for (const QPoint point : {QPoint(160, 200), QPoint(240, 200), QPoint(180, 200)})
        Click(point);
    ASSERT_EQ(reports.size(), 3u);
    for (const ShownReport& report : reports)
        EXPECT_EQ(report.text, "Invalid floating point operation.");
    EXPECT_EQ(ShownReadouts(), before);
    // The next press works as usual.
    Click({200, 180});
    EXPECT_EQ(ShownReadouts(), ReadoutsNamed("AboveCentre"));
}

// Sets an environment variable for the length of a test.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // Copied before setenv runs, as that call may change the storage getenv points to.
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, perhaps over a newer value.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Holds only the pointer, so the name must outlive the object; a string literal does.
    const char* name_;
    // Empty means the variable was not set, which differs from set to "": the first is unset
    // again, the second written back.
    std::optional<std::string> old_;
};

TEST_F(GuiProbeEvents, ReadoutsFollowALocaleChangeWhileRunning) {
    {
        ScopedEnvironment numeric("LC_ALL", "de_DE.UTF-8");
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(form.get(), &change);
        Click({300, 100});
        // The UpperRight point with decimal commas: x is (300 - 200) / 20 = 5 and y is (200 - 100)
        // / 20 = 5.
        EXPECT_EQ(ShownReadouts(), (Readouts{"5,000", "5,000", "0,099", "0,108", "0,147"}));
    }
    // Sent after the block has ended, when LC_ALL already has its old value again; inside the
    // block the window would still find the German locale.
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(form.get(), &change);
    Click({200, 180});
    EXPECT_EQ(ShownReadouts(), ReadoutsNamed("AboveCentre"));
}

} // namespace
} // namespace quelvane_test
