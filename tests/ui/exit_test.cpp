// Every way of closing the window ends the event loop with code 0.

#include <functional>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "window_fixture.h"

namespace quelvane_test {
namespace {

struct ExitPath {
    const char* name;
    std::function<void(TForm1&)> close;
};

class GuiExit : public WindowTest, public ::testing::WithParamInterface<ExitPath> {};

TEST_P(GuiExit, EndsTheEventLoopWithCodeZero) {
    QTimer::singleShot(0, form.get(), [this] { GetParam().close(*form); });
    // Should the window stay open, the loop ends with a code the test rejects.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stuck.start(10000);

    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(reports.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, GuiExit,
    ::testing::Values(
        ExitPath{"ExitButton", [](TForm1& form) { QTest::mouseClick(form.Button2, Qt::LeftButton); }},
        ExitPath{"EnterOnTheExitButton",
                 [](TForm1& form) {
                     form.Button2->setFocus();
                     QTest::keyClick(form.Button2, Qt::Key_Return);
                 }},
        ExitPath{"SpaceOnTheExitButton",
                 [](TForm1& form) {
                     form.Button2->setFocus();
                     QTest::keyClick(form.Button2, Qt::Key_Space);
                 }},
        ExitPath{"ExitMenuItem", [](TForm1& form) { form.Exit1->trigger(); }},
        // The title bar's close button and Alt+F4 reach the window as a close
        // request from the window system.
        ExitPath{"WindowSystemClose",
                 [](TForm1& form) {
                     QCloseEvent request;
                     QApplication::sendEvent(form.windowHandle(), &request);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quelvane_test
