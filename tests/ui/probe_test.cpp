// Presses in the drawing area and the five readouts they give.

#include <cstdlib>
#include <optional>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include "window_fixture.h"

namespace quelvane_test {
namespace {

struct Press {
    const char* name;
    QPoint point;  // relative to the drawing area
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    Readouts readouts;  // x, y, Ex, Ey, E
};

class GuiProbe : public WindowTest, public ::testing::WithParamInterface<Press> {};

TEST_P(GuiProbe, PressShowsPositionAndField) {
    const Press& press = GetParam();
    Click(press.point, press.button, press.modifiers);
    EXPECT_EQ(ShownReadouts(), press.readouts);
    EXPECT_TRUE(reports.empty());
}

INSTANTIATE_TEST_SUITE_P(
    DefaultWire, GuiProbe,
    ::testing::Values(
        Press{"AboveCentre", {200, 180}, Qt::LeftButton, {}, {"0.000", "1.000", "0.000", "3.220", "3.220"}},
        Press{"BelowCentreRight", {200, 220}, Qt::RightButton, {}, {"0.000", "-1.000", "0.000", "-3.220", "3.220"}},
        Press{"UpperRightMiddle", {300, 100}, Qt::MiddleButton, {}, {"5.000", "5.000", "0.099", "0.108", "0.147"}},
        Press{"LowerLeft", {100, 300}, Qt::LeftButton, {}, {"-5.000", "-5.000", "-0.099", "-0.108", "0.147"}},
        Press{"BesideWireEnd", {240, 180}, Qt::LeftButton, Qt::ShiftModifier, {"2.000", "1.000", "1.363", "1.746", "2.215"}},
        Press{"OnTheAxis", {300, 200}, Qt::LeftButton, Qt::ControlModifier, {"5.000", "0.000", "0.343", "0.000", "0.343"}},
        Press{"TopLeftCorner", {0, 0}, Qt::RightButton, {}, {"-10.000", "10.000", "-0.025", "0.026", "0.036"}},
        Press{"BottomRightCorner", {399, 399}, Qt::LeftButton, {}, {"9.950", "-9.950", "0.026", "-0.026", "0.037"}},
        Press{"MiddleOfTheWire", {200, 200}, Qt::LeftButton, {}, {"0.000", "0.000", "-6.8220213E12", "0.000", "6.8220213E12"}}),
    [](const auto& info) { return std::string(info.param.name); });

using GuiProbeEvents = WindowTest;

TEST_F(GuiProbeEvents, SecondPressOfADoubleClickProbesToo) {
    Click({300, 100});
    // Qt turns a second press in quick succession into a double-click event.
    SendMouse(QEvent::MouseButtonDblClick, {200, 180}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(ShownReadouts(), (Readouts{"0.000", "1.000", "0.000", "3.220", "3.220"}));
}

TEST_F(GuiProbeEvents, RightClickProbesAndThenOpensTheMenuAtThePointer) {
    const QPoint inWindow = form->Shape1->mapTo(form.get(), QPoint(300, 100));
    QTest::mousePress(form->windowHandle(), Qt::RightButton, {}, inWindow);
    EXPECT_EQ(ShownReadouts(), (Readouts{"5.000", "5.000", "0.099", "0.108", "0.147"}));
    EXPECT_TRUE(form->PopupMenu1->isVisible());
    EXPECT_EQ(form->PopupMenu1->pos(), form->mapToGlobal(inWindow));
    form->PopupMenu1->hide();
}

TEST_F(GuiProbeEvents, PressUsesTheLastPlottedWireNotTheTypedOne) {
    form->Edit1->setText("100");
    Click({300, 100});
    EXPECT_EQ(ShownReadouts(), (Readouts{"5.000", "5.000", "0.099", "0.108", "0.147"}));
}

TEST_F(GuiProbeEvents, LongReadoutGrowsToTheRightOfItsPlace) {
    Click({200, 200});
    EXPECT_EQ(form->Label5->x(), 56);
    EXPECT_GT(form->Label5->width(), 27);
    EXPECT_EQ(form->Label5->width(), form->Label5->fontMetrics().horizontalAdvance("-6.8220213E12"));
    Click({300, 100});
    EXPECT_EQ(form->Label5->width(), 27);
}

TEST_F(GuiProbeEvents, PressOnAnIntegrationSampleReportsAndKeepsTheReadouts) {
    Click({300, 100});
    const Readouts before = ShownReadouts();
    for (const QPoint point : {QPoint(160, 200), QPoint(240, 200), QPoint(180, 200)})
        Click(point);
    ASSERT_EQ(reports.size(), 3u);
    for (const ShownReport& report : reports)
        EXPECT_EQ(report.text, "Invalid floating point operation.");
    EXPECT_EQ(ShownReadouts(), before);
    // The next press works as usual.
    Click({200, 180});
    EXPECT_EQ(ShownReadouts(), (Readouts{"0.000", "1.000", "0.000", "3.220", "3.220"}));
}

// Sets an environment variable for the length of a test.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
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
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(GuiProbeEvents, ReadoutsFollowALocaleChangeWhileRunning) {
    {
        ScopedEnvironment numeric("LC_ALL", "de_DE.UTF-8");
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(form.get(), &change);
        Click({300, 100});
        EXPECT_EQ(ShownReadouts(), (Readouts{"5,000", "5,000", "0,099", "0,108", "0,147"}));
    }
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(form.get(), &change);
    Click({200, 180});
    EXPECT_EQ(ShownReadouts(), (Readouts{"0.000", "1.000", "0.000", "3.220", "3.220"}));
}

} // namespace
} // namespace quelvane_test
