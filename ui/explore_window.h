#pragma once
// Explore: the lesson around the wire in a window beside the main one (F2 or
// Ctrl+E there). It shows what the core computes for the wire the program
// holds: the potential at the last probe, the field lines and
// equipotentials over the main window's drawing area while asked for, and
// two charts at the probed point, each with its sentence, its numbers as a
// table and its ways out as files (CSV, PNG at one and two times the size).
// Nothing is computed here: the charts are the core's explore record, the
// lines its lines record.
//
// The records of a long wire take a few hundred milliseconds, so they are
// worked out on another thread (the core's functions are pure), the newest
// asked for shown once it is done; the potential, which is quick, shows at
// once. While the window is hidden nothing is worked out: it catches up
// when it shows again.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QFutureWatcher>
#include <QJsonObject>
#include <QString>
#include <QWidget>

#include "app/explore_texts.h"
#include "app/program.h"
#include "ui/error_box.h"

class QCheckBox;
class QChartView;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace ui {

class ChartKey;
class LinesOverlay;

// Where to save a file: the path the user chose, empty for none.
// `suggested` is the file's name, `filter` its kind as a file dialog takes it.
using SaveChooser = std::function<QString(QWidget* parent, const QString& suggested, const QString& filter)>;
// The desktop's save dialog.
QString ChooseSaveFile(QWidget* parent, const QString& suggested, const QString& filter);

class ExploreWindow final : public QWidget {
    Q_OBJECT

public:
    // For the program behind `mainWindow`, whose drawing area `overlay`
    // covers. Errors (a file that could not be written) go to `report`.
    ExploreWindow(const app::Program& program, QWidget* mainWindow, LinesOverlay* overlay, ErrorReporter report,
                  SaveChooser choose = ChooseSaveFile);
    ~ExploreWindow() override;

    // The program's state changed (a Plot, a probe, the decimal separator):
    // shows the new state, the potential at once and the records once
    // worked out.
    void Follow();

    // Whether records are being worked out for what the window shows.
    bool Busy() const;

    // The records shown: the explore record and the lines record (JSON).
    const QJsonObject& ExploreShown() const { return explore_; }

    // One chart's part of the window.
    struct ChartPart {
        const app::ChartWords* words = nullptr;
        QWidget* page = nullptr;
        QChartView* chart = nullptr;
        ChartKey* key = nullptr;
        QLabel* sentence = nullptr;
        QTableView* table = nullptr;
        QStandardItemModel* numbers = nullptr;
        QPushButton* csv = nullptr;
        QPushButton* png = nullptr;
        QPushButton* png2x = nullptr;
    };

    QLabel* Potential = nullptr;
    QCheckBox* ShowLines = nullptr;
    QLabel* LinesDescription = nullptr;
    QLabel* Heading = nullptr;
    QTabWidget* Charts = nullptr;
    std::array<ChartPart, 2> Parts;  // Near and far, How good is the method here

    // Every control above and of each chart's part, in the order they stand.
    std::vector<QWidget*> Controls() const;

    // Where the buttons' files go from now on.
    void SetSaveChooser(SaveChooser choose) { choose_ = std::move(choose); }

    // The commands of a chart's buttons.
    void SaveCsv(const ChartPart& part);
    void SavePng(const ChartPart& part, int scale);

signals:
    // Records have been worked out and shown.
    void RecordsShown();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What a set of records is worked out for.
    struct Request {
        app::LessonSubject subject;
        bool operator==(const Request&) const = default;
    };
    struct Records {
        Request request;
        QByteArray explore, lines;
    };

    void BuildWindow();
    ChartPart BuildChartPart(const app::ChartWords& words);
    void PlaceBesideMainWindow();
    void StartWorking();
    void ShowRecords(const Records& records);
    void ShowChart(ChartPart& part);
    void ShowOverlay();
    // The file the user chose for `suggested`, `data` written to it; an
    // error box where it could not be.
    void Save(const QString& suggested, const QString& filter, const QByteArray& data);

    const app::Program& program_;
    QWidget* mainWindow_;
    LinesOverlay* overlay_;
    ErrorReporter report_;
    SaveChooser choose_;
    bool placed_ = false;

    app::LessonSubject subject_;  // what the window shows, as of the last Follow
    std::optional<Request> shown_;   // what the records shown were worked out for
    std::optional<Request> working_;  // what the thread works on
    QFutureWatcher<Records> watcher_;
    QJsonObject explore_;
};

} // namespace ui
