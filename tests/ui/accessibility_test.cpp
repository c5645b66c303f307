// The window as a screen reader meets it (names, roles, the drawing area's
// description, which ends with the key that opens Explore, what is announced) and as a keyboard drives it: F6 into the
// drawing area, the probe cursor, probes with Enter or Space.

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include <QAccessible>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ui/announcer.h"
#include "ui/error_box.h"
#include "window_fixture.h"

namespace quelvane_test {
namespace {

QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

std::string NameOf(QObject* object) { return Accessible(object)->text(QAccessible::Name).toStdString(); }

std::string DescriptionOf(QObject* object) {
    return Accessible(object)->text(QAccessible::Description).toStdString();
}

// What the announcer said, in order: its name and description each time it
// showed. (Qt turns the showing into the accessibility event a screen
// reader speaks; under the offscreen platform it passes on none.)
struct Announcement {
    std::string text, detail;
    bool operator==(const Announcement&) const = default;
};

void PrintTo(const Announcement& announcement, std::ostream* out) {
    *out << "{\"" << announcement.text << "\", \"" << announcement.detail << "\"}";
}

class AnnouncementRecorder final : public QObject {
public:
    explicit AnnouncementRecorder(ui::Announcer* announcer) : QObject(announcer) { announcer->installEventFilter(this); }
    std::vector<Announcement> heard;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            const auto* announcer = static_cast<ui::Announcer*>(watched);
            heard.push_back({announcer->accessibleName().toStdString(), announcer->accessibleDescription().toStdString()});
        }
        return false;
    }
};

class GuiAccessible : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        recorder_ = new AnnouncementRecorder(form->Announcements);
    }

    const std::vector<Announcement>& Announcements() const { return recorder_->heard; }
    void ForgetAnnouncements() { recorder_->heard.clear(); }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Moves the probe cursor from `from` to `to` as a user would: Shift+arrows
    // for whole metres, arrows for the rest. A target on an edge is reached
    // by pushing past it, which the area holds.
    void MoveCursor(QPoint from, QPoint to) {
        const auto steps = [&](int distance, int target, Qt::Key less, Qt::Key more) {
            const Qt::Key toward = distance < 0 ? less : more;
            int left = std::abs(distance);
            if (target == 0 || target == ui::DrawingArea::kSide - 1)
                left += 2 * ui::DrawingArea::kLongStep;  // pushed past the edge
            for (; left >= ui::DrawingArea::kLongStep; left -= ui::DrawingArea::kLongStep)
                Press(toward, Qt::ShiftModifier);
            for (; left > 0; --left)
                Press(toward);
        };
        steps(to.x() - from.x(), to.x(), Qt::Key_Left, Qt::Key_Right);
        steps(to.y() - from.y(), to.y(), Qt::Key_Up, Qt::Key_Down);
        ASSERT_EQ(form->Shape1->ProbeCursor(), to);
    }

private:
    AnnouncementRecorder* recorder_ = nullptr;
};

struct Presented {
    const char* control;
    QAccessible::Role role;
    const char* name;
};

// The window's parts as a screen reader lists them right after start-up.
const Presented kPresented[] = {
    {"Edit1", QAccessible::EditableText, "Length of wire, m"},
    {"Edit2", QAccessible::EditableText, "Charge density, 10^-10 C/m"},
    {"Button1", QAccessible::Button, "Plot"},
    {"Button2", QAccessible::Button, "Exit"},
    {"GroupBox1", QAccessible::Grouping, "Inputs"},
    {"GroupBox2", QAccessible::Grouping, "Outputs"},
    {"Panel1", QAccessible::Pane, "Horizontal axis numbers and Exit"},
    {"Panel2", QAccessible::Pane, "Vertical axis numbers"},
    {"Shape1", QAccessible::Canvas, "Field plot"},
    {"Label16", QAccessible::StaticText, "Electric field"},
    {"Label9", QAccessible::StaticText, "x, 0.000 m"},
    {"Label10", QAccessible::StaticText, "y, 0.000 m"},
    {"Label5", QAccessible::StaticText, "Ex, 0.000 N/C"},
    {"Label6", QAccessible::StaticText, "Ey, 0.000 N/C"},
    {"Label20", QAccessible::StaticText, "E, 0.000 N/C"},
};

TEST_F(GuiAccessible, ControlsHaveTheirNamesAndRoles) {
    QAccessibleInterface* window = Accessible(form.get());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Quelvane");
    for (const Presented& expected : kPresented) {
        SCOPED_TRACE(expected.control);
        auto* control = form->findChild<QWidget*>(expected.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(Accessible(control)->role(), expected.role);
        EXPECT_EQ(NameOf(control), expected.name);
    }
    EXPECT_EQ(form->Label16->text(), "Electric Filed:");
    EXPECT_EQ(form->GroupBox1->title(), " Inputs ") << "the names are trimmed, not the titles";
    EXPECT_EQ(form->GroupBox2->title(), " Outputs ");
    EXPECT_EQ(Accessible(form->Announcements)->role(), QAccessible::Notification);
    EXPECT_EQ(form->Announcements->size(), QSize(0, 0));
}

// A student who has never heard of F6 meets it on the window and on the
// input boxes, where the focus starts, and once more on the first F6.
TEST_F(GuiAccessible, KeysOfTheDrawingAreaAreSaidWhereTheStudentStarts) {
    const std::string hint = "F6 moves to the field plot; arrow keys move, Enter reads the field.";
    for (QWidget* described : std::initializer_list<QWidget*>{form.get(), form->Edit1, form->Edit2})
        EXPECT_EQ(DescriptionOf(described), hint) << described->objectName().toStdString();
    Press(Qt::Key_F6);
    EXPECT_EQ(Announcements(), (std::vector<Announcement>{{hint, ""}}));
    Press(Qt::Key_Escape);
    Press(Qt::Key_F6);
    EXPECT_EQ(Announcements().size(), 1u) << "said once";
}

// The error box keeps the program file's name as its caption; a screen
// reader announces it by a name that reads as a sentence.
TEST_F(GuiAccessible, ErrorBoxHasANameThatReadsAsASentence) {
    const auto box = ui::MakeErrorBox("Invalid floating point operation.");
    EXPECT_EQ(NameOf(box.get()), "The command stopped with an error");
    EXPECT_EQ(box->windowTitle(), ui::ApplicationTitle(QCoreApplication::applicationFilePath()));
}

// Qt reads focusability from the focus policy, which keeps the area out of
// the Tab cycle; a screen reader must still know that it takes the focus.
TEST_F(GuiAccessible, DrawingAreaTakesTheFocusForScreenReaders) {
    EXPECT_TRUE(Accessible(form->Shape1)->state().focusable);
    EXPECT_FALSE(Accessible(form->Shape1)->state().focused);
    Press(Qt::Key_F6);
    EXPECT_TRUE(Accessible(form->Shape1)->state().focused);
}

TEST_F(GuiAccessible, ProbeNamesTheReadoutsDescribesTheAreaAndAnnouncesTheValues) {
    Click({300, 100});
    EXPECT_EQ(NameOf(form->Label9), "x, 5.000 m");
    EXPECT_EQ(NameOf(form->Label10), "y, 5.000 m");
    EXPECT_EQ(NameOf(form->Label5), "Ex, 0.099 N/C");
    EXPECT_EQ(NameOf(form->Label6), "Ey, 0.108 N/C");
    EXPECT_EQ(NameOf(form->Label20), "E, 0.147 N/C");
    EXPECT_EQ(NameOf(form->Shape1), "Field plot");

    const std::string readouts = "x 5.000 m, y 5.000 m, Ex 0.099 N/C, Ey 0.108 N/C, E 0.147 N/C";
    const std::string notes = "Ex: Simpson, 300 intervals: 0.000046 % above the exact 0.099. "
                              "Ey: Simpson, 300 intervals: 0.000024 % below the exact 0.108. "
                              "E: Simpson, 300 intervals: 0.000011 % above the exact 0.147.";
    EXPECT_EQ(DescriptionOf(form->Shape1),
              readouts + ". " + notes + " " + form->Core().PictureDescription() + " F2 opens Explore.");
    EXPECT_EQ(Announcements(), (std::vector<Announcement>{{readouts, ""}})) << "notes under 0.1 % go unsaid";
}

TEST_F(GuiAccessible, ProbeOnTheWireSaysTheNoteOnce) {
    Click({201, 200});
    EXPECT_NE(DescriptionOf(form->Shape1).find("N/C. On the wire itself the exact field is undefined. "),
              std::string::npos);
}

// A probe that faults on the wire says why before the error box shows; one
// that faults elsewhere leaves it to the box.
TEST_F(GuiAccessible, FailedProbeSaysWhyOnTheWireBeforeTheBox) {
    const struct {
        const char* length;
        QPoint pixel;
        std::string said;
    } cases[] = {
        {"4", {240, 200}, "x 2.000 m, y 0.000 m: the field is undefined on the wire's end"},
        {"4", {164, 200}, "x -1.800 m, y 0.000 m: the field is undefined on the wire"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        Click({300, 100});
        ForgetAnnouncements();
        std::size_t heardBeforeTheBox = 0;
        onReport = [&](const std::string&) { heardBeforeTheBox = Announcements().size(); };
        Click(c.pixel);
        ASSERT_EQ(reports.size(), 1u);
        reports.clear();
        EXPECT_EQ(heardBeforeTheBox, 1u);
        EXPECT_EQ(Announcements(), (std::vector<Announcement>{{c.said, ""}}));
        EXPECT_EQ(DescriptionOf(form->Shape1), c.said + ". " + form->Core().PictureDescription() + " F2 opens Explore.");
        EXPECT_EQ(NameOf(form->Label20), "E, 0.147 N/C");
    }
}

TEST_F(GuiAccessible, PlotDescribesAndAnnouncesThePictureThenTheCursor) {
    const std::string first = form->Core().PictureDescription();
    EXPECT_EQ(DescriptionOf(form->Shape1), first + " x 0.000 m, y 0.000 m. F2 opens Explore.");
    for (const char* length : {"8", "abc"}) {
        SCOPED_TRACE(length);
        ForgetAnnouncements();
        form->Edit1->setText(length);
        form->Button1->click();
        const std::string picture = form->Core().PictureDescription();
        EXPECT_NE(picture, first);
        EXPECT_EQ(DescriptionOf(form->Shape1), picture + " x 0.000 m, y 0.000 m. F2 opens Explore.");
        EXPECT_EQ(Announcements(), (std::vector<Announcement>{{picture, ""}}));
    }
}

TEST_F(GuiAccessible, CursorKeysAnnounceAndDescribeThePoint) {
    Press(Qt::Key_F6);
    Press(Qt::Key_Escape);
    ForgetAnnouncements();  // the keys, said on the first F6
    Press(Qt::Key_F6);
    EXPECT_TRUE(Announcements().empty()) << "coming in, the area's description says it";
    EXPECT_EQ(DescriptionOf(form->Shape1),
              "x 0.000 m, y 0.000 m. " + form->Core().PictureDescription() + " F2 opens Explore.");
    Press(Qt::Key_Right);
    Press(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Announcements(), (std::vector<Announcement>{{"x 0.050 m", ""}, {"y 1.000 m, off the wire", ""}}));
    EXPECT_EQ(DescriptionOf(form->Shape1),
              "x 0.050 m, y 1.000 m. " + form->Core().PictureDescription() + " F2 opens Explore.");
}

// From the centre of the default 4 m wire: what the last of a few keys says.
TEST_F(GuiAccessible, CursorKeysSayTheWireAndTheEdges) {
    struct Keys {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int times;
        const char* said;
    };
    const Keys cases[] = {
        {"OffTheWire", Qt::Key_Up, Qt::NoModifier, 1, "y 0.050 m, off the wire"},
        {"ItsEnd", Qt::Key_Right, Qt::ShiftModifier, 2, "x 2.000 m, the wire's end"},
        {"PastItsEnd", Qt::Key_Left, Qt::ShiftModifier, 3, "x -3.000 m, off the wire"},
        {"LeftEdge", Qt::Key_Left, Qt::ShiftModifier, 10, "x -10.000 m, left edge"},
        {"HeldAtTheLeftEdge", Qt::Key_Left, Qt::ShiftModifier, 11, "left edge"},
        {"RightEdge", Qt::Key_Right, Qt::ShiftModifier, 10, "x 9.950 m, right edge"},
        {"TopEdge", Qt::Key_Up, Qt::ShiftModifier, 10, "y 10.000 m, top edge"},
        {"HeldAtTheBottomEdge", Qt::Key_Down, Qt::NoModifier, 205, "bottom edge"},
    };
    Press(Qt::Key_F6);
    for (const Keys& c : cases) {
        SCOPED_TRACE(c.name);
        Press(Qt::Key_Home);
        ForgetAnnouncements();
        for (int i = 0; i < c.times; ++i)
            Press(c.key, c.modifiers);
        ASSERT_FALSE(Announcements().empty());
        EXPECT_EQ(Announcements().back(), (Announcement{c.said, ""}));
    }
    Press(Qt::Key_Home);
    Press(Qt::Key_Down);
    Press(Qt::Key_Up);
    EXPECT_EQ(Announcements().back(), (Announcement{"y 0.000 m, on the wire", ""}));
}

// R in the drawing area says the last reading again; Ctrl+C says that it
// copied, since the clipboard shows nothing.
TEST_F(GuiAccessible, RepeatKeyAndCopyAreSaid) {
    Press(Qt::Key_F6);
    Press(Qt::Key_R);
    EXPECT_EQ(Announcements().back(), (Announcement{"No reading yet: Enter reads the field at the cursor.", ""}));
    Click({300, 100});
    Press(Qt::Key_Home);
    Press(Qt::Key_R);
    EXPECT_EQ(Announcements().back(),
              (Announcement{"x 5.000 m, y 5.000 m, Ex 0.099 N/C, Ey 0.108 N/C, E 0.147 N/C.", ""}));
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Announcements().back(), (Announcement{"Readings copied.", ""}));
}

// A wire typed but not plotted is said with the readouts, which are not of it.
TEST_F(GuiAccessible, ProbeSaysAWireTypedButNotPlotted) {
    form->Edit1->setText(QStringLiteral("12"));
    Click({300, 100});
    EXPECT_EQ(Announcements().back().detail, "Probes use the 4 m wire of the last Plot; press Plot for 12 m.");
    form->Button1->click();
    Click({300, 100});
    EXPECT_EQ(Announcements().back().detail, "");
}

class GuiKeyboardProbe : public GuiAccessible, public ::testing::WithParamInterface<ProbeRow> {};

// From F6 to Enter, the keys alone give what a press on the pixel gives.
TEST_P(GuiKeyboardProbe, GivesTheReadoutsOfAPressOnThePixel) {
    const ProbeRow& row = GetParam();
    Press(Qt::Key_F6);
    ASSERT_EQ(QApplication::focusWidget(), form->Shape1);
    MoveCursor(ui::DrawingArea::kHome, {row.X, row.Y});
    Press(Qt::Key_Return);
    EXPECT_EQ(ShownReadouts(), ReadoutsOf(row));
    EXPECT_TRUE(reports.empty());
}

INSTANTIATE_TEST_SUITE_P(DefaultWire, GuiKeyboardProbe, ::testing::ValuesIn(kDefaultWireProbeRows), ProbeRowName);

using GuiKeyboardProbeEvents = GuiAccessible;

// Pixels on the edges and the wire's ends: Enter, Space and a left press
// there give the same readouts, or the same stop box.
TEST_F(GuiKeyboardProbeEvents, EnterSpaceAndAPressAgreeOnEdgesAndWireEnds) {
    const QPoint pixels[] = {{0, 123}, {399, 250}, {57, 0}, {310, 399}, {160, 200}, {240, 200}, {164, 200}};
    Press(Qt::Key_F6);
    for (const QPoint pixel : pixels) {
        SCOPED_TRACE(::testing::Message() << pixel.x() << "," << pixel.y());
        Click({300, 100});
        Click(pixel);
        const Readouts pressed = ShownReadouts();
        const std::vector<ShownReport> pressReports = reports;
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            reports.clear();
            Click({300, 100});
            Press(Qt::Key_Home);
            MoveCursor(ui::DrawingArea::kHome, pixel);
            Press(key);
            EXPECT_EQ(ShownReadouts(), pressed);
            ASSERT_EQ(reports.size(), pressReports.size());
            for (std::size_t i = 0; i < reports.size(); ++i)
                EXPECT_EQ(reports[i].text, pressReports[i].text);
        }
        reports.clear();
    }
}

TEST_F(GuiKeyboardProbeEvents, CursorStartsAtTheLastPressAndHomeBringsItToTheCentre) {
    Click({300, 100});
    Press(Qt::Key_F6);
    EXPECT_EQ(form->Shape1->ProbeCursor(), QPoint(300, 100));
    Press(Qt::Key_Home);
    EXPECT_EQ(form->Shape1->ProbeCursor(), QPoint(200, 200));
    Press(Qt::Key_Escape);
    Press(Qt::Key_F6);
    EXPECT_EQ(form->Shape1->ProbeCursor(), QPoint(300, 100)) << "a move without a probe is not a press";
}

// Esc and F6 go back to the control the keyboard came from; Tab and
// Shift+Tab go on or back through the cycle from that control.
TEST_F(GuiKeyboardProbeEvents, KeysLeaveTheAreaForTheCycle) {
    struct Way {
        const char* from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* to;
    };
    const Way ways[] = {
        {"Edit1", Qt::Key_Escape, Qt::NoModifier, "Edit1"},    {"Button1", Qt::Key_F6, Qt::NoModifier, "Button1"},
        {"Edit2", Qt::Key_Tab, Qt::NoModifier, "Button2"},     {"Button2", Qt::Key_Tab, Qt::NoModifier, "Edit1"},
        {"Edit1", Qt::Key_Backtab, Qt::ShiftModifier, "Button2"}, {"Edit2", Qt::Key_Backtab, Qt::ShiftModifier, "Button1"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(::testing::Message() << way.from << " " << way.key);
        form->findChild<QWidget*>(way.from)->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_F6);
        ASSERT_EQ(QApplication::focusWidget(), form->Shape1);
        Press(way.key, way.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), form->findChild<QWidget*>(way.to));
    }
}

TEST_F(GuiKeyboardProbeEvents, PressesDoNotTakeTheFocus) {
    Click({300, 100});
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
}

// The cursor and the focus frame are painted over the picture while the
// area has the focus, never into it; without the focus the window looks as
// it always did.
TEST_F(GuiKeyboardProbeEvents, CursorIsPaintedOverThePictureOnlyWithTheFocus) {
    // From a button reached by the keyboard, which looks the same when the
    // focus comes back (an input box would have its text selected then).
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->Button1);
    const QImage before = Picture();
    const auto retained = [&] {
        const app::PictureView picture = form->Core().Picture();
        return std::vector<std::uint32_t>(picture.bits, picture.bits + picture.width * picture.height);
    };
    const std::vector<std::uint32_t> retainedBefore = retained();
    Press(Qt::Key_F6);
    Press(Qt::Key_Right, Qt::ShiftModifier);
    const QImage focused = Picture();
    // Inside the area only the frame just inside its outline and the
    // cursor's arms differ; the cursor pixel itself shows the plot.
    const QPoint cursor(170 + 220, 200);
    const QRect inside(173, 3, 394, 394), arms(cursor - QPoint(11, 11), cursor + QPoint(11, 11));
    int changed = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 170; x < 570; ++x)
            if (ColourAt(focused, x, y) != ColourAt(before, x, y)) {
                ++changed;
                EXPECT_TRUE(!inside.contains(x, y) || arms.contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(changed, 4 * 396);
    EXPECT_EQ(ColourAt(focused, cursor.x(), cursor.y()), ColourAt(before, cursor.x(), cursor.y()));
    EXPECT_EQ(ColourAt(focused, cursor.x() + 5, cursor.y()), 0xE00000u);
    EXPECT_TRUE(retained() == retainedBefore);
    Press(Qt::Key_Escape);
    EXPECT_TRUE(Picture() == before);
}

} // namespace
} // namespace quelvane_test
