// The lesson as the front ends take it: its records beside the probes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/explore_record.h"
#include "app/explore_texts.h"
#include "app/program.h"
#include "app/wire_input.h"
#include "lesson/profile.h"
#include "platform/fpu.h"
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

// The window's Explore follows the record: the wire a probe uses, and the
// last probe's point (a failed one's too) until the next Plot.
TEST(ExploreRecord, TheLessonIsAtTheLastProbeSinceThePlot) {
    struct Step {
        const char* what;
        int X, Y;  // a probe there; (-1, -1): a Plot of `length`
        const char* length;
        bool probed;
        float x, y;
        const char* potential;
        const char* name;
    };
    const char* before = "Probe a point in the drawing area to see the potential there.";
    const Step steps[] = {
        {"the first Plot", -1, -1, "4", false, 0, 0, before, before},
        {"a probe", 200, 180, "", true, 0, 1, "V 5,197 V", "Potential, 5,197 V"},
        {"on the wire", 200, 200, "", true, 0, 0, "V undefined", "Potential, undefined"},
        {"at an end, which faults", 240, 200, "", true, 2, 0, "V undefined", "Potential, undefined"},
        {"the next Plot", -1, -1, "100,5", false, 2, 0, before, before},
    };
    app::Program program(0xEFEFEF, ",");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.X < 0)
            program.PlotField(step.length, "2");
        else
            program.Probe(step.X, step.Y);
        const app::LessonSubject lesson = program.Lesson();
        EXPECT_EQ(lesson.probed, step.probed);
        EXPECT_EQ(lesson.length, program.Field().WireLength);
        EXPECT_EQ(lesson.chargeDensity, program.Field().ChargeDensity);
        EXPECT_EQ(lesson.x, step.x);
        EXPECT_EQ(lesson.y, step.y);
        EXPECT_EQ(lesson.potential, step.potential);
        EXPECT_EQ(lesson.potentialName, step.name);
        EXPECT_TRUE(lesson.plotted);
        EXPECT_EQ(lesson.decimalSeparator, ",");
    }
    EXPECT_EQ(program.Lesson().wire, "Wire 100,5 m, 2 x 10^-10 C/m.");
    program.PlotField("abc", "2");
    EXPECT_FALSE(program.Lesson().plotted) << "a Plot that drew nothing leaves no picture for the lines";
}

TEST(ExploreTexts, CsvIsWhatSpreadsheetsReadInTheUsersLanguage) {
    const std::vector<std::vector<std::string>> rows = {{"d (m)", "Program's E (N/C)"}, {"0,01", "fault"}, {"say \"x\"", ""}};
    EXPECT_EQ(app::CsvText(rows, ","), "d (m);Program's E (N/C)\r\n0,01;fault\r\n\"say \"\"x\"\"\";\r\n");
    EXPECT_EQ(app::CsvText(rows, "."), "d (m),Program's E (N/C)\r\n\"0,01\",fault\r\n\"say \"\"x\"\"\",\r\n");
    EXPECT_EQ(app::ChartCaption("Wire 4 m, 2 x 10^-10 C/m.", "Within 1 % of a line up to 0.28 m"),
              "Wire 4 m, 2 x 10^-10 C/m. Within 1 % of a line up to 0.28 m.");
}

TEST(ExploreRecord, TextsAreReadAsTheInputBoxesReadThem) {
    const app::ExploreOutcome good = app::ExploreFromTexts("-4", "2", "0", "1", ".");
    ASSERT_FALSE(good.error);
    EXPECT_EQ(good.json.rfind(R"({"wire":{"length":4,"density":2,"chargeDensity":2E-10},"lines":{)", 0), 0u);
    EXPECT_EQ(app::ExploreFromTexts("4", "2", "abc", "1", ".").error, "'abc' is not a valid floating point value.");
    EXPECT_EQ(app::ExploreFromTexts("4", "2", "1e39", "1", ".").error, "Floating point overflow.");

    // Just below the halfway point between 9.95f and the float above it:
    // rounded straight to single it would be 9.95f; through double, as a
    // probe reads it, it lands on the halfway point and goes to the even
    // float above, beyond the point of the area's last pixel. The lesson
    // takes the point the probe takes.
    const char* beside = "9.9500002861022949";
    ASSERT_EQ(platform::StoreSingle(platform::StrToFloat(beside, ".")), 9.95f) << "the two roundings differ";
    EXPECT_EQ(app::ReadPoint(beside, "1", ".").storedX, std::nextafter(9.95f, 10.0f));
    EXPECT_FALSE(app::Program(0xEFEFEF, ".").PixelForTyped(beside, "1").note.empty()) << "beyond the area";
    const app::ExploreOutcome typed = app::ExploreFromTexts("4", "2", beside, "1", ".");
    EXPECT_NE(typed.json.find(R"("point":{"x":9.950001,"y":1,"given":true})"), std::string::npos);
}

} // namespace
