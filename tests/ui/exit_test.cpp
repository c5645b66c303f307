// Every way of closing the window ends the event loop with code 0.

#include "window_fixture.h"

namespace quelvane_test {
namespace {

class GuiExit : public WindowTest, public ::testing::WithParamInterface<ExitPath> {};

TEST_P(GuiExit, EndsTheEventLoopWithCodeZero) {
    EXPECT_EQ(RunUntilClosed(*form, GetParam()), 0);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, GuiExit, ::testing::ValuesIn(ExitPaths()), ExitPathName);

} // namespace
} // namespace quelvane_test
