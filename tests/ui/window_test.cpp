// The window as it comes up: contents, layout, fonts, focus, menu.

#include <optional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/window_layout.h"
#include "ui/core_text.h"
#include "ui/layout_listing.h"
#include "ui/program_icon.h"
#include "window_fixture.h"

namespace quelvane_test {
namespace {

using GuiStartUp = WindowTest;

// The form's constructor has already run a first Plot with the default texts, so the picture is
// complete before any click. An empty report list shows that this Plot ran to its end.
TEST_F(GuiStartUp, ShowsTheDefaultInputsZeroReadoutsAndTheFirstPlot) {
    EXPECT_EQ(Form1, form.get());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Edit1->text(), "4");
    EXPECT_EQ(form->Edit2->text(), "2");
    EXPECT_EQ(ShownReadouts(), (Readouts{"0.000", "0.000", "0.000", "0.000", "0.000"}));
    EXPECT_TRUE(reports.empty());
    // The core holds the 4 shown in Edit1, so the text was really read and not merely displayed; 4
    // is exact in single precision, so plain equality will do.
    EXPECT_EQ(form->Core().Field().WireLength, 4.0f);
    ExpectDefaultPlot(Picture());
}

TEST_F(GuiStartUp, ControlsHideWhatThePlotDrawsBeyondTheDrawingArea) {
    // The bottom and right tick marks start on row 400 and column 570, under
    // the strips; only the 2-pixel corner beside the bottom strip is bare.
    const QImage picture = Picture();
    // QColor::rgb() sets the top byte to full opacity; the mask drops it, so 0xFFF0F0F0 becomes
    // 0xF0F0F0 and compares with colours that carry no alpha.
    const QRgb face = form->palette().color(QPalette::Window).rgb() & 0xFFFFFFu;
    EXPECT_EQ(ColourAt(picture, 270, 400), face);
    EXPECT_EQ(ColourAt(picture, 570, 300), face);
    // Row 399 is the last one above the bottom strip; black here shows that the strip starts no
    // higher than row 400.
    EXPECT_EQ(ColourAt(picture, 270, 399), kBlack);
    // The last pixel of the 603 x 432 window, in the bare corner, where the window's own
    // background must show.
    EXPECT_EQ(ColourAt(picture, 602, 431), face);
}

using GuiLayout = WindowTest;

TEST_F(GuiLayout, WindowIsFixedCentredAndCaptioned) {
    EXPECT_EQ(form->objectName(), "Form1");
    EXPECT_EQ(form->windowTitle(), "Quelvane");
    EXPECT_EQ(form->size(), QSize(603, 432));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form->minimumSize(), QSize(603, 432));
    EXPECT_EQ(form->maximumSize(), QSize(603, 432));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));

    // Centring uses the whole screen and the window with its frame. With an outer width of 603, a
    // screen 800 wide gives (800 - 603) / 2 = 98; one 500 wide gives -51, which is raised to 0 so
    // that the left edge stays on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect outer = form->frameGeometry();
    EXPECT_EQ(outer.left(), screen.left() + std::max((screen.width() - outer.width()) / 2, 0));
    EXPECT_EQ(outer.top(), screen.top() + std::max((screen.height() - outer.height()) / 2, 0));
}

TEST_F(GuiLayout, WindowAndProgramShowTheSame32PixelIcon) {
    const QImage window = form->windowIcon().pixmap(32, 32).toImage();
    ASSERT_EQ(window.size(), QSize(32, 32));
    // Both sides are brought to one format without alpha, so only the pixels' colours decide and
    // not how each image stores them.
    EXPECT_EQ(window.convertToFormat(QImage::Format_RGB32),
              ui::ProgramIconImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_LE(ui::ProgramIconImage().colorCount(), 16);
}

// Every control of the layout table with its name, parent, text, place
// and size. Labels may only grow to the right, and only when a text needs
// more room.
TEST_F(GuiLayout, EveryControlHasItsNamePlaceSizeAndTextFromTheLayout) {
    for (const app::Control& expected : app::kControls) {
        const std::string name(expected.name);
        SCOPED_TRACE(name);
        const auto* widget = form->findChild<QWidget*>(QString::fromStdString(name));
        // An ASSERT ends the whole test, not just this round, because the lines below dereference
        // the widget.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName().toStdString(), expected.parent);
        EXPECT_EQ(ui::ControlText(widget).toStdString(), expected.text.Shown());
        // A child's geometry is relative to its parent, so the table's left and top count from the
        // parent checked above, not from the window.
        const QRect actual = widget->geometry();
        const app::LayoutRect& designed = expected.rect;
        EXPECT_EQ(actual.topLeft(), QPoint(designed.left, designed.top));
        EXPECT_EQ(actual.height(), designed.height);
        if (qobject_cast<const QLabel*>(widget))
            EXPECT_GE(actual.width(), designed.width);
        else
            EXPECT_EQ(actual.width(), designed.width);
    }
}

// The table test lets labels grow; here the readouts must have exactly their designed width while
// they show the short start-up texts.
TEST_F(GuiLayout, ReadoutsKeepTheirDesignedWidthForShortTexts) {
    for (const app::Control* readout : app::ReadoutControls())
        EXPECT_EQ(form->findChild<QLabel*>(ui::CoreText(readout->name))->width(), readout->rect.width)
            << readout->name;
}

struct FontUse {
    const char* name;
    int pixelSize;
    bool bold;
    bool underline;
    const char* face;              // the face in use where the designer's face is missing
    std::optional<QRgb> colour;    // none: the system's window-text colour
};

constexpr QRgb kMaroon = 0x800000;

const FontUse kFontUses[] = {
    {"Label1", 11, false, false, "Liberation Sans", std::nullopt},
    {"Edit1", 11, false, false, "Liberation Sans", std::nullopt},
    {"Button1", 11, false, false, "Liberation Sans", std::nullopt},
    {"Label12", 11, false, false, "Liberation Mono", kBlack},
    {"Label11", 13, false, false, "Liberation Sans", kMaroon},
    {"Label13", 11, true, true, "Liberation Sans", kBlack},
    {"Label16", 11, true, true, "Liberation Sans", kBlack},
    {"Label20", 11, false, false, "Liberation Sans", std::nullopt},
    {"Button2", 13, false, false, "Liberation Sans", kMaroon},
    {"Label22", 11, false, false, "Liberation Mono", kBlack},
    {"Label30", 11, false, false, "Liberation Mono", kBlack},
    {"Label31", 15, false, false, "Liberation Mono", kMaroon},
    {"Label32", 15, false, false, "Liberation Mono", kMaroon},
};

TEST_F(GuiLayout, ControlsUseTheirFontsWithMetricCompatibleFaces) {
    // Taken from the running application's palette, so the rows without a colour of their own hold
    // under any desktop theme.
    const QRgb systemText = QApplication::palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu;
    for (const FontUse& expected : kFontUses) {
        SCOPED_TRACE(expected.name);
        const auto* widget = form->findChild<QWidget*>(expected.name);
        ASSERT_NE(widget, nullptr);
        const QFont font = widget->font();
        EXPECT_EQ(font.pixelSize(), expected.pixelSize);
        EXPECT_EQ(font.bold(), expected.bold);
        EXPECT_EQ(font.underline(), expected.underline);
        // QFontInfo names the face the system really picked, while font.family() would only repeat
        // the one asked for.
        EXPECT_EQ(QFontInfo(font).family(), expected.face);
        EXPECT_EQ(widget->palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu,
                  expected.colour.value_or(systemText));
    }
}

TEST_F(GuiLayout, DrawingAreaShowsTheCrossHair) {
    EXPECT_EQ(form->Shape1->cursor().shape(), Qt::CrossCursor);
}

TEST_F(GuiLayout, TabCyclesThroughBothBoxesAndButtonsBothWays) {
    form->activateWindow();
    // Keyboard focus exists only in the active window; without this wait focusWidget() could still
    // be null when the first key is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
    // Four steps lead back to Edit1, which proves that the cycle is closed and lets the backward
    // round start from the same place.
    const QWidget* forward[] = {form->Button1, form->Edit2, form->Button2, form->Edit1};
    for (const QWidget* next : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    const QWidget* backward[] = {form->Button2, form->Edit2, form->Button1, form->Edit1};
    for (const QWidget* next : backward) {
        // Qt reports Shift+Tab as a key of its own, Backtab, with Shift still held.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

// Enter or Space on the focused Plot button plots; Enter in an input box
// and Esc anywhere start nothing, and no button ever becomes the default one.
TEST_F(GuiLayout, EnterOrSpacePressesTheFocusedButtonOnly) {
    // A text that is not a number makes each Plot end in a report, so counting reports counts
    // Plots: three keys, three reports.
    form->Edit1->setText("abc");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        form->Button1->setFocus();
        QTest::keyClick(form->Button1, key);
    }
    EXPECT_EQ(reports.size(), 3u);
    // Cleared while "abc" stays in Edit1, so a Plot started by one of the idle keys below would
    // leave a new report.
    reports.clear();

    struct Press {
        QWidget* focus;
        Qt::Key key;
    };
    const Press idle[] = {
        {form->Edit1, Qt::Key_Return}, {form->Edit1, Qt::Key_Enter},    {form->Edit2, Qt::Key_Return},
        {form->Edit2, Qt::Key_Enter},  {form->Edit1, Qt::Key_Escape},   {form->Button1, Qt::Key_Escape},
        {form->Button2, Qt::Key_Escape},
    };
    for (const Press& press : idle) {
        press.focus->setFocus();
        QTest::keyClick(press.focus, press.key);
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(form->isVisible());
    for (const QPushButton* button : {form->Button1, form->Button2}) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

TEST_F(GuiLayout, ContextMenuHoldsPlotASeparatorAndExitWithoutShortcuts) {
    EXPECT_EQ(form->PopupMenu1->objectName(), "PopupMenu1");
    const QList<QAction*> items = form->PopupMenu1->actions();
    // The separator counts as an action too, hence three; the loop below indexes all of them and
    // must not run on a shorter list.
    ASSERT_EQ(items.size(), 3);
    const char* names[] = {"Refresh1", "N1", "Exit1"};
    const char* captions[] = {"Plot", "", "Exit"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(items[i]->objectName(), names[i]);
        EXPECT_EQ(items[i]->text(), captions[i]);
        EXPECT_EQ(items[i]->isSeparator(), i == 1);
        EXPECT_TRUE(items[i]->shortcut().isEmpty());
    }
}

TEST_F(GuiLayout, ContextMenuOpensAtThePointerOverAnyControl) {
    for (QWidget* target : {static_cast<QWidget*>(form->Label11), static_cast<QWidget*>(form->Button2),
                            static_cast<QWidget*>(form->GroupBox1)}) {
        SCOPED_TRACE(target->objectName().toStdString());
        const QPoint global = target->mapToGlobal(QPoint(2, 2));
        // The event carries the same point twice, local to the target and on the screen; the menu
        // has to open at the screen point.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), global);
        // sendEvent returns only after the handlers have run, so the menu must already be open
        // here, and opened without waiting for a choice.
        QApplication::sendEvent(target, &event);
        EXPECT_TRUE(form->PopupMenu1->isVisible());
        EXPECT_EQ(form->PopupMenu1->pos(), global);
        // Closed again so that the next target has to open the menu itself; otherwise the
        // visibility check would pass on the previous round's menu.
        form->PopupMenu1->hide();
    }
}

} // namespace
} // namespace quelvane_test
