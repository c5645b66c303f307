#pragma once
// A freshly started window for each test, with the error report caught
// instead of shown, and helpers that read what the window shows.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "support/probe_rows.h"
#include "ui/error_box.h"
#include "ui/form1.h"

namespace quelvane_test {

// What the report box would have shown.
struct ShownReport {
    std::string text;
    QString caption;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format;
};

// The five readouts in the order x, y, Ex, Ey, E.
using Readouts = std::array<std::string, 5>;

inline Readouts ReadoutsOf(const ProbeRow& row) { return {row.x, row.y, row.ex, row.ey, row.e}; }

// Names the instances of a suite over probe rows after the rows.
inline std::string ProbeRowName(const ::testing::TestParamInfo<ProbeRow>& info) { return info.param.name; }

inline constexpr QRgb kBlack = 0x000000;
inline constexpr QRgb kWhite = 0xFFFFFF;
inline constexpr QRgb kBlue = 0x0000FF;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm1>([this](const std::string& text) {
            // The real report box, built but never shown: nothing waits on it.
            const auto box = ui::MakeErrorBox(text);
            reports.push_back({box->text().toStdString(), box->windowTitle(), box->icon(),
                               box->standardButtons(), box->textFormat()});
            if (onReport)
                onReport(text);
        });
    }

    void TearDown() override { form.reset(); }

    Readouts ShownReadouts() const {
        const auto text = [](const QLabel* label) { return label->text().toStdString(); };
        return {text(form->Label9), text(form->Label10), text(form->Label5), text(form->Label6),
                text(form->Label20)};
    }

    // A press and release of `button` at `point` of the drawing area. (QTest
    // would take the point (0, 0) for "the middle of the widget".)
    void Click(QPoint point, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        SendMouse(QEvent::MouseButtonPress, point, button, button, modifiers);
        SendMouse(QEvent::MouseButtonRelease, point, button, Qt::NoButton, modifiers);
    }

    void SendMouse(QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons held,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(type, point, form->Shape1->mapToGlobal(point), button, held, modifiers);
        QApplication::sendEvent(form->Shape1, &event);
    }

    // The client area as painted, controls included, as 0xRRGGBB per pixel.
    QImage Picture() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    static QRgb ColourAt(const QImage& picture, int x, int y) { return picture.pixel(x, y) & 0xFFFFFFu; }

    std::unique_ptr<TForm1> form;
    std::vector<ShownReport> reports;
    // Called with each report besides recording it.
    std::function<void(const std::string&)> onReport;
};

// A way the user closes the window.
struct ExitPath {
    const char* name;
    std::function<void(TForm1&)> close;
};

// Every way: the Exit button pressed, or Enter or Space on it; the menu's
// Exit; the title bar's close button or Alt+F4, which reach the window as
// a close request from the window system.
inline std::vector<ExitPath> ExitPaths() {
    return {
        {"ExitButton", [](TForm1& form) { QTest::mouseClick(form.Button2, Qt::LeftButton); }},
        {"EnterOnTheExitButton",
         [](TForm1& form) {
             form.Button2->setFocus();
             QTest::keyClick(form.Button2, Qt::Key_Return);
         }},
        {"SpaceOnTheExitButton",
         [](TForm1& form) {
             form.Button2->setFocus();
             QTest::keyClick(form.Button2, Qt::Key_Space);
         }},
        {"ExitMenuItem", [](TForm1& form) { form.Exit1->trigger(); }},
        {"WindowSystemClose",
         [](TForm1& form) {
             QCloseEvent request;
             QApplication::sendEvent(form.windowHandle(), &request);
         }},
    };
}

inline std::string ExitPathName(const ::testing::TestParamInfo<ExitPath>& info) { return info.param.name; }

// The event loop run while `path` closes the window: the code it ends with,
// or 99 where the window is still open after ten seconds.
inline int RunUntilClosed(TForm1& form, const ExitPath& path) {
    QTimer::singleShot(0, &form, [&] { path.close(form); });
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stuck.start(10000);
    return QApplication::exec();
}

// The drawing area as a repaint leaves it: black outline, white inside.
inline void ExpectBlankDrawingArea(const QImage& picture) {
    int wrongPixels = 0;
    for (int y = 0; y <= 399; ++y)
        for (int x = 170; x <= 569; ++x) {
            const bool outline = x == 170 || x == 569 || y == 0 || y == 399;
            if ((picture.pixel(x, y) & 0xFFFFFFu) != (outline ? kBlack : kWhite))
                ++wrongPixels;
        }
    EXPECT_EQ(wrongPixels, 0);
}

// Grid points (metres) whose arrow is drawn from the point itself with the
// default wire (length 4, density 2): every drawn arrow except the ten
// beside the wire, whose start moves toward it.
inline std::vector<QPoint> UnshiftedArrowStarts() {
    struct Row {
        int y, halfWidth;
    };
    const Row rows[] = {{7, 2}, {6, 4}, {5, 5}, {4, 6}, {3, 7}, {2, 7}, {1, 7}};
    std::vector<QPoint> points;
    for (const Row& row : rows)
        for (int sign : {1, -1})
            for (int x = -row.halfWidth; x <= row.halfWidth; ++x)
                if (row.y != 1 || x < -2 || x > 2)
                    points.emplace_back(x, sign * row.y);
    for (int x = 3; x <= 7; ++x) {
        points.emplace_back(x, 0);
        points.emplace_back(-x, 0);
    }
    return points;
}

// The plot of the default inputs: the blue wire bar, the black axes around
// it, and the black first pixel of every drawn arrow.
inline void ExpectDefaultPlot(const QImage& picture) {
    const auto colour = [&](int x, int y) { return picture.pixel(x, y) & 0xFFFFFFu; };
    const auto inBar = [](int x, int y) { return x >= 330 && x <= 409 && y >= 195 && y <= 203; };
    int wrongBar = 0, wrongAxis = 0;
    for (int y = 195; y <= 203; ++y)
        for (int x = 330; x <= 409; ++x)
            wrongBar += colour(x, y) != kBlue;
    for (int i = 0; i < 400; ++i) {
        wrongAxis += !inBar(170 + i, 200) && colour(170 + i, 200) != kBlack;
        wrongAxis += !inBar(370, i) && colour(370, i) != kBlack;
    }
    EXPECT_EQ(wrongBar, 0) << "pixels of the wire bar not blue";
    EXPECT_EQ(wrongAxis, 0) << "pixels of the axes not black";

    std::vector<QPoint> starts;
    for (const QPoint& metres : UnshiftedArrowStarts())
        starts.emplace_back(370 + 20 * metres.x(), 200 - 20 * metres.y());
    // Starts moved toward the wire, as the grid computes them.
    for (const QPoint& shifted : {QPoint(387, 189), QPoint(336, 212), QPoint(370, 190), QPoint(370, 210)})
        starts.push_back(shifted);
    ASSERT_EQ(starts.size(), 170u);
    for (const QPoint& start : starts)
        EXPECT_EQ(colour(start.x(), start.y()), kBlack) << "arrow start " << start.x() << "," << start.y();
}

} // namespace quelvane_test
