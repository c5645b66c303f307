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

#include "field/field_state.h"
#include "ui/program_icon.h"
#include "window_fixture.h"

namespace quelvane_test {
namespace {

using GuiStartUp = WindowTest;

TEST_F(GuiStartUp, ShowsTheDefaultInputsZeroReadoutsAndTheFirstPlot) {
    EXPECT_EQ(Form1, form.get());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Edit1->text(), "4");
    EXPECT_EQ(form->Edit2->text(), "2");
    EXPECT_EQ(ShownReadouts(), (Readouts{"0.000", "0.000", "0.000", "0.000", "0.000"}));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(form->Core().Field().WireLength, 4.0f);
    ExpectDefaultPlot(Picture());
}

TEST_F(GuiStartUp, FormIsClearedWhenTheWindowGoes) {
    form.reset();
    EXPECT_EQ(Form1, nullptr);
}

TEST_F(GuiStartUp, ControlsHideWhatThePlotDrawsBeyondTheDrawingArea) {
    // The bottom and right tick marks start on row 400 and column 570, under
    // the strips; only the 2-pixel corner beside the bottom strip is bare.
    const QImage picture = Picture();
    const QRgb face = form->palette().color(QPalette::Window).rgb() & 0xFFFFFFu;
    EXPECT_EQ(ColourAt(picture, 270, 400), face);
    EXPECT_EQ(ColourAt(picture, 570, 300), face);
    EXPECT_EQ(ColourAt(picture, 270, 399), kBlack);
    EXPECT_EQ(ColourAt(picture, 602, 431), face);
}

using GuiLayout = WindowTest;

TEST_F(GuiLayout, WindowIsFixedCentredAndCaptioned) {
    EXPECT_EQ(form->objectName(), "Form1");
    EXPECT_EQ(form->windowTitle(), "Quelvane");
    EXPECT_EQ(form->size(), QSize(603, 432));
    EXPECT_EQ(form->minimumSize(), QSize(603, 432));
    EXPECT_EQ(form->maximumSize(), QSize(603, 432));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect outer = form->frameGeometry();
    EXPECT_EQ(outer.left(), screen.left() + std::max((screen.width() - outer.width()) / 2, 0));
    EXPECT_EQ(outer.top(), screen.top() + std::max((screen.height() - outer.height()) / 2, 0));
}

TEST_F(GuiLayout, WindowAndProgramShowTheSame32PixelIcon) {
    const QImage window = form->windowIcon().pixmap(32, 32).toImage();
    ASSERT_EQ(window.size(), QSize(32, 32));
    EXPECT_EQ(window.convertToFormat(QImage::Format_RGB32),
              ui::ProgramIconImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_LE(ui::ProgramIconImage().colorCount(), 16);
}

struct Placement {
    const char* name;
    const char* parent;
    QRect geometry;
    const char* text;
};

// Every control with its designed place and size. Labels may only grow to
// the right, and only when a text needs more room.
const Placement kPlacements[] = {
    {"Shape1", "Form1", {170, 0, 400, 400}, ""},
    {"GroupBox1", "Form1", {0, -2, 170, 196}, " Inputs "},
    {"GroupBox2", "Form1", {0, 194, 170, 206}, " Outputs "},
    {"Panel1", "Form1", {0, 400, 601, 41}, ""},
    {"Panel2", "Form1", {570, 0, 33, 401}, ""},
    {"Label1", "GroupBox1", {8, 22, 110, 13}, "Length of wire in meter:"},
    {"Edit1", "GroupBox1", {8, 37, 113, 21}, "4"},
    {"Label2", "GroupBox1", {8, 81, 112, 13}, "Charge Density in C/m :"},
    {"Label12", "GroupBox1", {124, 105, 42, 11}, "x E-10"},
    {"Edit2", "GroupBox1", {8, 97, 113, 21}, "2"},
    {"Button1", "GroupBox1", {6, 148, 157, 33}, "Plot"},
    {"Label11", "GroupBox2", {11, 24, 150, 16}, "Click on the drawing area."},
    {"Label13", "GroupBox2", {16, 48, 50, 13}, "Position:"},
    {"Label7", "GroupBox2", {16, 64, 14, 13}, "x ="},
    {"Label9", "GroupBox2", {56, 64, 27, 13}, "0.000"},
    {"Label14", "GroupBox2", {96, 64, 8, 13}, "m"},
    {"Label8", "GroupBox2", {16, 80, 14, 13}, "y ="},
    {"Label10", "GroupBox2", {56, 80, 27, 13}, "0.000"},
    {"Label15", "GroupBox2", {96, 80, 8, 13}, "m"},
    {"Label16", "GroupBox2", {16, 123, 79, 13}, "Electric Filed:"},
    {"Label3", "GroupBox2", {16, 139, 21, 13}, "Ex ="},
    {"Label5", "GroupBox2", {56, 139, 27, 13}, "0.000"},
    {"Label17", "GroupBox2", {120, 139, 20, 13}, "N/C"},
    {"Label4", "GroupBox2", {16, 155, 21, 13}, "Ey ="},
    {"Label6", "GroupBox2", {56, 154, 27, 13}, "0.000"},
    {"Label18", "GroupBox2", {120, 155, 20, 13}, "N/C"},
    {"Label19", "GroupBox2", {18, 171, 19, 13}, "E  ="},
    {"Label20", "GroupBox2", {56, 170, 27, 13}, "0.000"},
    {"Label21", "GroupBox2", {120, 170, 20, 13}, "N/C"},
    {"Label22", "Panel1", {564, 3, 14, 14}, "10"},
    {"Label23", "Panel1", {162, 5, 21, 14}, "-10"},
    {"Label24", "Panel1", {262, 3, 14, 14}, "-5"},
    {"Label25", "Panel1", {468, 3, 7, 14}, "5"},
    {"Label26", "Panel1", {367, 3, 7, 14}, "0"},
    {"Label32", "Panel1", {367, 15, 9, 17}, "y"},
    {"Button2", "Panel1", {2, 3, 156, 29}, "Exit"},
    {"Label27", "Panel2", {4, 293, 14, 14}, "-5"},
    {"Label28", "Panel2", {9, 94, 7, 14}, "5"},
    {"Label29", "Panel2", {3, 1, 14, 14}, "10"},
    {"Label30", "Panel2", {9, 192, 7, 14}, "0"},
    {"Label31", "Panel2", {23, 190, 9, 17}, "x"},
};

QString TextOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* button = qobject_cast<const QPushButton*>(widget))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    return {};
}

TEST_F(GuiLayout, EveryControlHasItsNamePlaceSizeAndText) {
    for (const Placement& expected : kPlacements) {
        SCOPED_TRACE(expected.name);
        const auto* widget = form->findChild<QWidget*>(expected.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), expected.parent);
        EXPECT_EQ(TextOf(widget), expected.text);
        const QRect actual = widget->geometry();
        EXPECT_EQ(actual.topLeft(), expected.geometry.topLeft());
        EXPECT_EQ(actual.height(), expected.geometry.height());
        if (qobject_cast<const QLabel*>(widget))
            EXPECT_GE(actual.width(), expected.geometry.width());
        else
            EXPECT_EQ(actual.width(), expected.geometry.width());
    }
}

TEST_F(GuiLayout, ReadoutsKeepTheirDesignedWidthForShortTexts) {
    for (const QLabel* readout : {form->Label5, form->Label6, form->Label9, form->Label10, form->Label20})
        EXPECT_EQ(readout->width(), 27) << readout->objectName().toStdString();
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
    const QRgb systemText = QApplication::palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu;
    for (const FontUse& expected : kFontUses) {
        SCOPED_TRACE(expected.name);
        const auto* widget = form->findChild<QWidget*>(expected.name);
        ASSERT_NE(widget, nullptr);
        const QFont font = widget->font();
        EXPECT_EQ(font.pixelSize(), expected.pixelSize);
        EXPECT_EQ(font.bold(), expected.bold);
        EXPECT_EQ(font.underline(), expected.underline);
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
    const QWidget* forward[] = {form->Button1, form->Edit2, form->Button2, form->Edit1};
    for (const QWidget* next : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    const QWidget* backward[] = {form->Button2, form->Edit2, form->Button1, form->Edit1};
    for (const QWidget* next : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

// Enter or Space on the focused Plot button plots; Enter in an input box
// and Esc anywhere start nothing, and no button ever becomes the default one.
TEST_F(GuiLayout, EnterOrSpacePressesTheFocusedButtonOnly) {
    form->Edit1->setText("abc");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        form->Button1->setFocus();
        QTest::keyClick(form->Button1, key);
    }
    EXPECT_EQ(reports.size(), 3u);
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
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), global);
        QApplication::sendEvent(target, &event);
        EXPECT_TRUE(form->PopupMenu1->isVisible());
        EXPECT_EQ(form->PopupMenu1->pos(), global);
        form->PopupMenu1->hide();
    }
}

} // namespace
} // namespace quelvane_test
