/*
 * Shows the lesson's two charts with their numbers and switches the lines laid over the main
 * window's picture, all computed on a worker thread. Follow copies the program's present state
 * into subject_ and sets the potential at once; StartWorking sends that copy to the thread; the
 * watcher's finished signal brings the records back, and ShowRecords fills heading, charts, tables
 * and overlay from them. subject_ is the state wanted, working_ the one being computed and shown_
 * the one on screen, and an answer that no longer matches subject_ is dropped. Saving works from
 * the state on screen, so a file agrees with what the user sees.
 */
#include "ui/explore_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtConcurrent/QtConcurrentRun>

#include "app/explore_record.h"
#include "app/explore_texts.h"
#include "app/say.h"
#include "ui/core_text.h"
#include "ui/explore_charts.h"
#include "ui/lines_overlay.h"
#include "ui/program_icon.h"

namespace ui {

namespace {

// Room for a chart at the size the page draws it and for a few rows of its
// numbers, where the screen has it.
constexpr QSize kStartSize(640, 760);

// "profile" -> "Profile": the start of the object names of a chart's parts.
QString PartPrefix(const app::ChartWords& words) {
    // The member's name must not be empty, since its first character is changed in place.
    QString prefix = CoreText(words.member);
    prefix[0] = prefix[0].toUpper();
    return prefix;
}

// A value that is no array gives an empty list. An element that is no string gives an empty text
// rather than being left out, so the later cells of a row keep their columns.
std::vector<std::string> TextsOf(const QJsonValue& array) {
    std::vector<std::string> texts;
    for (const QJsonValue& text : array.toArray())
        texts.push_back(text.toString().toStdString());
    return texts;
}

QPushButton* Button(std::string_view text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(CoreText(text), parent);
    button->setObjectName(name);
    // In a dialog, an auto-default button can be pressed by Enter while the focus is on another
    // control.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Returns an empty path when the user cancels, which Save takes as the wish to write nothing.
QString ChooseSaveFile(QWidget* parent, const QString& suggested, const QString& filter) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(parent, QString(), QDir(folder).filePath(suggested), filter);
}

ExploreWindow::ExploreWindow(const app::Program& program, QWidget* mainWindow, LinesOverlay* overlay,
                             ErrorReporter report, SaveChooser choose)
    : program_(program), mainWindow_(mainWindow), overlay_(overlay), report_(std::move(report)),
      choose_(std::move(choose)) {
    setObjectName(QStringLiteral("Explore"));
    setWindowTitle(CoreText(app::Say("explore.title")));
    setWindowIcon(ProgramIcon());
    BuildWindow();
    // Runs in the window's own thread, from its event loop, so it may touch widgets and members
    // without a lock.
    connect(&watcher_, &QFutureWatcherBase::finished, this, [this] {
        const Records records = watcher_.result();
        // Must come before StartWorking below, which returns at once while working_ is set.
        working_.reset();
        // Shown only while still what the window is about; else the newer
        // state is worked out at once.
        if (records.request == Request{subject_})
            ShowRecords(records);
        else if (isVisible())
            StartWorking();
    });
    // Goes through close() and so through closeEvent, which hands the keyboard back to the main
    // window.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    // The window is not visible yet, so this fills in the subject and the potential but starts no
    // work; showEvent calls it again.
    Follow();
}

// Without the disconnection a finished signal could still reach the lambda that uses the window's
// members while they are being taken down.
ExploreWindow::~ExploreWindow() {
    // The thread's work is dropped with the watcher; it reads nothing of the
    // window, so it may end after it.
    watcher_.disconnect(this);
}

// Creates the widgets once; later updates change only their contents. Texts that depend on the
// subject stay empty until Follow and ShowRecords set them.
void ExploreWindow::BuildWindow() {
    auto* layout = new QVBoxLayout(this);
    Potential = new QLabel(this);
    Potential->setObjectName(QStringLiteral("Potential"));
    // The first stop of the Tab cycle, where the keyboard lands when Explore
    // opens: the news of the last probe, read out by a screen reader.
    Potential->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Has to follow the interaction flags: setting text selectable by keyboard makes QLabel choose
    // click focus by itself, which would take the label out of the Tab cycle.
    Potential->setFocusPolicy(Qt::StrongFocus);
    ShowLines = new QCheckBox(CoreText(app::Say("lines.choice")), this);
    ShowLines->setObjectName(QStringLiteral("ShowLines"));
    LinesDescription = new QLabel(this);
    LinesDescription->setObjectName(QStringLiteral("LinesDescription"));
    LinesDescription->setWordWrap(true);
    LinesDescription->hide();
    Heading = new QLabel(this);
    Heading->setObjectName(QStringLiteral("Heading"));
    QFont bold = Heading->font();
    bold.setBold(true);
    Heading->setFont(bold);
    Charts = new QTabWidget(this);
    Charts->setObjectName(QStringLiteral("Charts"));
    Charts->setAccessibleName(CoreText(app::Say("explore.charts")));
    // The same index links Parts, app::kExploreCharts and the tabs; the button handlers made in
    // BuildChartPart rely on it too.
    for (std::size_t i = 0; i < Parts.size(); ++i) {
        Parts[i] = BuildChartPart(app::kExploreCharts[i]);
        Charts->addTab(Parts[i].page, CoreText(app::Say(app::kExploreCharts[i].title)));
    }
    layout->addWidget(Potential);
    layout->addWidget(ShowLines);
    layout->addWidget(LinesDescription);
    layout->addWidget(Heading);
    layout->addWidget(Charts, 1);

    // The potential, the box, the chart's tabs, then each chart's own
    // controls in the order they stand; Tab skips those of the page not
    // shown.
    std::vector<QWidget*> order{Potential, ShowLines, Charts};
    // The key and the sentence are left out because they take no keyboard focus.
    for (const ChartPart& part : Parts)
        order.insert(order.end(), {part.chart, part.table, part.csv, part.png, part.png2x});
    // setTabOrder needs both widgets in the same window, so this waits until addTab has taken in
    // the pages, which are built without a parent.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The signal's bool is not passed on; ShowOverlay reads the box itself, so other callers can
    // use it as well.
    connect(ShowLines, &QCheckBox::toggled, this, &ExploreWindow::ShowOverlay);
    resize(kStartSize);
}

ExploreWindow::ChartPart ExploreWindow::BuildChartPart(const app::ChartWords& words) {
    const QString prefix = PartPrefix(words);
    ChartPart part;
    // Kept as a pointer, so the words must outlive the window, as the entries of
    // app::kExploreCharts do.
    part.words = &words;
    part.page = new QWidget;
    part.page->setObjectName(prefix);
    auto* layout = new QVBoxLayout(part.page);

    part.chart = new QChartView(part.page);
    part.chart->setObjectName(prefix + QStringLiteral("Chart"));
    part.chart->setRenderHint(QPainter::Antialiasing);
    part.chart->setFocusPolicy(Qt::StrongFocus);
    part.chart->setMinimumSize(360, 260);
    part.chart->setAccessibleName(CoreText(app::Say(words.title)));
    part.key = new ChartKey(part.page);
    part.key->setObjectName(prefix + QStringLiteral("Key"));
    part.sentence = new QLabel(part.page);
    part.sentence->setObjectName(prefix + QStringLiteral("Sentence"));
    part.sentence->setWordWrap(true);
    part.sentence->setTextInteractionFlags(Qt::TextSelectableByMouse);

    part.numbers = new QStandardItemModel(part.page);
    part.table = new QTableView(part.page);
    part.table->setObjectName(prefix + QStringLiteral("Table"));
    part.table->setModel(part.numbers);
    part.table->setAccessibleName(CoreText(app::ChartTableName(words)));
    // Tab goes on to the buttons; the arrows move from cell to cell.
    part.table->setTabKeyNavigation(false);
    part.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    part.table->verticalHeader()->hide();
    // Rows follow the font: a font 14 pixels high gives rows of 20.
    part.table->verticalHeader()->setDefaultSectionSize(part.table->fontMetrics().height() + 6);
    part.table->setMinimumHeight(120);

    auto* buttons = new QHBoxLayout;
    part.csv = Button(app::Say("explore.save-csv"), prefix + QStringLiteral("Csv"), part.page);
    part.png = Button(app::Say("explore.save-png"), prefix + QStringLiteral("Png"), part.page);
    part.png2x = Button(app::Say("explore.save-png-2x"), prefix + QStringLiteral("Png2x"), part.page);
    for (QPushButton* button : {part.csv, part.png, part.png2x})
        buttons->addWidget(button);
    buttons->addStretch(1);

    // Chart and table share the height 4 to 2 as far as their minimum sizes allow; key, sentence
    // and buttons have no stretch.
    layout->addWidget(part.chart, 4);
    layout->addWidget(part.key);
    layout->addWidget(part.sentence);
    layout->addWidget(part.table, 2);
    layout->addLayout(buttons);

    // Found by address, so `words` must be the array's own entry; a copy of the first would give
    // 1. The handlers capture the index because `part` is a local that is returned by value, while
    // Parts[index] is filled by the time a button can be clicked.
    const std::size_t index = &words == &app::kExploreCharts[0] ? 0 : 1;
    connect(part.csv, &QPushButton::clicked, this, [this, index] { SaveCsv(Parts[index]); });
    connect(part.png, &QPushButton::clicked, this, [this, index] { SavePng(Parts[index], 1); });
    connect(part.png2x, &QPushButton::clicked, this, [this, index] { SavePng(Parts[index], 2); });
    return part;
}

// Unlike the Tab order, this takes in the widgets without keyboard focus too.
std::vector<QWidget*> ExploreWindow::Controls() const {
    std::vector<QWidget*> controls{Potential, ShowLines, LinesDescription, Heading, Charts};
    for (const ChartPart& part : Parts)
        controls.insert(controls.end(), {part.chart, part.key, part.sentence, part.table, part.csv, part.png, part.png2x});
    return controls;
}

void ExploreWindow::Follow() {
    subject_ = program_.Lesson();
    Potential->setText(CoreText(subject_.potential));
    Potential->setAccessibleName(CoreText(subject_.potentialName));
    // Lines of another wire, or over a picture that no longer shows one,
    // go at once rather than when the new ones are worked out.
    if (shown_) {
        // The lines depend on these four values alone. A new probe of the same wire changes only
        // its place and potential, so the lines stay up while the charts are worked out again.
        const app::LessonSubject& shown = shown_->subject;
        if (shown.length != subject_.length || shown.chargeDensity != subject_.chargeDensity ||
            shown.plotted != subject_.plotted || shown.decimalSeparator != subject_.decimalSeparator)
            overlay_->SetLines({});
    }
    // A hidden window costs no calculation; it catches up in showEvent.
    if (isVisible())
        StartWorking();
}

// An empty shown_ differs from any request, so a visible window that has never been filled counts
// as busy. Work still running counts even after the window is hidden.
bool ExploreWindow::Busy() const { return working_.has_value() || (isVisible() && shown_ != Request{subject_}); }

// One calculation runs at a time. If the subject changes three times during it, those calls return
// here, and at most one more calculation follows, for the last state.
void ExploreWindow::StartWorking() {
    const Request request{subject_};
    if (working_ || shown_ == request)
        return;  // the thread's answer asks again if it is out of date
    working_ = request;
    // The thread works on its own copy of the request, so a Follow in the meantime cannot change
    // the values halfway, and the answer carries the request it belongs to.
    watcher_.setFuture(QtConcurrent::run([request] {
        const app::LessonSubject& s = request.subject;
        Records records{request, {}, {}};
        records.explore = QByteArray::fromStdString(
            app::ExploreRecord(s.length, s.chargeDensity, s.x, s.y, s.probed, s.decimalSeparator));
        // With nothing plotted the lines stay empty, which ShowRecords turns into an empty
        // drawing.
        if (s.plotted)
            records.lines = QByteArray::fromStdString(app::LinesRecord(s.length, s.chargeDensity, s.decimalSeparator));
        return records;
    }));
}

void ExploreWindow::ShowRecords(const Records& records) {
    // shown_ and explore_ change together; the save methods combine the two and need them to be of
    // one state.
    shown_ = records.request;
    explore_ = QJsonDocument::fromJson(records.explore).object();
    Heading->setText(explore_.value(QLatin1String("heading")).toString());
    for (ChartPart& part : Parts)
        ShowChart(part);
    LinesDrawing lines = records.lines.isEmpty() ? LinesDrawing{} : DrawingOfLinesRecord(records.lines);
    LinesDescription->setText(lines.description.isEmpty()
                                  ? QString()
                                  : CoreText(app::LinesCaption(lines.description.toStdString())));
    overlay_->SetLines(std::move(lines));
    // Comes after the description's text is set, since an empty description keeps its label
    // hidden.
    ShowOverlay();
    // Sent last, when the widgets are filled and Busy is already false.
    emit RecordsShown();
}

void ExploreWindow::ShowChart(ChartPart& part) {
    const QJsonObject data = explore_.value(CoreText(part.words->member)).toObject();
    QChart* old = part.chart->chart();
    part.chart->setChart(MakeExploreChart(*part.words, explore_));
    delete old;  // the view gives the chart it held back, not away
    // Read from the view's present chart, so the new chart must be set first.
    part.key->SetEntries(KeyOf(*part.chart->chart()));
    std::vector<std::string> names;
    for (const KeyEntry& entry : part.key->Entries())
        names.push_back(entry.name.toStdString());
    // The key is painted, not made of labels, so a screen reader learns the series' names from
    // here.
    part.key->setAccessibleName(CoreText(app::ChartKeyName(names)));
    const QString sentence = data.value(QLatin1String("sentence")).toString();
    part.sentence->setText(sentence);
    part.chart->setAccessibleDescription(sentence);

    QStandardItemModel& numbers = *part.numbers;
    // Drops the old rows and headers; without it each update would add its rows below the last
    // ones.
    numbers.clear();
    QStringList columns;
    for (const QJsonValue& column : data.value(QLatin1String("columns")).toArray())
        columns << column.toString();
    numbers.setHorizontalHeaderLabels(columns);
    for (const QJsonValue& row : data.value(QLatin1String("rows")).toArray()) {
        QList<QStandardItem*> cells;
        for (const QJsonValue& cell : row.toArray()) {
            // The record holds its numbers as finished text, so the table and the CSV file show
            // the same digits.
            auto* item = new QStandardItem(cell.toString());
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cells << item;
        }
        numbers.appendRow(cells);
    }
    part.table->resizeColumnsToContents();
}

// The overlay needs both the box checked and this window visible, so this is called whenever
// either changes and after new lines arrive.
void ExploreWindow::ShowOverlay() {
    const bool shown = ShowLines->isChecked();
    LinesDescription->setVisible(shown && !LinesDescription->text().isEmpty());
    overlay_->setVisible(shown && isVisible());
    if (overlay_->isVisible())
        overlay_->raise();
}

void ExploreWindow::showEvent(QShowEvent* event) {
    // Placed on the first showing only, so a window the user has moved opens again where it was
    // left.
    if (!placed_) {
        PlaceBesideMainWindow();
        placed_ = true;
    }
    QWidget::showEvent(event);
    // The window already counts as visible here, so Follow starts the work for whatever changed
    // while it was hidden.
    Follow();
    ShowOverlay();
}

// Whether this window is active is asked before it goes; closed while another window is active, it
// moves no focus.
void ExploreWindow::closeEvent(QCloseEvent* event) {
    // Closed from the keyboard here (Esc), the keyboard goes back to the
    // main window, to the control it was on.
    if (isActiveWindow() && mainWindow_->isVisible())
        mainWindow_->activateWindow();
    QWidget::closeEvent(event);
}

// Leaves the ShowLines box as it is, so the lines come back with the next showing.
void ExploreWindow::hideEvent(QHideEvent* event) {
    // The main window is left as it was before Explore opened.
    overlay_->hide();
    QWidget::hideEvent(event);
}

// Beside the main window, to its right or else to its left, where the
// screen has room; where it has neither, on the side with more, as far from
// the main window as the screen allows.
void ExploreWindow::PlaceBesideMainWindow() {
    const QScreen* screen = mainWindow_->screen();
    // With no screen known, the start size at the origin stands in for it.
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(QPoint(0, 0), kStartSize);
    resize(std::min(kStartSize.width(), room.width()), std::min(kStartSize.height(), room.height()));
    const QRect main = mainWindow_->frameGeometry();
    // On a screen 1920 wide, a main window from 100 to 699 leaves 1220 on its right, so a window
    // 640 wide goes to x = 700. From 1000 to 1599 it leaves 320 on the right and 1000 on the left,
    // so x = 360.
    const int rightRoom = room.right() - main.right(), leftRoom = main.left() - room.left();
    const bool right = rightRoom >= width() || rightRoom >= leftRoom;
    // QRect's right() is the last pixel inside, hence the + 1. The max keeps the upper bound from
    // falling below the lower, which std::clamp forbids, when minimum sizes hold the window wider
    // than the screen.
    const int x = std::clamp(right ? main.right() + 1 : main.left() - width(), room.left(),
                             std::max(room.left(), room.right() + 1 - width()));
    const int y = std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() + 1 - height()));
    move(x, y);
}

void ExploreWindow::SaveCsv(const ChartPart& part) {
    if (!shown_)
        return;
    const QJsonObject data = explore_.value(CoreText(part.words->member)).toObject();
    std::vector<std::vector<std::string>> rows{TextsOf(data.value(QLatin1String("columns")))};
    for (const QJsonValue& row : data.value(QLatin1String("rows")).toArray())
        rows.push_back(TextsOf(row));
    // Takes the separator of the state on screen, as the rows come from there; subject_ may
    // already be newer.
    const std::string csv = app::CsvText(rows, shown_->subject.decimalSeparator);
    Save(CoreText(part.words->file) + QStringLiteral(".csv"), CoreText(app::Say("explore.csv-files")),
         QByteArray::fromStdString(csv));
}

void ExploreWindow::SavePng(const ChartPart& part, int scale) {
    if (!shown_)
        return;
    const std::string sentence = part.sentence->text().toStdString();
    const QString caption = CoreText(app::ChartCaption(shown_->subject.wire, sentence));
    // Builds a chart of its own from the record, so the size of the one on screen does not matter.
    const QImage picture = ChartPicture(*part.words, explore_, caption, scale);
    QByteArray png;
    QBuffer buffer(&png);
    // Encoded in memory first, so that a failure to write the file is reported in Save, as for
    // CSV.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Scale 1 adds nothing to the name and scale 2 adds "-2x", so the two pictures do not suggest
    // the same file.
    const QString name = CoreText(part.words->file) + (scale == 1 ? QString() : QStringLiteral("-%1x").arg(scale)) +
                         QStringLiteral(".png");
    Save(name, CoreText(app::Say("explore.png-files")), png);
}

// The data is complete before the user is asked for a path, so records that arrive while the
// dialog is open do not alter the file.
void ExploreWindow::Save(const QString& suggested, const QString& filter, const QByteArray& data) {
    const QString path = choose_(this, suggested, filter);
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed open, a
    // short write or a failed commit leaves an existing file as it was; each ends in the one
    // report.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        report_(app::NotSaved(path.toStdString()));
}

} // namespace ui
