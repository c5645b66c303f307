// Ctrl+C: the readouts as one tab-separated line and the window's figure
// (the drawing area, its axis numbers and names, the caption), together on
// the clipboard; in an input box with text selected, the box's own copy.

#include <algorithm>
#include <vector>

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "app/window_layout.h"
#include "ui/core_text.h"
#include "ui/figure.h"
#include "window_fixture.h"

namespace quelvane_test {
namespace {

using GuiCopy = WindowTest;

// Shortcuts go to the active window only.
void PressCopy(QWidget* focus) {
    QApplication::setActiveWindow(focus->window());
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
}

// The axis labels of the window (the bottom strip's numbers and "y", the
// right strip's numbers and "x"), where they lie in its client area.
std::vector<QRect> AxisLabelsShown(const TForm1& form) {
    std::vector<QRect> shown;
    for (const app::AxisLabel& label : app::AxisLabels()) {
        const auto* widget = form.findChild<QLabel*>(ui::CoreText(label.control->name));
        EXPECT_NE(widget, nullptr) << label.control->name;
        if (widget != nullptr)
            shown.emplace_back(widget->mapTo(&form, QPoint(0, 0)), widget->size());
    }
    return shown;
}

const QRect kArea(app::kShape1.left, app::kShape1.top, app::kShape1.width, app::kShape1.height);

// Where a client pixel lies in the figure.
QPoint InFigure(QPoint client) {
    return client - ui::FigureRegion().topLeft() + QPoint(ui::kFigureMargin, ui::kFigureMargin);
}

QImage CopiedFigure(QWidget* focus) {
    QGuiApplication::clipboard()->clear();
    PressCopy(focus);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    if (copied == nullptr || !copied->hasImage())
        return {};
    return qvariant_cast<QImage>(copied->imageData()).convertToFormat(QImage::Format_RGB32);
}

// Pixels of `figure` at `region` of the client area that differ from
// `window` there.
int DifferingPixels(const QImage& figure, const QImage& window, const QRect& region) {
    int differing = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            differing += (figure.pixel(InFigure({x, y})) & 0xFFFFFFu) != (window.pixel(x, y) & 0xFFFFFFu);
    return differing;
}

TEST_F(GuiCopy, CopiesTheReadoutsAndTheFigure) {
    Click({200, 180});
    const QImage figure = CopiedFigure(form->Edit1);  // where the focus starts, nothing selected
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->text(), "0.000\t1.000\t0.000\t3.220\t3.220");
    ASSERT_FALSE(figure.isNull());
    // The area and the labels, from "-10" at column 162 to "x" ending at
    // column 601, from row 0 to "y" ending at row 431, 8 pixels around them.
    EXPECT_EQ(ui::FigureRegion(), QRect(162, 0, 440, 432));
    EXPECT_EQ(figure.width(), 440 + 16);
    EXPECT_GE(figure.height(), 432 + 16 + 6 + 13) << "room for a line of caption";

    // The drawing area's pixels as the retained picture holds them; each axis
    // label as the window shows it.
    const app::PictureView picture = form->Core().Picture();
    int areaDiffers = 0;
    for (int y = kArea.top(); y <= kArea.bottom(); ++y)
        for (int x = kArea.left(); x <= kArea.right(); ++x)
            areaDiffers += (figure.pixel(InFigure({x, y})) & 0xFFFFFFu) != picture.PixelAt(x, y);
    EXPECT_EQ(areaDiffers, 0);
    const QImage window = Picture();
    const std::vector<QRect> labels = AxisLabelsShown(*form);
    ASSERT_EQ(labels.size(), 11u);
    for (const QRect& label : labels) {
        EXPECT_TRUE(ui::FigureRegion().contains(label)) << label.x() << "," << label.y();
        EXPECT_EQ(DifferingPixels(figure, window, label), 0) << label.x() << "," << label.y();
    }
}

TEST_F(GuiCopy, TheFigureLeavesOutWhatThePlotDrewUnderTheStrips) {
    // Arrows of a density of 1e9 reach far beyond the drawing area; the next
    // Plot blanks only the area, and the picture keeps them under the strips.
    form->Edit2->setText("1e9");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    form->Edit2->setText("2");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    const app::PictureView picture = form->Core().Picture();
    int hiddenBlack = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            hiddenBlack += !kArea.contains(x, y) && picture.PixelAt(x, y) == kBlack;
    ASSERT_GT(hiddenBlack, 10000) << "the sequence leaves arrows under the strips";

    const QImage figure = CopiedFigure(form->Edit1);
    ASSERT_FALSE(figure.isNull());
    // Outside the area only the labels and the caption, on the window's colour.
    const QRgb background = form->palette().color(QPalette::Window).rgb() & 0xFFFFFFu;
    std::vector<QRect> text;
    for (const QRect& label : AxisLabelsShown(*form))
        text.emplace_back(InFigure(label.topLeft()), label.size());
    const QRect caption(0, ui::FigureRegion().height() + 2 * ui::kFigureMargin, figure.width(), figure.height());
    const QRect area(InFigure(kArea.topLeft()), kArea.size());
    int stray = 0;
    for (int y = 0; y < figure.height(); ++y)
        for (int x = 0; x < figure.width(); ++x) {
            const QPoint at(x, y);
            const bool inText = caption.contains(at) ||
                                std::any_of(text.begin(), text.end(), [&](const QRect& r) { return r.contains(at); });
            stray += !area.contains(at) && !inText && (figure.pixel(at) & 0xFFFFFFu) != background;
        }
    EXPECT_EQ(stray, 0) << "of " << hiddenBlack << " black pixels under the strips";
}

TEST_F(GuiCopy, SelectedTextInABoxIsCopiedAsInAnyBox) {
    Click({200, 180});
    form->Edit2->setText(QStringLiteral("2.5"));
    form->Edit2->selectAll();
    PressCopy(form->Edit2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2.5");
}

} // namespace
} // namespace quelvane_test
