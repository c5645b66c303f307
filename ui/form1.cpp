#include "ui/form1.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMenu>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include "app/window_layout.h"
#include "ui/accessibility.h"
#include "ui/announcer.h"
#include "ui/core_text.h"
#include "ui/decimal_separator.h"
#include "ui/figure.h"
#include "ui/fonts.h"
#include "ui/program_icon.h"

namespace {

using ui::CoreText;

platform::Color WindowColour() {
    return QApplication::palette().color(QPalette::Window).rgb() & 0xFFFFFFu;
}

// A label keeps at least its designed width and grows to the right when its
// text needs more room (its minimum width is the designed one).
void SetCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->resize(label->fontMetrics().horizontalAdvance(text), label->height());
}

// A screen reader meets a readout alone, without the "x =" before it and
// the unit after it: its name says all three ("x, 5.000 m").
void NameReadout(QLabel* label) {
    const app::Control* control = app::FindControl(label->objectName().toStdString());
    if (control == nullptr || !control->readout)
        return;
    const app::ReadoutMeaning& meaning = *control->readout;
    label->setAccessibleName(
        QStringLiteral("%1, %2 %3").arg(CoreText(meaning.quantity), label->text(), CoreText(meaning.unit)));
}

void ShowReadout(QLabel* label, const std::string& text) {
    SetCaption(label, QString::fromStdString(text));
    NameReadout(label);
}

// Sentences for a screen reader, each closed by a period, the empty ones left out.
std::string Sentences(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += part;
        if (part.back() != '.')
            text += '.';
    }
    return text;
}

// The exact-field notes of the three field readouts, the texts of their
// tooltips; said once where all three say the same (on the wire itself).
std::string ExactNotes(const app::ExactComparison& exact) {
    if (exact.ex.tooltip == exact.ey.tooltip && exact.ey.tooltip == exact.e.tooltip)
        return Sentences({exact.e.tooltip});
    return Sentences({"Ex: " + exact.ex.tooltip, "Ey: " + exact.ey.tooltip, "E: " + exact.e.tooltip});
}

void SetUpLabel(QLabel* label, const app::Control& control) {
    label->setMinimumWidth(control.rect.width);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetCaption(label, CoreText(control.text));
}

// Enter on a focused button presses it, as Space does. Qt's push buttons
// take Enter only when auto-default, and such a button becomes the window's
// default one while it has the focus; the window has no default button.
class EnterPressesButton final : public QObject {
public:
    explicit EnterPressesButton(QPushButton* button) : QObject(button) { button->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        static_cast<QPushButton*>(watched)->click();
        return true;
    }
};

// Ctrl+C in an input box copies its selected text, as in any box; with
// nothing selected it is the window's copy command instead (the focus
// starts in Edit1, where a copy of nothing would be all the user got).
class CopyWithoutSelectionGoesToWindow final : public QObject {
public:
    explicit CopyWithoutSelectionGoesToWindow(QLineEdit* edit) : QObject(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) ||
            static_cast<QLineEdit*>(watched)->hasSelectedText())
            return false;
        event->ignore();
        return true;
    }
};

void SetUpButton(QPushButton* button) {
    // No button is the default one: Enter in an input box and Esc anywhere
    // start no command.
    button->setAutoDefault(false);
    button->setDefault(false);
    new EnterPressesButton(button);
}

// Group boxes and panels are opaque: the window's picture shows only where
// none of them lies.
void MakeOpaque(QWidget* widget) { widget->setAutoFillBackground(true); }

// The widget of `control`'s kind, with its text.
QWidget* NewWidget(const app::Control& control, QWidget* parent) {
    const QString text = CoreText(control.text);
    switch (control.kind) {
    case app::ControlKind::DrawingArea: return new ui::DrawingArea(parent);
    case app::ControlKind::GroupBox: return new QGroupBox(text, parent);
    case app::ControlKind::Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameShape(QFrame::NoFrame);
        return panel;
    }
    case app::ControlKind::Label: return new QLabel(parent);
    case app::ControlKind::Edit: return new QLineEdit(text, parent);
    case app::ControlKind::Button: return new QPushButton(text, parent);
    }
    return nullptr;
}

// One control of the layout: its widget, named, placed, in its font.
QWidget* MakeControl(const app::Control& control, QWidget* parent) {
    QWidget* widget = NewWidget(control, parent);
    widget->setObjectName(CoreText(control.name));
    const app::LayoutRect& rect = control.rect;
    widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
    if (control.font)
        ui::ApplyFont(widget, *control.font);
    switch (control.kind) {
    case app::ControlKind::GroupBox:
    case app::ControlKind::Panel: MakeOpaque(widget); break;
    case app::ControlKind::Label: SetUpLabel(static_cast<QLabel*>(widget), control); break;
    case app::ControlKind::Button: SetUpButton(static_cast<QPushButton*>(widget)); break;
    case app::ControlKind::DrawingArea:
    case app::ControlKind::Edit: break;
    }
    return widget;
}

} // namespace

TForm1::FormReference::FormReference(TForm1* form) : form(form) { Form1 = form; }

TForm1::FormReference::~FormReference() {
    if (Form1 == form)
        Form1 = nullptr;
}

TForm1::TForm1(ui::ErrorReporter report, QWidget* parent)
    : QWidget(parent), program_(WindowColour(), ui::SystemDecimalSeparator()), report_(std::move(report)) {
    ui::InstallAccessibleRoles();
    BuildWindow();
    NameForScreenReaders();
    BindEvents();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::BuildWindow() {
    setObjectName(CoreText(app::kWindowName));
    setWindowTitle(CoreText(app::kWindowTitle));
    setWindowIcon(ui::ProgramIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    ui::ApplyFont(this, app::kWindowFont);
    // paintEvent covers every pixel it is asked for from the retained picture.
    setAttribute(Qt::WA_OpaquePaintEvent);

    BuildControls();
    BuildPopupMenu();
    Announcements = new ui::Announcer(this);
    Announcements->setObjectName(QStringLiteral("Announcer"));

    const std::vector<QWidget*> cycle = TabCycle();
    for (std::size_t i = 0; i + 1 < cycle.size(); ++i)
        setTabOrder(cycle[i], cycle[i + 1]);
}

// Every control of the layout in the table's order, which puts parents
// before their children and, among siblings, later ones on top.
void TForm1::BuildControls() {
    for (const app::Control& control : app::kControls) {
        QWidget* parent = control.parent == app::kWindowName ? this : findChild<QWidget*>(CoreText(control.parent));
        MakeControl(control, parent);
    }
    // Each control lands in the member of its name; a member whose control
    // is missing or of another kind stays null.
    const auto take = [this](auto*& member, const char* name) {
        member = findChild<std::remove_reference_t<decltype(*member)>*>(QLatin1String(name));
    };
#define QUELVANE_TAKE(member) take(member, #member)
    QUELVANE_TAKE(Shape1);
    QUELVANE_TAKE(GroupBox1);
    QUELVANE_TAKE(GroupBox2);
    QUELVANE_TAKE(Label1);
    QUELVANE_TAKE(Label2);
    QUELVANE_TAKE(Edit1);
    QUELVANE_TAKE(Edit2);
    QUELVANE_TAKE(Button1);
    QUELVANE_TAKE(Label3);
    QUELVANE_TAKE(Label4);
    QUELVANE_TAKE(Label5);
    QUELVANE_TAKE(Label6);
    QUELVANE_TAKE(Label7);
    QUELVANE_TAKE(Label8);
    QUELVANE_TAKE(Label9);
    QUELVANE_TAKE(Label10);
    QUELVANE_TAKE(Label12);
    QUELVANE_TAKE(Label11);
    QUELVANE_TAKE(Label13);
    QUELVANE_TAKE(Label14);
    QUELVANE_TAKE(Label15);
    QUELVANE_TAKE(Label16);
    QUELVANE_TAKE(Label17);
    QUELVANE_TAKE(Label18);
    QUELVANE_TAKE(Panel1);
    QUELVANE_TAKE(Panel2);
    QUELVANE_TAKE(Label19);
    QUELVANE_TAKE(Label20);
    QUELVANE_TAKE(Label21);
    QUELVANE_TAKE(Button2);
    QUELVANE_TAKE(Label22);
    QUELVANE_TAKE(Label23);
    QUELVANE_TAKE(Label24);
    QUELVANE_TAKE(Label25);
    QUELVANE_TAKE(Label26);
    QUELVANE_TAKE(Label27);
    QUELVANE_TAKE(Label28);
    QUELVANE_TAKE(Label29);
    QUELVANE_TAKE(Label30);
    QUELVANE_TAKE(Label31);
    QUELVANE_TAKE(Label32);
#undef QUELVANE_TAKE
}

// Names where the caption beside a control does not say it all: both input
// boxes would otherwise take the group box's title, and the density's scale
// stands in a label of its own.
void TForm1::NameForScreenReaders() {
    for (const app::Control& control : app::kControls) {
        if (control.accessibleName.empty())
            continue;
        findChild<QWidget*>(CoreText(control.name))->setAccessibleName(CoreText(control.accessibleName));
    }
    for (QLabel* readout : {Label9, Label10, Label5, Label6, Label20})
        NameReadout(readout);
}

void TForm1::BuildPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(CoreText(app::kPopupMenuName));
    for (const app::MenuItem& item : app::kPopupMenu) {
        QAction* action = item.IsSeparator() ? PopupMenu1->addSeparator() : PopupMenu1->addAction(CoreText(item.caption));
        action->setObjectName(CoreText(item.name));
    }
    Refresh1 = PopupMenu1->findChild<QAction*>(QStringLiteral("Refresh1"));
    N1 = PopupMenu1->findChild<QAction*>(QStringLiteral("N1"));
    Exit1 = PopupMenu1->findChild<QAction*>(QStringLiteral("Exit1"));
}

void TForm1::BindEvents() {
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Refresh1, &QAction::triggered, this, &TForm1::Refresh1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    Shape1->SetMouseDownHandler([this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        Shape1MouseDown(button, shift, x, y);
    });
    Shape1->SetLeaveHandler([this](ui::DrawingArea::Leave where) { LeaveShape1(where); });
    Shape1->SetCursorHandler([this](int x, int y, ui::DrawingArea::CursorChange why) {
        const std::string point = program_.PointDescription(x, y);
        DescribeShape1(point);
        // Coming in, the screen reader says the description with the name.
        if (why == ui::DrawingArea::CursorChange::Moved)
            Announcements->Announce(QString::fromStdString(point));
    });
    auto* nextPane = new QShortcut(QKeySequence(Qt::Key_F6), this);
    nextPane->setContext(Qt::WindowShortcut);
    connect(nextPane, &QShortcut::activated, this, &TForm1::SwitchKeyboardToShape1);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    copy->setContext(Qt::WindowShortcut);
    connect(copy, &QShortcut::activated, this, &TForm1::CopyReadoutsAndPicture);
    new CopyWithoutSelectionGoesToWindow(Edit1);
    new CopyWithoutSelectionGoesToWindow(Edit2);
}

std::vector<QWidget*> TForm1::TabCycle() const {
    std::vector<QWidget*> cycle;
    for (const app::Control* control : app::TabCycle())
        cycle.push_back(findChild<QWidget*>(CoreText(control->name)));
    return cycle;
}

void TForm1::SwitchKeyboardToShape1() {
    if (Shape1->hasFocus()) {
        LeaveShape1(ui::DrawingArea::Leave::Back);
        return;
    }
    keyboardBeforeShape1_ = QApplication::focusWidget();
    Shape1->setFocus(Qt::ShortcutFocusReason);
}

void TForm1::LeaveShape1(ui::DrawingArea::Leave where) {
    const std::vector<QWidget*> cycle = TabCycle();
    const auto from = std::find(cycle.begin(), cycle.end(), keyboardBeforeShape1_.data());
    const std::size_t at = from == cycle.end() ? 0 : static_cast<std::size_t>(from - cycle.begin());
    switch (where) {
    case ui::DrawingArea::Leave::Back:
        cycle[at]->setFocus(Qt::ShortcutFocusReason);
        break;
    case ui::DrawingArea::Leave::Next:
        cycle[(at + 1) % cycle.size()]->setFocus(Qt::TabFocusReason);
        break;
    case ui::DrawingArea::Leave::Previous:
        cycle[(at + cycle.size() - 1) % cycle.size()]->setFocus(Qt::BacktabFocusReason);
        break;
    }
}

void TForm1::CopyReadoutsAndPicture() {
    const QStringList readouts{Label9->text(), Label10->text(), Label5->text(), Label6->text(), Label20->text()};
    auto* data = new QMimeData;
    data->setText(readouts.join(QLatin1Char('\t')));
    data->setImageData(Figure());
    QGuiApplication::clipboard()->setMimeData(data);
}

QImage TForm1::Figure() {
    ui::FigureParts parts;
    parts.caption = QString::fromStdString(program_.Caption());
    parts.windowText = palette().color(QPalette::WindowText);
    parts.background = palette().color(QPalette::Window);
    return ui::ComposeFigure(program_.Picture(), parts);
}

void TForm1::FormCreate() {
    ShowWindow();
    PlotCommand();
}

namespace {

// Shows the busy pointer for as long as it lives. Commands run without
// returning to the event loop, so the pointer is all the user sees of one
// that takes a while.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace

void TForm1::Button1Click() { PlotCommand(); }

void TForm1::Refresh1Click() { PlotCommand(); }

void TForm1::Button2Click() { close(); }

void TForm1::Exit1Click() { close(); }

void TForm1::Shape1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    app::ProbeResult result;
    {
        std::optional<BusyPointer> busy;
        if (program_.ProbeTakesAWhile())
            busy.emplace();
        result = program_.Probe(X, Y);
    }
    if (const std::optional<app::Readouts>& readouts = result.readouts) {
        ShowReadout(Label5, readouts->ex);
        ShowReadout(Label6, readouts->ey);
        ShowReadout(Label9, readouts->x);
        ShowReadout(Label10, readouts->y);
        ShowReadout(Label20, readouts->e);
    }
    // How far each field readout lies from the exact field; a failed probe
    // leaves readouts that no longer belong to the pressed point, so none.
    const std::optional<app::ExactComparison>& exact = result.exact;
    const auto tooltip = [&](const app::ExactReadout& readout) {
        return QString::fromStdString(readout.tooltip) + QStringLiteral("\nCtrl+C copies the readouts and the picture.");
    };
    Label5->setToolTip(exact ? tooltip(exact->ex) : QString());
    Label6->setToolTip(exact ? tooltip(exact->ey) : QString());
    Label20->setToolTip(exact ? tooltip(exact->e) : QString());
    // A failed probe has no readouts for the point: only where it was; the
    // stop box says the rest.
    if (exact) {
        const std::string notes = ExactNotes(*exact);
        DescribeShape1(Sentences({result.spoken, notes}));
        Announcements->Announce(QString::fromStdString(result.spoken), QString::fromStdString(notes));
    } else {
        DescribeShape1(program_.PointDescription(X, Y));
    }
    if (result.error)
        report_(*result.error);
}

void TForm1::ShowWindow() {
    if (!placed_) {
        // Centred on the whole screen the first time, then left where the user
        // puts it. Until the window is on screen the window system has not
        // said how large its frame is, so the frame is centred once more when
        // the window is first exposed, unless it has left its first place.
        winId();
        windowHandle()->installEventFilter(this);
        CentreFrameOnScreen();
        firstPosition_ = pos();
        placed_ = true;
        centreWhenExposed_ = true;
    }
    show();
    raise();
    activateWindow();
}

void TForm1::CentreFrameOnScreen() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = frameGeometry();
    const QPoint centred(screen.left() + std::max((screen.width() - frame.width()) / 2, 0),
                         screen.top() + std::max((screen.height() - frame.height()) / 2, 0));
    if (frame.topLeft() != centred)
        move(centred);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (centreWhenExposed_ && event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        centreWhenExposed_ = false;
        // The frame gets the first position, or the window inside it does,
        // as the window manager reads it; anywhere else the user has moved it.
        if (frameGeometry().topLeft() == firstPosition_ || geometry().topLeft() == firstPosition_)
            CentreFrameOnScreen();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::PlotCommand() {
    app::PlotResult result;
    {
        // The whole grid: a moment for short wires, up to a second for long ones.
        const BusyPointer busy;
        result = program_.Plot(Edit1->text().toStdString(), Edit2->text().toStdString());
    }
    // The picture is retained, so one update covers both the blanking and
    // whatever the command drew after it, even if it ended in an error: the
    // error report's event loop paints the picture as it was left.
    const plot::DrawingBounds& changed = result.changed;
    update(changed.Left, changed.Top, changed.Width, changed.Height);
    // The picture first: it is the news.
    const std::string picture = program_.PictureDescription();
    const QPoint cursor = Shape1->ProbeCursor();
    Shape1->setAccessibleDescription(
        QString::fromStdString(Sentences({picture, program_.PointDescription(cursor.x(), cursor.y())})));
    Announcements->Announce(QString::fromStdString(picture));
    if (result.error)
        report_(*result.error);
}

void TForm1::DescribeShape1(const std::string& news) {
    Shape1->setAccessibleDescription(QString::fromStdString(Sentences({news, program_.PictureDescription()})));
}

void TForm1::paintEvent(QPaintEvent* event) {
    const platform::RasterCanvas& surface = program_.Picture();
    const QImage picture(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(), surface.Height(),
                         QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(event->rect(), picture, event->rect());
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->popup(event->globalPos()); }

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        program_.SetDecimalSeparator(ui::SystemDecimalSeparator());
    QWidget::changeEvent(event);
}
