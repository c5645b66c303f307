// The layout table's own answers: the Tab cycle and the axis labels around
// the drawing area, against the window as designed.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/window_layout.h"

namespace {

std::vector<std::string_view> Names(const std::vector<const app::Control*>& controls) {
    std::vector<std::string_view> names;
    for (const app::Control* control : controls)
        names.push_back(control->name);
    return names;
}

TEST(WindowLayout, TabCyclesThroughBothBoxesThenBothButtons) {
    EXPECT_EQ(Names(app::TabCycle()), (std::vector<std::string_view>{"Edit1", "Button1", "Edit2", "Button2"}));
}

// Label22 stands at window column 564 and row 403 (its strip starts at row
// 400), Label29 at column 573 (its strip starts at column 570) and row 1;
// the drawing area's corner is at (170, 0).
TEST(WindowLayout, AxisLabelsAreListedAroundTheDrawingArea) {
    const std::vector<app::AxisLabel> labels = app::AxisLabels();
    std::vector<std::string_view> names;
    for (const app::AxisLabel& label : labels)
        names.push_back(label.control->name);
    EXPECT_EQ(names, (std::vector<std::string_view>{"Label22", "Label23", "Label24", "Label25", "Label26", "Label32",
                                                    "Label27", "Label28", "Label29", "Label30", "Label31"}));
    EXPECT_EQ(labels.front().aroundShape1, (app::LayoutRect{394, 403, 14, 14}));
    EXPECT_EQ(labels[8].aroundShape1, (app::LayoutRect{403, 1, 14, 14}));
    EXPECT_EQ(app::StyleOf(*labels[5].control->font).pixelSize, 15);
}

TEST(WindowLayout, InWindowAddsEveryParentsCorner) {
    EXPECT_EQ(app::InWindow(app::ControlNamed("Edit1")), (app::LayoutRect{8, 35, 113, 21}));
    EXPECT_EQ(app::InWindow(app::ControlNamed("Label20")), (app::LayoutRect{56, 364, 27, 13}));
    EXPECT_EQ(app::kShape1, (app::LayoutRect{170, 0, 400, 400}));
}

} // namespace
