// Explore, the lesson around the wire beside the main window: its numbers
// are the core's records, its lines go over the drawing area and never into
// the picture, the keys open and close it, Exit closes both, and a screen
// reader meets every control by name and role.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>

#include "app/explore_record.h"
#include "app/explore_texts.h"
#include "ui/core_text.h"
#include "ui/explore_charts.h"
#include "ui/explore_window.h"
#include "ui/lines_overlay.h"
#include "window_fixture.h"

namespace quelvane_test {
namespace {

const QJsonObject Json(const std::string& text) { return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object(); }

QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

class GuiExplore : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ActivateMain();
    }

    void ActivateMain() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // A key pressed where the keyboard is, as a user would.
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    ui::ExploreWindow* OpenWithF2() {
        Press(Qt::Key_F2);
        ui::ExploreWindow* explore = form->Explore();
        EXPECT_NE(explore, nullptr);
        if (explore != nullptr)
            WaitForRecords();
        return explore;
    }

    void WaitForRecords() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Explore()->Busy(); }, 60000)) << "records never came";
    }

    void PlotWire(const char* length, const char* density = "2") {
        form->Edit1->setText(length);
        form->Edit2->setText(density);
        form->Button1->click();
    }

    // The drawing area's pixels as the retained picture holds them.
    std::vector<std::uint32_t> Retained() const {
        const app::PictureView picture = form->Core().Picture();
        return std::vector<std::uint32_t>(picture.bits, picture.bits + picture.width * picture.height);
    }
};

// The points of `series` named `name` in `chart`, as (x, y) pairs.
std::vector<QPointF> PointsOf(const QChart& chart, std::string_view name) {
    std::vector<QPointF> points;
    for (QAbstractSeries* series : chart.series())
        if (series->name() == ui::CoreText(name))
            for (const QPointF& point : static_cast<QXYSeries*>(series)->points())
                points.push_back(point);
    return points;
}

// The record's (x, y) where both are numbers above zero: what a log-log
// chart draws.
std::vector<QPointF> Drawable(const QJsonValue& xs, const QJsonValue& ys) {
    std::vector<QPointF> points;
    const QJsonArray x = xs.toArray(), y = ys.toArray();
    for (qsizetype i = 0; i < x.size(); ++i)
        if (x[i].toDouble() > 0 && y[i].isDouble() && y[i].toDouble() > 0)
            points.emplace_back(x[i].toDouble(), y[i].toDouble());
    return points;
}

// What the window shows against the record: the potential, the heading,
// each chart's sentence (also its description), its table's columns and
// cells, and its series.
void ExpectShows(const ui::ExploreWindow& explore, const QJsonObject& record, bool probed) {
    EXPECT_EQ(explore.Potential->text(), probed ? record["potential"]["shown"].toString()
                                                : ui::CoreText(app::Say("potential.before-probe")));
    EXPECT_EQ(explore.Heading->text(), record["heading"].toString());
    for (const ui::ExploreWindow::ChartPart& part : explore.Parts) {
        SCOPED_TRACE(part.words->member);
        const QJsonObject data = record[ui::CoreText(part.words->member)].toObject();
        EXPECT_EQ(part.sentence->text(), data["sentence"].toString());
        EXPECT_EQ(Accessible(part.chart)->text(QAccessible::Description), data["sentence"].toString());
        const QJsonArray columns = data["columns"].toArray(), rows = data["rows"].toArray();
        ASSERT_EQ(part.numbers->columnCount(), columns.size());
        for (int c = 0; c < columns.size(); ++c)
            EXPECT_EQ(part.numbers->headerData(c, Qt::Horizontal).toString(), columns[c].toString());
        ASSERT_EQ(part.numbers->rowCount(), rows.size());
        int differing = 0;
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < columns.size(); ++c)
                differing += part.numbers->index(r, c).data().toString() != rows[r][c].toString();
        EXPECT_EQ(differing, 0);
    }
    const QJsonObject profile = record["profile"].toObject(), method = record["method"].toObject();
    EXPECT_EQ(PointsOf(*explore.Parts[0].chart->chart(), app::Say(app::kProfileKey.numerical)),
              Drawable(profile["distances"], profile["numerical"]));
    EXPECT_EQ(PointsOf(*explore.Parts[1].chart->chart(), app::Say(app::kMethodKey.single)),
              Drawable(method["intervals"], method["single"]));
}

// The window follows the program through Plots and probes; at each step it
// shows what `quelvane --explore` prints for that wire and point (or, after
// a Plot, the record before any probe).
TEST_F(GuiExplore, ShowsTheCoresRecordsAfterEveryPlotAndProbe) {
    struct Step {
        const char* what;
        const char* length;  // a Plot of this wire, or a probe of the last one
        QPoint pixel;
        const char *x, *y;  // the pressed pixel's point, as typed
        bool faults = false;
    };
    const Step steps[] = {
        {"the first Plot", "4", {}, "", ""},
        {"a probe", nullptr, {200, 180}, "0", "1"},
        {"on the wire", nullptr, {201, 200}, "0.05", "0"},
        {"at its end, which faults", nullptr, {240, 200}, "2", "0", true},
        {"a longer wire", "100.5", {}, "", ""},
        {"a probe of it", nullptr, {300, 100}, "5", "5"},
    };
    ui::ExploreWindow* explore = OpenWithF2();
    ASSERT_NE(explore, nullptr);
    const char* length = "";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        reports.clear();
        if (step.length != nullptr) {
            length = step.length;
            PlotWire(length);
        } else {
            Click(step.pixel);
        }
        EXPECT_EQ(reports.size(), step.faults ? 1u : 0u);
        WaitForRecords();
        const bool probed = step.length == nullptr;
        const app::ExploreOutcome fromTexts = app::ExploreFromTexts(length, "2", probed ? step.x : "0", probed ? step.y : "1", ".");
        ASSERT_FALSE(fromTexts.error);
        const QJsonObject fromTextsRecord = Json(fromTexts.json);
        QJsonObject expected = fromTextsRecord;
        if (!probed) {
            // Before any probe: the profile at x 0, the method at (0, 1).
            const QJsonObject wire = fromTextsRecord["wire"].toObject();
            expected = Json(app::ExploreRecord(static_cast<float>(wire["length"].toDouble()),
                                               static_cast<float>(wire["chargeDensity"].toDouble()), 0, 0, false, "."));
        }
        ExpectShows(*explore, expected, probed);
        EXPECT_EQ(Accessible(explore->Potential)->text(QAccessible::Name),
                  probed ? std::as_const(expected)["potential"]["shown"].toString().replace(QStringLiteral("V "), QStringLiteral("Potential, "))
                         : ui::CoreText(app::Say("potential.before-probe")));
        EXPECT_EQ(form->LinesOver()->Lines().description, fromTextsRecord["lines"]["description"].toString());
    }
}

// A probe returns before the records of a long wire are worked out: the
// main window never waits for them.
TEST_F(GuiExplore, ALongWiresRecordsComeAfterTheProbe) {
    ui::ExploreWindow* explore = OpenWithF2();
    ASSERT_NE(explore, nullptr);
    PlotWire("6000");
    WaitForRecords();
    Click({200, 180});
    EXPECT_EQ(ShownReadouts()[4], "3.600");
    EXPECT_EQ(explore->Potential->text(), "V 31.318 V") << "the potential at once";
    EXPECT_TRUE(explore->Busy()) << "the charts once worked out";
    WaitForRecords();
    EXPECT_EQ(explore->Heading->text(), "At x 0.000 m, y 1.000 m");
}

TEST_F(GuiExplore, LinesGoOverTheAreaNeverIntoThePictureAndIntoTheFigureOnlyWhileShown) {
    const QRect area(app::kShape1.left, app::kShape1.top, app::kShape1.width, app::kShape1.height);
    // The drawing area as the window shows it (a probe below changes the
    // readouts beside it).
    const auto shownArea = [&] { return Picture().copy(area); };
    const QImage window = Picture();
    const QImage figure = form->Figure();
    const std::vector<std::uint32_t> retained = Retained();
    ui::ExploreWindow* explore = OpenWithF2();
    ASSERT_NE(explore, nullptr);
    ui::LinesOverlay* overlay = form->LinesOver();
    EXPECT_TRUE(overlay->isHidden()) << "shown only when asked for";
    ActivateMain();
    EXPECT_TRUE(Picture() == window);

    explore->ShowLines->click();
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(Retained() == retained);
    const QImage over = Picture();
    int outside = 0, inside = 0;
    for (int y = 0; y < over.height(); ++y)
        for (int x = 0; x < over.width(); ++x) {
            const bool differs = over.pixel(x, y) != window.pixel(x, y);
            (area.contains(x, y) ? inside : outside) += differs;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 2000);
    const QImage figureWithLines = form->Figure();
    EXPECT_EQ(figureWithLines.size(), figure.size());
    EXPECT_FALSE(figureWithLines == figure);

    // Each drawn point of the 1 V ellipse (x, y) m lies on pixel (200 + 20 x,
    // 200 - 20 y) of the area, to the nearest pixel.
    const QJsonObject lines = Json(app::LinesRecord(4, 2e-10f, "."));
    const QJsonObject oneVolt = lines["equipotentials"][0].toObject();
    ASSERT_EQ(oneVolt["label"].toString(), "1 V");
    const QImage alone = overlay->Image();
    int onLine = 0, missed = 0;
    for (const QJsonValue& point : oneVolt["points"].toArray()) {
        const int X = static_cast<int>(std::floor(200.5 + 20 * point[0].toDouble()));
        const int Y = static_cast<int>(std::floor(200.5 - 20 * point[1].toDouble()));
        if (X < 1 || X > 398 || Y < 1 || Y > 398)
            continue;
        ++onLine;
        missed += qAlpha(alone.pixel(X, Y)) == 0;
    }
    EXPECT_GT(onLine, 100);
    EXPECT_EQ(missed, 0);

    // A probe leaves the lines; a Plot of another wire draws that wire's.
    Click({200, 180});
    WaitForRecords();
    EXPECT_TRUE(overlay->isVisible());
    PlotWire("10");
    WaitForRecords();
    EXPECT_EQ(overlay->Lines().description, Json(app::LinesRecord(10, 2e-10f, "."))["description"].toString());
    EXPECT_TRUE(overlay->isVisible());
    PlotWire("4");
    WaitForRecords();

    // Unticked, or Explore closed: the drawing area and the figure as before.
    explore->ShowLines->click();
    EXPECT_TRUE(shownArea() == window.copy(area));
    EXPECT_TRUE(form->Figure() == figure);
    explore->ShowLines->click();
    EXPECT_FALSE(shownArea() == window.copy(area));
    explore->close();
    EXPECT_TRUE(overlay->isHidden());
    EXPECT_TRUE(shownArea() == window.copy(area));
    EXPECT_TRUE(form->Figure() == figure);
    EXPECT_TRUE(explore->ShowLines->isChecked()) << "kept for the next time Explore opens";
}

// The lines of a wire far shorter than a pixel and of the longest a float
// holds draw as those of the usual ones do: only what lies near the area is
// kept (the ellipses of a long wire reach its ends, held a million
// kilometres out by the record), and each equipotential that shows has its
// label inside the area.
TEST(GuiExploreLines, EveryLengthDrawsWithinTheArea) {
    const QRectF area(0, 0, 400, 400), kept = area.adjusted(-20.001, -20.001, 20.001, 20.001);
    for (const float length : {1e-30f, 1e-3f, 6e5f, 1e20f, 3e38f}) {
        SCOPED_TRACE(length);
        const ui::LinesDrawing drawing =
            ui::DrawingOfLinesRecord(QByteArray::fromStdString(app::LinesRecord(length, 2e-10f, ".")));
        EXPECT_GE(drawing.fieldLines.size(), 8u);
        EXPECT_GE(drawing.equipotentials.size(), 2u);
        std::vector<QPolygonF> lines = drawing.fieldLines;
        for (const ui::LinesDrawing::Equipotential& equipotential : drawing.equipotentials) {
            EXPECT_TRUE(area.contains(equipotential.labelAt)) << equipotential.label.toStdString();
            lines.insert(lines.end(), equipotential.pieces.begin(), equipotential.pieces.end());
        }
        for (const QPolygonF& line : lines)
            for (const QPointF& p : line)
                ASSERT_TRUE(kept.contains(p)) << p.x() << ", " << p.y();
    }
}

// Esc gives the keyboard back to the main window, where it was.
TEST_F(GuiExplore, F2AndCtrlEOpenItEscClosesItAndTheMainWindowStaysAsItWas) {
    form->Button1->setFocus();
    const QImage window = Picture();
    EXPECT_EQ(form->Explore(), nullptr) << "nothing of Explore before it is asked for";
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F2, Qt::NoModifier}, {Qt::Key_E, Qt::ControlModifier}};
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(key);
        ASSERT_EQ(QApplication::focusWidget(), form->Button1);
        Press(key, modifiers);
        ui::ExploreWindow* explore = form->Explore();
        ASSERT_NE(explore, nullptr);
        EXPECT_TRUE(explore->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(explore));
        EXPECT_EQ(QApplication::focusWidget(), explore->Potential) << "the news of the last probe first";
        WaitForRecords();
        Press(Qt::Key_Escape);
        EXPECT_FALSE(explore->isVisible());
        EXPECT_TRUE(form->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        EXPECT_TRUE(Picture() == window);
    }
    EXPECT_TRUE(reports.empty());
}

class GuiExploreExit : public GuiExplore, public ::testing::WithParamInterface<ExitPath> {};

// Every way of closing the main window closes Explore with it.
TEST_P(GuiExploreExit, ClosesBothWindows) {
    ui::ExploreWindow* explore = OpenWithF2();
    ASSERT_NE(explore, nullptr);
    ActivateMain();
    EXPECT_EQ(RunUntilClosed(*form, GetParam()), 0);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(explore->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Paths, GuiExploreExit, ::testing::ValuesIn(ExitPaths()), ExitPathName);

TEST_F(GuiExplore, ScreenReadersMeetEveryControlByNameAndRole) {
    ui::ExploreWindow* explore = OpenWithF2();
    ASSERT_NE(explore, nullptr);
    explore->ShowLines->click();
    const QString before = ui::CoreText(app::Say("potential.before-probe"));
    struct Presented {
        QObject* object;
        QAccessible::Role role;
        QString name;
    };
    const ui::ExploreWindow::ChartPart &profile = explore->Parts[0], &method = explore->Parts[1];
    const Presented presented[] = {
        {explore, QAccessible::Window, "Quelvane: Explore"},
        {explore->Potential, QAccessible::StaticText, before},
        {explore->ShowLines, QAccessible::CheckBox, "Field lines and equipotentials"},
        {explore->Charts, QAccessible::Client, "Charts"},
        // Qt names the tabs' list by the tab shown.
        {explore->Charts->findChild<QTabBar*>(), QAccessible::PageTabList, "Near and far"},
        {profile.chart, QAccessible::Chart, "Near and far"},
        {profile.table, QAccessible::Table, "Near and far, the numbers"},
        {profile.csv, QAccessible::Button, "Save CSV"},
        {profile.png, QAccessible::Button, "Save PNG"},
        {profile.png2x, QAccessible::Button, "Save PNG 2x"},
        {method.chart, QAccessible::Chart, "How good is the method here"},
        {method.table, QAccessible::Table, "How good is the method here, the numbers"},
        {form->LinesOver(), QAccessible::Graphic, "Field lines and equipotentials"},
    };
    for (const Presented& expected : presented) {
        SCOPED_TRACE(expected.object->objectName().toStdString());
        EXPECT_EQ(Accessible(expected.object)->role(), expected.role);
        EXPECT_EQ(Accessible(expected.object)->text(QAccessible::Name), expected.name);
    }
    EXPECT_TRUE(Accessible(profile.chart)->state().focusable);
    // The key below a chart, which has no probed point before a probe.
    EXPECT_EQ(Accessible(profile.key)->text(QAccessible::Name),
              "Key: Program (Simpson's rule), Exact, Infinite line, Point charge");
    QAccessibleInterface* tabList = Accessible(explore->Charts->findChild<QTabBar*>());
    QStringList tabs;
    for (int i = 0; i < tabList->childCount(); ++i)
        if (tabList->child(i)->role() == QAccessible::PageTab)
            tabs << tabList->child(i)->text(QAccessible::Name);
    EXPECT_EQ(tabs, QStringList({"Near and far", "How good is the method here"}));
    EXPECT_EQ(Accessible(form->LinesOver())->text(QAccessible::Description),
              Json(app::LinesRecord(4, 2e-10f, "."))["description"].toString());
    EXPECT_EQ(explore->LinesDescription->text().left(20), form->LinesOver()->Lines().description.left(20));
    // The main window's drawing area names the key.
    EXPECT_TRUE(Accessible(form->Shape1)->text(QAccessible::Description).endsWith(QStringLiteral(". F2 opens Explore.")));
}

// Tab goes round the potential, the box, the charts' tabs and the shown
// chart's own controls, its table among them; on the other tab, that
// chart's.
TEST_F(GuiExplore, TabGoesRoundTheControlsOfTheShownChart) {
    ui::ExploreWindow* explore = OpenWithF2();
    ASSERT_NE(explore, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(explore));
    for (const int page : {0, 1}) {
        SCOPED_TRACE(page);
        explore->Charts->setCurrentIndex(page);
        explore->Potential->setFocus(Qt::TabFocusReason);
        const ui::ExploreWindow::ChartPart& part = explore->Parts[page];
        const std::vector<QWidget*> cycle = {explore->Potential, explore->ShowLines, explore->Charts->findChild<QTabBar*>(),
                                             part.chart, part.table, part.csv, part.png, part.png2x, explore->Potential};
        std::vector<QWidget*> visited{QApplication::focusWidget()};
        for (std::size_t i = 1; i < cycle.size(); ++i) {
            Press(Qt::Key_Tab);
            visited.push_back(QApplication::focusWidget());
        }
        EXPECT_EQ(visited, cycle);
        std::vector<QWidget*> back{QApplication::focusWidget()};
        for (std::size_t i = 1; i < cycle.size(); ++i) {
            Press(Qt::Key_Backtab, Qt::ShiftModifier);
            back.push_back(QApplication::focusWidget());
        }
        EXPECT_EQ(back, std::vector<QWidget*>(cycle.rbegin(), cycle.rend()));
    }
}

// Each chart's numbers as CSV and its picture at one and two times the
// size, where the user chose; a file that cannot be written says so.
TEST_F(GuiExplore, SavesTheNumbersAsCsvAndThePictureAsPng) {
    ui::ExploreWindow* explore = OpenWithF2();
    ASSERT_NE(explore, nullptr);
    Click({200, 180});
    WaitForRecords();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<QString> offered;
    explore->SetSaveChooser([&](QWidget*, const QString& suggested, const QString&) {
        offered.push_back(suggested);
        return folder.filePath(suggested);
    });
    const QJsonObject record = explore->ExploreShown();
    for (const ui::ExploreWindow::ChartPart& part : explore->Parts) {
        SCOPED_TRACE(part.words->member);
        offered.clear();
        for (QPushButton* button : {part.csv, part.png, part.png2x})
            button->click();
        const QString file = ui::CoreText(part.words->file);
        ASSERT_EQ(offered, (std::vector<QString>{file + ".csv", file + ".png", file + "-2x.png"}));

        QFile csv(folder.filePath(offered[0]));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QJsonObject data = record[ui::CoreText(part.words->member)].toObject();
        std::vector<std::vector<std::string>> rows{{}};
        for (const QJsonValue& column : data["columns"].toArray())
            rows[0].push_back(column.toString().toStdString());
        for (const QJsonValue& row : data["rows"].toArray()) {
            rows.emplace_back();
            for (const QJsonValue& cell : row.toArray())
                rows.back().push_back(cell.toString().toStdString());
        }
        EXPECT_EQ(csv.readAll().toStdString(), app::CsvText(rows, "."));

        const QImage once(folder.filePath(offered[1])), twice(folder.filePath(offered[2]));
        ASSERT_FALSE(once.isNull());
        EXPECT_GT(once.width(), ui::kPictureChartWidth);
        EXPECT_GT(once.height(), ui::kPictureChartHeight);
        EXPECT_EQ(twice.size(), 2 * once.size());
    }
    EXPECT_TRUE(reports.empty());

    explore->SetSaveChooser([&](QWidget*, const QString& suggested, const QString&) {
        return folder.filePath(QStringLiteral("no such folder/") + suggested);
    });
    explore->Parts[0].csv->click();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, app::NotSaved(folder.filePath("no such folder/quelvane-near-and-far.csv").toStdString()));
}

} // namespace
} // namespace quelvane_test
