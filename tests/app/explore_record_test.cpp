// The lesson as the front ends take it: its records beside the probes.
#include <gtest/gtest.h>

#include <string>

#include "app/explore_record.h"
#include "app/program.h"
#include "lesson/profile.h"
#include "platform/number_text.h"

namespace {

// The profile's dots are what probes at those points read: on the
// perpendicular bisector, at the distances that fall on whole pixels.
TEST(ExploreRecord, TheProfilesNumericalFieldIsTheProbesAtThosePoints) {
    for (const char* length : {"4", "100.5"}) {
        app::Program program(0xEFEFEF, ".");
        ASSERT_FALSE(program.PlotField(length, "2").error);
        const app::FieldRecord wire = program.Field();
        int compared = 0;
        for (const lesson::ProfileRow& row :
             lesson::ProfileAlong({wire.WireLength, wire.ChargeDensity}, 0, std::nullopt, ".").rows) {
            const double pixels = row.distance * 20;
            if (pixels != static_cast<int>(pixels) || pixels > 200)
                continue;
            const app::ProbeResult probe = program.Probe(200, 200 - static_cast<int>(pixels));
            ASSERT_TRUE(probe.readouts) << row.distance;
            EXPECT_EQ(platform::FormatReadout(static_cast<float>(*row.numerical), "."), probe.readouts->e) << row.distance;
            ++compared;
        }
        EXPECT_GE(compared, 10) << length;
    }
}

TEST(ExploreRecord, AProbeSaysThePotentialThere) {
    app::Program program(0xEFEFEF, ",");
    program.PlotField("4", "2");
    const app::ProbeResult probe = program.Probe(200, 180);  // (0, 1) m
    EXPECT_EQ(probe.potentialShown, "V 5,197 V");
    EXPECT_EQ(probe.potentialCell, "5,197");
    EXPECT_EQ(program.Probe(200, 200).potentialShown, "V undefined");  // the middle of the wire
}

TEST(ExploreRecord, TextsAreReadAsTheInputBoxesReadThem) {
    const app::ExploreOutcome good = app::ExploreFromTexts("-4", "2", "0", "1", ".");
    ASSERT_FALSE(good.error);
    EXPECT_EQ(good.json.rfind(R"({"wire":{"length":4,"density":2,"chargeDensity":2E-10},"lines":{)", 0), 0u);
    EXPECT_EQ(app::ExploreFromTexts("4", "2", "abc", "1", ".").error, "'abc' is not a valid floating point value.");
    EXPECT_EQ(app::ExploreFromTexts("4", "2", "1e39", "1", ".").error, "Floating point overflow.");
}

} // namespace
