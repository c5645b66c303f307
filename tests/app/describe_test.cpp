// The program's state in words: the picture after each way a Plot can end,
// a pixel's point, a probe's readouts, a point typed in metres.
#include "app/describe.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program.h"
#include "app/say.h"
#include "program_support.h"

namespace {

struct Pixel {
    int X, Y;
};

struct PictureCase {
    const char* length;
    const char* density;
    std::string description;
};

// Which way the arrows of the 4 m wire point and how its field falls off,
// from the program's own field on the y axis (3.220 N/C at 1 m is the
// strongest arrow's field too).
// The arrows leave out the field close to the wire's ends; the exact field
// one pixel past them.
const std::string kNearThe4mEnds =
    " Near the wire's ends the exact field is stronger still: 35.556 N/C at x 2.05 m and x -2.05 m on the x axis.";

const std::string kAwayFrom4m =
    " The arrows point away from the wire: the program takes the density's magnitude, so the charge is positive. "
    "E falls with distance along the wire's perpendicular bisector: 3.220 N/C at 1 m, 0.267 N/C at 5 m, 0.071 N/C "
    "at 10 m.";

TEST(DescribePicture, SaysWhatEachPlotLeftInTheDrawingArea) {
    const PictureCase cases[] = {
        {"4", "2",
         "Electric field of a 4 m wire with 2 x 10^-10 C/m: the axes, the wire as a blue bar on the x axis from "
         "-2 m to 2 m and 176 field arrows. The field is strongest at x 0 m, y -1 m and x 0 m, y 1 m: 3.220 N/C "
         "among the arrows." + kNearThe4mEnds + kAwayFrom4m},
        {"  +4 ", "-2",
         "Electric field of a 4 m wire with 2 x 10^-10 C/m: the axes, the wire as a blue bar on the x axis from "
         "-2 m to 2 m and 176 field arrows. The field is strongest at x 0 m, y -1 m and x 0 m, y 1 m: 3.220 N/C "
         "among the arrows." + kNearThe4mEnds + kAwayFrom4m},
        // Its ends outside the area: no field past them to say.
        {"25", "0.5",
         "Electric field of a 25 m wire with 0.5 x 10^-10 C/m: the axes, the wire as a blue bar across the whole "
         "area, on the x axis from -12.5 m to 12.5 m and 240 field arrows. The field is strongest at x 0 m, y -1 m "
         "and x 0 m, y 1 m: 0.897 N/C among the arrows. The arrows point away from the wire: the program takes the "
         "density's magnitude, so the charge is positive. E falls with distance along the wire's perpendicular "
         "bisector: 0.897 N/C at 1 m, 0.167 N/C at 5 m, 0.070 N/C at 10 m."},
        {"4", "0.001", "Electric field of a 4 m wire with 0.001 x 10^-10 C/m: the axes, the wire as a blue bar on the x "
                       "axis from -2 m to 2 m; every field arrow is too short to draw."},
        {"abc", "2", "The drawing area is blank: the Plot stopped with an error."},
        // A wire without length or charge has no field: nothing but the axes and the bar.
        {"0", "2", "Electric field of a 0 m wire with 2 x 10^-10 C/m: only the axes; a wire without length has no "
                   "field, so there are no arrows."},
        {"4", "0", "Electric field of a 4 m wire with 0 x 10^-10 C/m: the axes and the wire as a blue bar on the "
                   "x axis from -2 m to 2 m; a wire without charge has no field, so there are no arrows."},
        // The field overflows half-way through the grid.
        {"4", "1e36", "The plot of a 4 m wire with 1E36 x 10^-10 C/m stopped with an error after 199 field arrows."},
    };
    for (const PictureCase& c : cases) {
        app::Program program(0xEFEFEF, ".");
        program.PlotField(c.length, c.density);
        EXPECT_EQ(program.PictureDescription(), c.description) << c.length << ", " << c.density;
    }
    EXPECT_EQ(app::Program(0xEFEFEF, ".").PictureDescription(), "The drawing area, not plotted yet.");
}

// What the picture alone does not say: a sign dropped, and after a Plot
// that left the area blank, which wire the probes use (a bad density leaves
// the new length stored).
TEST(PlotNotes, SayWhatThePictureDoesNot) {
    const struct {
        const char *before[2], *length, *density;
        std::string notes;
    } cases[] = {
        {{}, "4", "2", ""},
        {{}, "-0", "2", ""},
        {{}, "-4", "2", "Length -4 is drawn as 4 m: the program takes the magnitude."},
        {{}, "4", "-2", "Density -2 is drawn as 2 x 10^-10 C/m: the program takes the magnitude."},
        {{}, " -100.5", "-1e-3",
         "Length -100.5 is drawn as 100.5 m: the program takes the magnitude. Density -0.001 is drawn as 0.001 x "
         "10^-10 C/m: the program takes the magnitude."},
        {{"4", "3"}, "8", "x",
         "The drawing area is blank; probes use a 8 m wire with 3 x 10^-10 C/m, the last values read."},
        {{"4", "3"}, "-8", "",
         "Length -8 is taken as 8 m: the program takes the magnitude. The drawing area is blank; probes use a 8 m "
         "wire with 3 x 10^-10 C/m, the last values read."},
        {{"4", "-3"}, "abc", "-5",
         "The drawing area is blank; probes use a 4 m wire with 3 x 10^-10 C/m, the last values read."},
        // A fault part-way leaves a picture, which says how it ended.
        {{}, "-4", "1e36", "Length -4 is drawn as 4 m: the program takes the magnitude."},
    };
    for (const auto& c : cases) {
        app::Program program(0xEFEFEF, ".");
        if (c.before[0])
            program.PlotField(c.before[0], c.before[1]);
        program.PlotField(c.length, c.density);
        EXPECT_EQ(program.PlotNotes(), c.notes) << c.length << ", " << c.density;
    }
    EXPECT_EQ(app::Program(0xEFEFEF, ".").PlotNotes(), "");
    app::Program comma(0xEFEFEF, ",");
    comma.PlotField("-2,5", "1");
    EXPECT_EQ(comma.PlotNotes(), "Length -2,5 is drawn as 2,5 m: the program takes the magnitude.");
}

// The figures' files are named by the wire, as the program read it.
TEST(WireFileStem, NamesTheWireOfTheLastPlot) {
    const struct {
        const char *length, *density, *separator, *stem;
    } cases[] = {
        {"6", "3", ".", "6m-3"},       {"-6", "-3", ".", "6m-3"},  {"100,5", "2,5", ",", "100.5m-2.5"},
        {"1e36", "2", ".", "1E36m-2"}, {"abc", "2", ".", ""},      {"4", "1e36", ".", "4m-1E36"},
    };
    for (const auto& c : cases) {
        app::Program program(0xEFEFEF, c.separator);
        program.PlotField(c.length, c.density);
        EXPECT_EQ(program.FileStem(), c.stem) << c.length << ", " << c.density;
    }
    EXPECT_EQ(app::Program(0xEFEFEF, ".").FileStem(), "");
}

TEST(DescribePoint, GivesThePointAPressThereProbes) {
    EXPECT_EQ(app::DescribePoint(200, 180, "."), "x 0.000 m, y 1.000 m");
    EXPECT_EQ(app::DescribePoint(200, 200, "."), "x 0.000 m, y 0.000 m");  // y is -0
    EXPECT_EQ(app::DescribePoint(0, 0, "."), "x -10.000 m, y 10.000 m");
    EXPECT_EQ(app::DescribePoint(399, 399, ","), "x 9,950 m, y -9,950 m");
}

TEST(DescribeProbe, GivesTheReadoutsWithUnitsAndTheWireAsRead) {
    app::Program program(0xEFEFEF, ",");
    program.PlotField("  +4 ", "2,50");
    const app::ProbeResult probe = program.Probe(300, 100);
    ASSERT_TRUE(probe.readouts);
    EXPECT_EQ(probe.spoken, "x 5,000 m, y 5,000 m, Ex 0,124 N/C, Ey 0,135 N/C, E 0,183 N/C");
    EXPECT_EQ(probe.length, "4");
    EXPECT_EQ(probe.density, "2,5");
    // A failed probe says why only on the wire, where the field has no value.
    EXPECT_EQ(program.Probe(160, 200).spoken, "x -2,000 m, y 0,000 m: the field is undefined on the wire's end");
    EXPECT_EQ(program.Probe(164, 200).spoken, "x -1,800 m, y 0,000 m: the field is undefined on the wire");
    program.PlotField("4", "1e36");
    EXPECT_EQ(program.Probe(200, 199).spoken, "") << "an overflow off the wire: the error box says it";
}

// After every probe only the notes of the exact field that matter are said:
// a readout more than 0.1 % off, or the wire itself.
TEST(DescribeProbe, SaysTheExactFieldsNotesOnlyWhereTheyMatter) {
    const struct {
        const char* length;
        int X, Y;
        const char* said;  // the start of the notes said, "" for none
    } cases[] = {
        {"4", 300, 100, ""},
        {"100.5", 200, 199, ""},  // 0.099 %
        {"100", 200, 189, "Ey: Simpson, "},  // and E
        {"4", 201, 200, "On the wire itself the exact field is undefined."},
    };
    for (const auto& c : cases) {
        app::Program program(0xEFEFEF, ".");
        program.PlotField(c.length, "2");
        const app::ProbeResult probe = program.Probe(c.X, c.Y);
        ASSERT_TRUE(probe.readouts) << c.length;
        EXPECT_EQ(probe.spokenNotes.substr(0, std::string(c.said).size()), c.said) << c.length;
        EXPECT_EQ(probe.spokenNotes.empty(), std::string(c.said).empty()) << c.length;
        EXPECT_EQ(program.LastReading(),
                  probe.spoken + "." + (probe.spokenNotes.empty() ? "" : " " + probe.spokenNotes));
    }
}

// Both front ends' help for the keyboard says the field plot's keys alike.
TEST(KeysHelp, BothFrontEndsSayTheFieldPlotsKeysAlike) {
    EXPECT_EQ(app::WindowKeysHint(), "F6 moves to the field plot; arrow keys move, Enter reads the field.");
    EXPECT_EQ(app::PageKeysHelp().substr(0, 72),
              "Keyboard: Tab past Exit to the field plot; arrow keys move, Enter reads ");
    EXPECT_NE(app::PageKeysHelp().find(app::Say("keys.field-plot")), std::string::npos);
}

TEST(LastReading, SaysTheLastProbeAgain) {
    app::Program program(0xEFEFEF, ".");
    program.PlotField("4", "2");
    EXPECT_EQ(program.LastReading(), app::Say("reading.none-yet"));
    program.Probe(300, 100);
    EXPECT_EQ(program.LastReading(), "x 5.000 m, y 5.000 m, Ex 0.099 N/C, Ey 0.108 N/C, E 0.147 N/C.");
    program.Probe(240, 200);
    EXPECT_EQ(program.LastReading(), "x 2.000 m, y 0.000 m: the field is undefined on the wire's end.");
    program.PlotField("6", "2");
    EXPECT_EQ(program.LastReading(), "x 2.000 m, y 0.000 m: the field is undefined on the wire's end.")
        << "the readouts stay after a Plot, and so does their reading";
}

// The probe cursor's moves on the 4 m wire: the coordinate that changed,
// then where it arrived; a key that finds it held says only the edge.
TEST(CursorNews, SaysTheChangedCoordinateAndWhereTheCursorArrived) {
    const struct {
        Pixel from, to;
        const char* news;
    } cases[] = {
        {{200, 180}, {201, 180}, "x 0.050 m"},
        {{201, 181}, {201, 180}, "y 1.000 m"},
        {{201, 199}, {201, 200}, "y 0.000 m, on the wire"},
        {{201, 200}, {202, 200}, "x 0.100 m"},
        {{239, 200}, {240, 200}, "x 2.000 m, the wire's end"},
        {{240, 200}, {241, 200}, "x 2.050 m, off the wire"},
        {{160, 220}, {160, 200}, "y 0.000 m, the wire's end"},
        {{201, 200}, {201, 199}, "y 0.050 m, off the wire"},
        {{1, 123}, {0, 123}, "x -10.000 m, left edge"},
        {{0, 124}, {0, 123}, "y 3.850 m"},
        {{0, 123}, {0, 123}, "left edge"},
        {{398, 5}, {399, 5}, "x 9.950 m, right edge"},
        {{57, 1}, {57, 0}, "y 10.000 m, top edge"},
        {{310, 398}, {310, 399}, "y -9.950 m, bottom edge"},
        {{0, 0}, {0, 0}, "top left corner"},
        {{300, 100}, {200, 200}, "x 0.000 m, y 0.000 m, on the wire"},
    };
    app::Program program(0xEFEFEF, ".");
    program.PlotField("4", "2");
    for (const auto& c : cases)
        EXPECT_EQ(program.CursorNews(c.from.X, c.from.Y, c.to.X, c.to.Y), c.news)
            << c.from.X << "," << c.from.Y << " to " << c.to.X << "," << c.to.Y;
    EXPECT_EQ(program.CursorPlace(240, 200), "x 2.000 m, y 0.000 m, the wire's end");
    EXPECT_EQ(program.CursorPlace(200, 200), "x 0.000 m, y 0.000 m, on the wire");
    EXPECT_EQ(program.CursorPlace(0, 399), "x -10.000 m, y -9.950 m, bottom left corner");
    EXPECT_EQ(program.CursorPlace(300, 100), "x 5.000 m, y 5.000 m");
}

// Probes use the wire of the last Plot: a wire typed since is said.
TEST(UnplottedWire, SaysTheWireTheProbesUseAndWhatPlotWouldChange) {
    const struct {
        const char *length, *density, *said;
    } cases[] = {
        {"6", "2", ""},
        {" -6.0", "+2", ""},
        {"12", "2", "Probes use the 6 m wire of the last Plot; press Plot for 12 m."},
        {"6", "3", "Probes use the wire with 2 x 10^-10 C/m of the last Plot; press Plot for 3 x 10^-10 C/m."},
        {"12", "3",
         "Probes use the 6 m wire with 2 x 10^-10 C/m of the last Plot; press Plot for 12 m with 3 x 10^-10 C/m."},
        {"abc", "2", "Probes use the 6 m wire with 2 x 10^-10 C/m of the last Plot; the input boxes hold no wire to "
                     "plot."},
    };
    app::Program program(0xEFEFEF, ".");
    program.PlotField("6", "2");
    for (const auto& c : cases)
        EXPECT_EQ(program.UnplottedWire(c.length, c.density), c.said) << c.length << ", " << c.density;
    EXPECT_EQ(program.Field().WireLength, 6.0f) << "reading the boxes stores nothing";
    const app::ProbeResult probe = program.Probe(300, 100);
    EXPECT_EQ(program.ProbeSpeech(probe, "12", "2").detail, "Probes use the 6 m wire of the last Plot; press Plot for 12 m.");
    EXPECT_EQ(program.ProbeSpeech(probe, "12", "2").text, probe.spoken);
}

struct TypedCase {
    const char* x;
    const char* y;
    int X, Y;
    const char* note;
};

// A point inside the area lands on its nearest pixel, as a press would, and
// needs no word; only one outside [-10, 9.95] x [-9.95, 10] m is moved onto
// the area's edge, and says so.
TEST(PixelForTyped, LandsOnTheNearestPixelOfTheArea) {
    const TypedCase cases[] = {
        {"2", "3", 240, 140, ""},
        {"-10", "10", 0, 0, ""},
        {"2.51", "-3", 250, 260, ""},
        {"2.52", "-3", 250, 260, ""},
        {"0.025", "-0.025", 201, 201, ""},
        {"-0.025", "0.025", 199, 199, ""},
        {"9.95", "-9.95", 399, 399, ""},
        {"9.975", "-9.975", 399, 399, "Probed at x 9.950 m, y -9.950 m, the nearest point of the drawing area."},
        {"9.96", "0", 399, 200, "Probed at x 9.950 m, y 0.000 m, the nearest point of the drawing area."},
        {"0", "-9.951", 200, 399, "Probed at x 0.000 m, y -9.950 m, the nearest point of the drawing area."},
        {"-10.001", "1", 0, 180, "Probed at x -10.000 m, y 1.000 m, the nearest point of the drawing area."},
        {"1e38", "-1e38", 399, 399, "Probed at x 9.950 m, y -9.950 m, the nearest point of the drawing area."},
        {"-20", "20", 0, 0, "Probed at x -10.000 m, y 10.000 m, the nearest point of the drawing area."},
    };
    const app::Program program(0xEFEFEF, ".");
    for (const TypedCase& c : cases) {
        const app::TypedPoint typed = program.PixelForTyped(c.x, c.y);
        EXPECT_FALSE(typed.error) << c.x;
        EXPECT_EQ(typed.X, c.X) << c.x;
        EXPECT_EQ(typed.Y, c.Y) << c.y;
        EXPECT_EQ(typed.note, c.note) << c.x << ", " << c.y;
    }
    // What the number reader refuses, and a number beyond the single range
    // (as a length typed into its box), are the input boxes' own errors.
    const struct {
        const char *x, *y, *report;
    } refused[] = {
        {"2", "x", "'x' is not a valid floating point value."},
        {"2,5", "0", "'2,5' is not a valid floating point value."},
        {"1e39", "0", "Floating point overflow."},
        {"0", "-1e39", "Floating point overflow."},
        {"1e400", "0", "Floating point overflow."},
        {"1e4000", "-1e4000", "Floating point overflow."},
        {"1e5000", "0", "'1e5000' is not a valid floating point value."},
    };
    for (const auto& c : refused)
        EXPECT_EQ(program.PixelForTyped(c.x, c.y).error, c.report) << c.x << ", " << c.y;
}

} // namespace

namespace {

// A Plot stopped part-way keeps what it drew, says so, and leaves nothing
// behind for the next command: its pixels and readouts are an
// uninterrupted session's.
TEST(StopPlot, KeepsWhatWasDrawnAndLeavesTheNextCommandsAsTheyWouldBe) {
    app::Program stopped(0xEFEFEF, "."), fresh(0xEFEFEF, ".");
    ASSERT_FALSE(stopped.BeginPlot("6000", "2"));
    for (std::size_t i = 0; i < 100; ++i)
        quelvane_test::ArriveArrowOf(stopped, i);
    ASSERT_FALSE(stopped.DrawArrivedArrows());
    stopped.StopPlot();
    EXPECT_FALSE(stopped.PlotRunning());
    EXPECT_EQ(stopped.LastPlot().outcome, app::PlotSummary::Outcome::Stopped);
    EXPECT_EQ(stopped.PictureDescription(),
              "The plot of a 6000 m wire with 2 x 10^-10 C/m was stopped after " +
                  std::to_string(stopped.ArrowsDrawn()) + " field arrows.");
    EXPECT_EQ(stopped.Caption(), "Wire 6000 m, 2 x 10^-10 C/m. Arrows: 1 m per N/C, shortened by 1/1.2 above 2 N/C. "
                                 "The Plot was stopped after " + std::to_string(stopped.ArrowsDrawn()) +
                                     " field arrows.");
    EXPECT_FALSE(stopped.DrawArrivedArrows());  // nothing more is drawn

    for (app::Program* program : {&stopped, &fresh})
        ASSERT_FALSE(program->PlotField("4", "2").error);
    // The drawing area: outside it the window's panels hide whatever the
    // long wire left in the retained picture.
    EXPECT_EQ(quelvane_test::Shape1Pixels(stopped), quelvane_test::Shape1Pixels(fresh));
    EXPECT_EQ(stopped.Probe(300, 100).spoken, fresh.Probe(300, 100).spoken);
}

// A Plot whose arrows can no longer come ends as one that faulted after the
// arrows drawn, with a report; the next Plot runs as any other.
TEST(AbandonPlot, EndsThePlotWithAReportAndKeepsWhatWasDrawn) {
    app::Program program(0xEFEFEF, ".");
    EXPECT_FALSE(program.AbandonPlot());  // no Plot runs
    ASSERT_FALSE(program.BeginPlot("6000", "2"));
    for (std::size_t i = 0; i < 50; ++i)
        quelvane_test::ArriveArrowOf(program, i);
    ASSERT_FALSE(program.DrawArrivedArrows());
    const std::optional<app::ErrorReport> report = program.AbandonPlot();
    EXPECT_EQ(report, "The arrows could not all be worked out: a worker computing them failed. Press Plot to run "
                      "the Plot again.");
    EXPECT_FALSE(program.PlotRunning());
    EXPECT_EQ(program.PictureDescription(), "The plot of a 6000 m wire with 2 x 10^-10 C/m stopped with an error "
                                            "after " + std::to_string(program.ArrowsDrawn()) + " field arrows.");
    EXPECT_FALSE(program.AbandonPlot());
    EXPECT_FALSE(program.PlotField("4", "2").error);
    EXPECT_EQ(program.LastPlot().outcome, app::PlotSummary::Outcome::Complete);
}

TEST(FigureCaption, NamesTheWireAndTheArrowsScale) {
    app::Program program(0xEFEFEF, ",");
    EXPECT_EQ(program.Caption(), "No wire plotted.");
    EXPECT_EQ(program.WireCaption(), "No wire plotted.");
    program.PlotField("100,5", "2");
    EXPECT_EQ(program.Caption(), "Wire 100,5 m, 2 x 10^-10 C/m. Arrows: 1 m per N/C, shortened by 1/1,2 above 2 N/C.");
    EXPECT_EQ(program.WireCaption(), "Wire 100,5 m, 2 x 10^-10 C/m.");
    program.PlotField("4", "1e36");
    EXPECT_EQ(program.Caption(), "Wire 4 m, 1E36 x 10^-10 C/m. Arrows: 1 m per N/C, shortened by 1/1,2 above 2 N/C. "
                                 "The Plot stopped with an error after 199 field arrows.");
}

} // namespace
