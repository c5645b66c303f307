// The Plot command from the button and the menu, with good and bad inputs.

#include <string>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "window_fixture.h"

namespace quelvane_test {
namespace {

// What the window adds to a failed Plot (the program's own tests hold what
// it reports and stores): the stop box as it is shown, the text as typed.
struct BadInput {
    const char* name;
    std::string length;
    const char* report;
};

class GuiPlotError : public WindowTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(GuiPlotError, ReportsLeavesTheAreaBlankAndTheNextPlotWorks) {
    const BadInput& input = GetParam();
    form->Edit1->setText(QString::fromStdString(input.length));
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, input.report);
    EXPECT_EQ(reports[0].caption, "ui_window_tests");
    EXPECT_EQ(reports[0].icon, QMessageBox::Critical);
    EXPECT_EQ(reports[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(reports[0].format, Qt::PlainText);
    ExpectBlankDrawingArea(Picture());
    EXPECT_TRUE(form->isVisible());

    form->Edit1->setText("4");
    form->Edit2->setText("2");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(reports.size(), 1u);
    ExpectDefaultPlot(Picture());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, GuiPlotError,
    ::testing::Values(
        BadInput{"MarkupStaysText", "<b>4</b>", "'<b>4</b>' is not a valid floating point value."},
        // A pasted NUL is quoted with all that follows it, shown as the
        // replacement character (U+FFFD).
        BadInput{"NulQuotedWhole", std::string("4\0" "5", 3), "'4\xEF\xBF\xBD" "5' is not a valid floating point value."}),
    [](const auto& info) { return std::string(info.param.name); });

using GuiPlot = WindowTest;

TEST_F(GuiPlot, MenuItemPlotsLikeTheButton) {
    form->Edit1->setText("x");
    form->Refresh1->trigger();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, "'x' is not a valid floating point value.");
    ExpectBlankDrawingArea(Picture());

    form->Edit1->setText("4");
    form->Refresh1->trigger();
    EXPECT_EQ(reports.size(), 1u);
    ExpectDefaultPlot(Picture());
}

TEST_F(GuiPlot, FaultWhileDrawingKeepsWhatWasDrawnBeforeIt) {
    // 1e48 x 1e-10 C/m still fits a float; the field it makes does not.
    form->Edit2->setText("1e48");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, "Floating point overflow.");
    const QImage picture = Picture();
    EXPECT_EQ(ColourAt(picture, 330, 195), kBlue);
    EXPECT_EQ(ColourAt(picture, 409, 203), kBlue);
    EXPECT_EQ(ColourAt(picture, 370, 100), kBlack);
}

// The busy pointer shows while a Plot runs and is gone after it, also after
// one that ends in an error.
TEST_F(GuiPlot, BusyPointerOnlyWhileThePlotRuns) {
    std::vector<bool> busyDuringReport;
    onReport = [&](const std::string&) { busyDuringReport.push_back(QApplication::overrideCursor() != nullptr); };
    form->Edit1->setText("abc");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    form->Edit1->setText("4");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(busyDuringReport, std::vector<bool>{false});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(GuiPlot, EachPlotStartsFromABlankArea) {
    const QImage first = Picture();
    form->Edit1->setText("10");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_NE(Picture(), first);
    form->Edit1->setText("4");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(Picture(), first);
}

TEST_F(GuiPlot, PlotLeavesTheReadoutsOfTheLastPress) {
    Click({300, 100});
    const Readouts shown = ShownReadouts();
    form->Edit1->setText("100");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(ShownReadouts(), shown);
    EXPECT_EQ(form->Core().Field().WireLength, 100.0f);
}

} // namespace
} // namespace quelvane_test
