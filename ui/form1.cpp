#include "ui/form1.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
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
#include "app/describe.h"
#include "app/say.h"
#include "ui/decimal_separator.h"
#include "ui/explore_window.h"
#include "ui/figure.h"
#include "ui/fonts.h"
#include "ui/lines_overlay.h"
#include "ui/program_icon.h"

namespace {

using ui::CoreText;

app::Color WindowColour() { return QApplication::palette().color(QPalette::Window).rgb() & 0xFFFFFFu; }

// A screen reader meets a readout alone, without the "x =" before it and
// the unit after it: its name says all three ("x, 5.000 m").
void NameReadout(QLabel* label, const app::ReadoutMeaning& meaning) {
    label->setAccessibleName(CoreText(app::ReadoutName(meaning, label->text().toStdString())));
}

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

} // namespace

TForm1::FormReference::FormReference(TForm1* form) : form(form) { Form1 = form; }

TForm1::FormReference::~FormReference() {
    if (Form1 == form)
        Form1 = nullptr;
}

TForm1::TForm1(ui::ErrorReporter report, QWidget* parent)
    : QWidget(parent), program_(WindowColour(), ui::SystemDecimalSeparator()), report_(std::move(report)) {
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

    Announcements = new ui::Announcer(this);
    Announcements->setObjectName(QStringLiteral("Announcer"));

    const std::vector<QWidget*> cycle = TabCycle();
    for (std::size_t i = 0; i + 1 < cycle.size(); ++i)
        setTabOrder(cycle[i], cycle[i + 1]);
}

// Names where the caption beside a control does not say it all: both input
// boxes would otherwise take the group box's title, and the density's scale
// stands in a label of its own.
// The keys of the drawing area are said where a student starts: on the
// window and on both input boxes.
void TForm1::NameForScreenReaders() {
    for (const app::Control& control : app::kControls) {
        const std::string name = app::ScreenReaderName(control);
        if (name.empty())
            continue;
        findChild<QWidget*>(CoreText(control.name))->setAccessibleName(CoreText(name));
    }
    for (const app::Control* readout : app::ReadoutControls())
        NameReadout(findChild<QLabel*>(CoreText(readout->name)), *readout->readout);
    for (QWidget* described : std::initializer_list<QWidget*>{this, Edit1, Edit2})
        described->setAccessibleDescription(CoreText(app::WindowKeysHint()));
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
    Shape1->SetCursorHandler([this](QPoint from, QPoint to, ui::DrawingArea::CursorChange why) {
        Shape1->setAccessibleDescription(CoreText(program_.DescribeShape1(to.x(), to.y())));
        // Coming in, the screen reader says the description with the name.
        if (why == ui::DrawingArea::CursorChange::Moved)
            Announcements->Announce(CoreText(program_.CursorNews(from.x(), from.y(), to.x(), to.y())));
    });
    Shape1->SetRepeatHandler([this] { Announcements->Announce(CoreText(program_.LastReading())); });
    auto* nextPane = new QShortcut(QKeySequence(Qt::Key_F6), this);
    nextPane->setContext(Qt::WindowShortcut);
    connect(nextPane, &QShortcut::activated, this, &TForm1::SwitchKeyboardToShape1);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    copy->setContext(Qt::WindowShortcut);
    connect(copy, &QShortcut::activated, this, &TForm1::CopyReadoutsAndPicture);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_E)}) {
        auto* explore = new QShortcut(keys, this);
        explore->setContext(Qt::WindowShortcut);
        connect(explore, &QShortcut::activated, this, &TForm1::OpenExplore);
    }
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
    // Once more where the keys are first used, for a student who came here
    // without reading the descriptions.
    if (!keysHintSaid_) {
        keysHintSaid_ = true;
        Announcements->Announce(CoreText(app::WindowKeysHint()));
    }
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
    QStringList readouts;
    for (const app::Control* readout : app::ReadoutControls())
        readouts << findChild<QLabel*>(CoreText(readout->name))->text();
    auto* data = new QMimeData;
    data->setText(readouts.join(QLatin1Char('\t')));
    data->setImageData(Figure());
    QGuiApplication::clipboard()->setMimeData(data);
    // The clipboard shows nothing: without a word the keys seem to have failed.
    Announcements->Announce(CoreText(app::Say("reading.copied")));
}

QImage TForm1::Figure() {
    ui::FigureParts parts;
    parts.caption = QString::fromStdString(program_.Caption());
    parts.windowText = palette().color(QPalette::WindowText);
    parts.background = palette().color(QPalette::Window);
    if (linesOver_ != nullptr && !linesOver_->isHidden())
        parts.areaOverlay = linesOver_->Image();
    return ui::ComposeFigure(program_.Picture(), parts);
}

void TForm1::OpenExplore() {
    if (!explore_) {
        linesOver_ = new ui::LinesOverlay(this);
        explore_ = std::make_unique<ui::ExploreWindow>(program_, this, linesOver_,
                                                       [this](const std::string& text) { report_(text); });
    }
    explore_->show();
    explore_->raise();
    explore_->activateWindow();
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
    ShowProbe(result, X, Y);
    if (explore_)
        explore_->Follow();
    if (result.error)
        report_(*result.error);
}

// The readouts and their notes by what each label shows. A failed probe
// leaves readouts that no longer belong to the pressed point, so no notes,
// and the drawing area says only where it was; the stop box says the rest.
void TForm1::ShowProbe(const app::ProbeResult& result, int X, int Y) {
    for (const app::Control* control : app::ReadoutControls()) {
        const app::ReadoutMeaning& meaning = *control->readout;
        auto* label = findChild<QLabel*>(CoreText(control->name));
        if (result.readouts) {
            ui::SetCaption(label, CoreText(result.readouts->Of(meaning.quantity)));
            NameReadout(label, meaning);
        }
        const app::ExactReadout* note = result.exact ? result.exact->NoteOf(meaning.quantity) : nullptr;
        if (note != nullptr || result.exact == std::nullopt)
            label->setToolTip(note != nullptr ? CoreText(app::ReadoutTooltip(*note)) : QString());
    }
    Shape1->setAccessibleDescription(CoreText(program_.DescribeShape1AfterProbe(result, X, Y)));
    const app::Speech speech =
        program_.ProbeSpeech(result, Edit1->text().toStdString(), Edit2->text().toStdString());
    if (!speech.text.empty())
        Announcements->Announce(CoreText(speech.text), CoreText(speech.detail));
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
        result = program_.PlotField(Edit1->text().toStdString(), Edit2->text().toStdString());
    }
    // The picture is retained, so one update covers both the blanking and
    // whatever the command drew after it, even if it ended in an error: the
    // error report's event loop paints the picture as it was left.
    const app::LayoutRect& changed = result.changed;
    update(changed.left, changed.top, changed.width, changed.height);
    // The picture first: it is the news.
    const QPoint cursor = Shape1->ProbeCursor();
    Shape1->setAccessibleDescription(CoreText(program_.DescribeShape1AfterPlot(cursor.x(), cursor.y())));
    Announcements->Announce(CoreText(program_.PictureDescription()));
    if (explore_)
        explore_->Follow();
    if (result.error)
        report_(*result.error);
}

void TForm1::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), ui::PictureImage(program_.Picture()), event->rect());
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->popup(event->globalPos()); }

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        program_.SetDecimalSeparator(ui::SystemDecimalSeparator());
        if (explore_)
            explore_->Follow();
    }
    QWidget::changeEvent(event);
}

// Exit, the button and the menu's, and the window system's close all come
// here: Explore goes with the window.
void TForm1::closeEvent(QCloseEvent* event) {
    if (explore_)
        explore_->close();
    QWidget::closeEvent(event);
}
