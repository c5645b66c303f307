// One QApplication for the whole test program, made before the first test
// and gone after the last.

#include <cstdlib>
#include <memory>

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class QtApplication final : public ::testing::Environment {
public:
    void SetUp() override {
        // The readouts the tests expect are written with ".", whatever the
        // locale of the machine that runs them; tests that need another
        // locale set it themselves.
        setenv("LC_ALL", "C", 1);
        application_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "ui_window_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplication);

} // namespace
