// Ctrl+C: the readouts as one tab-separated line and the picture of the
// client area, together on the clipboard; in an input box with text
// selected, the box's own copy.

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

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

TEST_F(GuiCopy, CopiesTheReadoutsAndThePicture) {
    Click({200, 180});
    QGuiApplication::clipboard()->clear();
    PressCopy(form->Edit1);  // where the focus starts, nothing selected

    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), "0.000\t1.000\t0.000\t3.220\t3.220");
    ASSERT_TRUE(copied->hasImage());
    const QImage image = qvariant_cast<QImage>(copied->imageData()).convertToFormat(QImage::Format_RGB32);
    const platform::RasterCanvas& picture = form->Core().Picture();
    ASSERT_EQ(image.size(), QSize(picture.Width(), picture.Height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(ColourAt(image, x, y), picture.PixelAt(x, y)) << x << "," << y;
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
