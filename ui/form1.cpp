#include "ui/form1.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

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

#include "ui/accessibility.h"
#include "ui/announcer.h"
#include "ui/decimal_separator.h"
#include "ui/figure.h"
#include "ui/fonts.h"
#include "ui/program_icon.h"

using ui::LayoutFont;

namespace {

platform::Color WindowColour() {
    return QApplication::palette().color(QPalette::Window).rgb() & 0xFFFFFFu;
}

// A label keeps at least its designed width and grows to the right when its
// text needs more room (its minimum width is the designed one).
void SetCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->resize(label->fontMetrics().horizontalAdvance(text), label->height());
}

// What each readout shows, for its accessible name.
struct ReadoutMeaning {
    const char* label;
    const char* quantity;
    const char* unit;
};

constexpr ReadoutMeaning kReadoutMeanings[] = {
    {"Label9", "x", "m"}, {"Label10", "y", "m"}, {"Label5", "Ex", "N/C"}, {"Label6", "Ey", "N/C"}, {"Label20", "E", "N/C"},
};

// A screen reader meets a readout alone, without the "x =" before it and
// the unit after it: its name says all three ("x, 5.000 m").
void NameReadout(QLabel* label) {
    for (const ReadoutMeaning& meaning : kReadoutMeanings)
        if (label->objectName() == QLatin1String(meaning.label))
            label->setAccessibleName(QStringLiteral("%1, %2 %3")
                                         .arg(QLatin1String(meaning.quantity), label->text(),
                                              QLatin1String(meaning.unit)));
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

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const char* text,
                  LayoutFont font) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setMinimumWidth(geometry.width());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::ApplyFont(label, font);
    SetCaption(label, QString::fromUtf8(text));
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect geometry, const char* text) {
    auto* edit = new QLineEdit(QString::fromLatin1(text), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    return edit;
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

QPushButton* MakeButton(QWidget* parent, const char* name, QRect geometry, const char* text) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // No button is the default one: Enter in an input box and Esc anywhere
    // start no command.
    button->setAutoDefault(false);
    button->setDefault(false);
    new EnterPressesButton(button);
    return button;
}

// Group boxes and panels are opaque: the window's picture shows only where
// none of them lies.
void MakeOpaque(QWidget* widget) { widget->setAutoFillBackground(true); }

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, QRect geometry, const char* title) {
    auto* box = new QGroupBox(QString::fromLatin1(title), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    MakeOpaque(box);
    return box;
}

QFrame* MakePanel(QWidget* parent, const char* name, QRect geometry, LayoutFont font) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(geometry);
    panel->setFrameShape(QFrame::NoFrame);
    ui::ApplyFont(panel, font);
    MakeOpaque(panel);
    return panel;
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
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quelvane"));
    setWindowIcon(ui::ProgramIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    ui::ApplyFont(this, LayoutFont::Window);
    // paintEvent covers every pixel it is asked for from the retained picture.
    setAttribute(Qt::WA_OpaquePaintEvent);

    Shape1 = new ui::DrawingArea(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    const plot::DrawingBounds& shape = app::Program::kShape1;
    Shape1->setGeometry(shape.Left, shape.Top, shape.Width, shape.Height);
    GroupBox1 = MakeGroupBox(this, "GroupBox1", {0, -2, 170, 196}, " Inputs ");
    GroupBox2 = MakeGroupBox(this, "GroupBox2", {0, 194, 170, 206}, " Outputs ");
    Panel1 = MakePanel(this, "Panel1", {0, 400, 601, 41}, LayoutFont::Strip);
    Panel2 = MakePanel(this, "Panel2", {570, 0, 33, 401}, LayoutFont::Window);

    BuildInputs();
    BuildOutputs();
    BuildBottomStrip();
    BuildRightStrip();
    BuildPopupMenu();
    Announcements = new ui::Announcer(this);
    Announcements->setObjectName(QStringLiteral("Announcer"));

    const std::array<QWidget*, 4> cycle = TabCycle();
    for (std::size_t i = 0; i + 1 < cycle.size(); ++i)
        setTabOrder(cycle[i], cycle[i + 1]);
}

void TForm1::BuildInputs() {
    Label1 = MakeLabel(GroupBox1, "Label1", {8, 22, 110, 13}, "Length of wire in meter:", LayoutFont::Window);
    Edit1 = MakeEdit(GroupBox1, "Edit1", {8, 37, 113, 21}, "4");
    Label2 = MakeLabel(GroupBox1, "Label2", {8, 81, 112, 13}, "Charge Density in C/m :", LayoutFont::Window);
    Label12 = MakeLabel(GroupBox1, "Label12", {124, 105, 42, 11}, "x E-10", LayoutFont::Exponent);
    Edit2 = MakeEdit(GroupBox1, "Edit2", {8, 97, 113, 21}, "2");
    Button1 = MakeButton(GroupBox1, "Button1", {6, 148, 157, 33}, "Plot");
}

void TForm1::BuildOutputs() {
    QWidget* box = GroupBox2;
    Label11 = MakeLabel(box, "Label11", {11, 24, 150, 16}, "Click on the drawing area.", LayoutFont::Hint);
    Label13 = MakeLabel(box, "Label13", {16, 48, 50, 13}, "Position:", LayoutFont::Heading);
    Label7 = MakeLabel(box, "Label7", {16, 64, 14, 13}, "x =", LayoutFont::Window);
    Label9 = MakeLabel(box, "Label9", {56, 64, 27, 13}, "0.000", LayoutFont::Window);
    Label14 = MakeLabel(box, "Label14", {96, 64, 8, 13}, "m", LayoutFont::Window);
    Label8 = MakeLabel(box, "Label8", {16, 80, 14, 13}, "y =", LayoutFont::Window);
    Label10 = MakeLabel(box, "Label10", {56, 80, 27, 13}, "0.000", LayoutFont::Window);
    Label15 = MakeLabel(box, "Label15", {96, 80, 8, 13}, "m", LayoutFont::Window);
    Label16 = MakeLabel(box, "Label16", {16, 123, 79, 13}, "Electric Filed:", LayoutFont::Heading);
    Label3 = MakeLabel(box, "Label3", {16, 139, 21, 13}, "Ex =", LayoutFont::Window);
    Label5 = MakeLabel(box, "Label5", {56, 139, 27, 13}, "0.000", LayoutFont::Window);
    Label17 = MakeLabel(box, "Label17", {120, 139, 20, 13}, "N/C", LayoutFont::Window);
    Label4 = MakeLabel(box, "Label4", {16, 155, 21, 13}, "Ey =", LayoutFont::Window);
    Label6 = MakeLabel(box, "Label6", {56, 154, 27, 13}, "0.000", LayoutFont::Window);
    Label18 = MakeLabel(box, "Label18", {120, 155, 20, 13}, "N/C", LayoutFont::Window);
    Label19 = MakeLabel(box, "Label19", {18, 171, 19, 13}, "E  =", LayoutFont::Window);
    Label20 = MakeLabel(box, "Label20", {56, 170, 27, 13}, "0.000", LayoutFont::Window);
    Label21 = MakeLabel(box, "Label21", {120, 170, 20, 13}, "N/C", LayoutFont::Window);
}

// Names where the caption beside a control does not say it all: both input
// boxes would otherwise take the group box's title, and the density's scale
// stands in a label of its own.
void TForm1::NameForScreenReaders() {
    Edit1->setAccessibleName(QStringLiteral("Length of wire, m"));
    Edit2->setAccessibleName(QStringLiteral("Charge density, 10^-10 C/m"));
    Label16->setAccessibleName(QStringLiteral("Electric field"));
    Shape1->setAccessibleName(QStringLiteral("Field plot"));
    for (QLabel* readout : {Label9, Label10, Label5, Label6, Label20})
        NameReadout(readout);
}

void TForm1::BuildBottomStrip() {
    QWidget* strip = Panel1;
    Label22 = MakeLabel(strip, "Label22", {564, 3, 14, 14}, "10", LayoutFont::Tick);
    Label23 = MakeLabel(strip, "Label23", {162, 5, 21, 14}, "-10", LayoutFont::Tick);
    Label24 = MakeLabel(strip, "Label24", {262, 3, 14, 14}, "-5", LayoutFont::Tick);
    Label25 = MakeLabel(strip, "Label25", {468, 3, 7, 14}, "5", LayoutFont::Tick);
    Label26 = MakeLabel(strip, "Label26", {367, 3, 7, 14}, "0", LayoutFont::Tick);
    Label32 = MakeLabel(strip, "Label32", {367, 15, 9, 17}, "y", LayoutFont::AxisName);
    Button2 = MakeButton(strip, "Button2", {2, 3, 156, 29}, "Exit");
}

void TForm1::BuildRightStrip() {
    QWidget* strip = Panel2;
    Label27 = MakeLabel(strip, "Label27", {4, 293, 14, 14}, "-5", LayoutFont::Tick);
    Label28 = MakeLabel(strip, "Label28", {9, 94, 7, 14}, "5", LayoutFont::Tick);
    Label29 = MakeLabel(strip, "Label29", {3, 1, 14, 14}, "10", LayoutFont::Tick);
    Label30 = MakeLabel(strip, "Label30", {9, 192, 7, 14}, "0", LayoutFont::Tick);
    Label31 = MakeLabel(strip, "Label31", {23, 190, 9, 17}, "x", LayoutFont::AxisName);
}

void TForm1::BuildPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Refresh1 = PopupMenu1->addAction(QStringLiteral("Plot"));
    Refresh1->setObjectName(QStringLiteral("Refresh1"));
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Exit1 = PopupMenu1->addAction(QStringLiteral("Exit"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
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

std::array<QWidget*, 4> TForm1::TabCycle() const { return {Edit1, Button1, Edit2, Button2}; }

void TForm1::SwitchKeyboardToShape1() {
    if (Shape1->hasFocus()) {
        LeaveShape1(ui::DrawingArea::Leave::Back);
        return;
    }
    keyboardBeforeShape1_ = QApplication::focusWidget();
    Shape1->setFocus(Qt::ShortcutFocusReason);
}

void TForm1::LeaveShape1(ui::DrawingArea::Leave where) {
    const std::array<QWidget*, 4> cycle = TabCycle();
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
    const plot::DrawingBounds& area = app::Program::kShape1;
    ui::FigureParts parts;
    parts.area = QRect(area.Left, area.Top, area.Width, area.Height);
    parts.labels = {Label22, Label23, Label24, Label25, Label26, Label27, Label28, Label29, Label30, Label31, Label32};
    parts.caption = QString::fromStdString(program_.Caption());
    parts.captionFont = ui::MakeFont(LayoutFont::Window);
    parts.captionColour = palette().color(QPalette::WindowText);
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
