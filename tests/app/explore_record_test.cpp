// The lesson as the front ends take it: its records beside the probes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/explore_record.h"
#include "app/explore_texts.h"
#include "app/program.h"
#include "app/internal/wire_input.h"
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
             lesson::ProfileAlong({wire.WireLength, wire.ChargeDensity}, 0, std::nullopt).rows) {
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

// The text of the string member `name` of the JSON `record` after the
// member `after` (texts without quotes or escapes).
std::string TextAfter(const std::string& record, std::string_view after, std::string_view name) {
    const std::size_t from = record.find(std::string(1, '"').append(after).append("\":"));
    const std::string opening = std::string(1, '"').append(name).append("\":\"");
    const std::size_t at = record.find(opening, from);
    if (from == std::string::npos || at == std::string::npos)
        return "(none)";
    const std::size_t start = at + opening.size();
    return record.substr(start, record.find('"', start) - start);
}

// What the lesson found, in the program's words: where the field looks like
// a line or a point, how good the integration is, what the lines show.
TEST(ExploreRecord, TheChartsAndTheLinesSayWhatTheLessonFound) {
    const struct {
        float length, x, y;
        bool given;
        const char *separator, *profile, *method;
    } cases[] = {
        {4, 0, 0, false, ".", "Within 1 % of an infinite line up to 0.28 m; within 1 % of a point charge beyond 14 m.",
         "With this wire's 300 intervals E is "},
        {4, 0, 0, false, ",", "Within 1 % of an infinite line up to 0,28 m; ",
         "With this wire's 300 intervals E is 7 x 10^-5 % from the exact value here. There the single-precision "
         "sums, not the rule, set the error."},
        {100, 0, 0, false, ",",
         "Within 1 % of an infinite line up to 7,1 m; within 1 % of a point charge beyond 350 m.", "With this wire's "},
        // Distances beyond the plain form's range in words, as the program's
        // sentences write numbers.
        {1e12f, 0, 0, false, ".",
         "Within 1 % of an infinite line up to 7.1 x 10^10 m; within 1 % of a point charge beyond 3.5 x 10^12 m.",
         "With this wire's "},
        {1e-30f, 0, 0, false, ".",
         "Nowhere within 1 % of an infinite line here; within 1 % of a point charge beyond 1 x 10^-9 m.",
         "With this wire's "},
        {4, 3, 1, true, ".", "Beyond the wire's ends it never looks like an infinite line; within 1 % of a point charge "
                             "beyond ", "With this wire's 300 intervals E is "},
        {4, 1, 0, true, ".", "Within 1 % of an infinite line up to ",
         "On the wire itself the exact field is undefined, so the error cannot be told."},
        {0, 0, 0, false, ".", "A wire without length or charge has no field.", "With this wire's "},
    };
    for (const auto& c : cases) {
        const std::string record = app::ExploreRecord(c.length, 2e-10f, c.x, c.y, c.given, c.separator);
        EXPECT_EQ(TextAfter(record, "profile", "sentence").rfind(c.profile, 0), 0u) << c.length << " m at " << c.x;
        EXPECT_EQ(TextAfter(record, "method", "sentence").rfind(c.method, 0), 0u) << c.length << " m at " << c.x;
    }
    EXPECT_EQ(TextAfter(app::LinesRecord(0, 2e-10f, "."), "fieldLines", "description"),
              "A wire without length or charge has no field: no field lines, no equipotentials.");
    EXPECT_EQ(TextAfter(app::LinesRecord(4, 2e-10f, ","), "equipotentials", "label"), "1 V");
    EXPECT_EQ(TextAfter(app::LinesRecord(1e-30f, 2e-10f, ","), "equipotentials", "label"), "1 x 10^-30 V");
    // Each view of the lines has its own sentences.
    const struct {
        float length;
        const char* fieldLines;
        const char* equipotentials;  // the end of their sentence
    } views[] = {
        {4, "Field lines leave the wire at right angles and bend away from it, as hyperbolas with the wire's ends as "
            "foci. ",
         " surround it, as ellipses with the same foci."},
        {6000,
         "Field lines leave the wire at right angles and run straight away from it, parallel to one another: its ends "
         "lie too far away to bend them here. ",
         " run along it on both sides, as lines parallel to the wire."},
        {1e-30f,
         "Field lines run straight out from the wire in every direction, as from a point charge: the wire is too short "
         "for its length to show. ",
         " surround it, as circles centred on it."},
    };
    for (const auto& view : views) {
        const std::string text = TextAfter(app::LinesRecord(view.length, 2e-10f, "."), "fieldLines", "description");
        EXPECT_EQ(text.rfind(std::string(view.fieldLines) + "Equipotentials at ", 0), 0u) << text;
        EXPECT_TRUE(text.ends_with(view.equipotentials)) << text;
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
    EXPECT_EQ(app::ChartCaption("Wire 4 m, 2 x 10^-10 C/m.", "Within 1 % of a line up to 0.28 m."),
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
