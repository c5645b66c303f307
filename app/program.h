#pragma once
// The program behind any front end: the field record, the retained picture
// of the client area and the decimal separator, and the commands the user
// starts. A front end forwards its events here, then shows what comes back:
// readout texts, sentences for screen readers, the text of an error report,
// the part of the picture that changed. Front ends see the program only
// through the headers of this folder.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/error_report.h"
#include "app/exact_comparison.h"
#include "app/field_record.h"
#include "app/window_layout.h"

namespace app {

struct PlotResult {
    std::optional<ErrorReport> error;  // absent when the Plot ran to its end
    LayoutRect changed;                // what the front end repaints, in client pixels
};

// The five readouts of a probe, as the labels show them.
struct Readouts {
    std::string x, y;       // m
    std::string ex, ey, e;  // N/C
    // The readout of the quantity a readout label of the layout table shows
    // ("x", "y", "Ex", "Ey", "E").
    const std::string& Of(std::string_view quantity) const;
};

struct ProbeResult {
    std::optional<Readouts> readouts;  // absent when the probe faulted
    std::optional<ErrorReport> error;
    std::optional<ExactComparison> exact;  // with the readouts, never without
    // With the readouts: them as one sentence with their units; the notes
    // of the exact field beside them; both, as what the probe found; and the
    // wire they were computed for, as the program read it (m, 10^-10 C/m).
    // A probe that faulted on the wire says why in `spoken` alone: "x 2.000
    // m, y 0.000 m: the field is undefined on the wire's end".
    std::string spoken;
    std::string notes;
    // The notes worth saying after every probe (NotesWorthSaying): those
    // of readouts far enough from the exact field to matter.
    std::string spokenNotes;
    std::string found;
    std::string length, density;
    // With the readouts: the probed point as the record holds it (m), and
    // the exact potential there as the page shows it and as a reading's
    // cell ("V 5.198 V", "5.198"; "V undefined" on the wire).
    float pointX = 0, pointY = 0;
    std::string potentialShown, potentialCell;
};

// What a screen reader says at once, then after a pause.
struct Speech {
    std::string text, detail;
};

// What the walk drew: how many arrows are visible (head above the
// threshold), and the first of the strongest among them in walk order.
struct StrongestArrow {
    float x, y;       // the grid point, m
    float magnitude;  // N/C, before the arrow is shortened
};
struct ArrowTally {
    std::size_t visible = 0;
    std::optional<StrongestArrow> strongest;
};

// The field's magnitude on the wire's perpendicular bisector (the y axis) at
// a distance from the wire, as the program's own integration gives it: how
// E falls off, in words beside the picture.
struct BisectorField {
    float distance;   // m
    float magnitude;  // N/C
};

// The exact field on the x axis at the first probe point past the wire's
// right end (its mirror image past the left end has the same): far
// stronger than at any arrow, which the grid never puts so close.
struct FieldBeyondEnd {
    float x;           // m
    double magnitude;  // N/C
};

// How the last Plot ended and what it drew: what a description of the
// drawing area says.
struct PlotSummary {
    enum class Outcome {
        None,      // no Plot yet
        Blank,     // an error before anything was drawn
        Complete,  // axes, wire and every arrow
        Faulted,   // an error after the axes and the wire, with the arrows before it
        Stopped,   // stopped by the user part-way
    };
    Outcome outcome = Outcome::None;
    float length = 0;    // m, as read by this Plot
    double density = 0;  // 10^-10 C/m, as read by this Plot
    float chargeDensity = 0;  // C/m, as stored: zero where the wire has no field
    ArrowTally arrows;
    // At 1, 5 and 10 m; empty where one of them faults.
    std::vector<BisectorField> bisector;
    // Absent where the wire has no field or its ends lie outside the area.
    std::optional<FieldBeyondEnd> beyondEnd;
};

// What the Explore window shows of the program: the wire the record holds
// (what a probe uses) and the point of the last probe since the last Plot.
struct LessonSubject {
    float length = 0;         // m, as the record holds it
    float chargeDensity = 0;  // C/m, likewise
    // Where the lesson is: the last probe's point (a failed probe's too)
    // where there has been one since the last Plot; else the records' own
    // point before any probe (ExploreRecord with pointGiven false).
    bool probed = false;
    float x = 0, y = 0;  // m
    // Whether the drawing area shows the wire, so that its field lines and
    // equipotentials have a picture to go over.
    bool plotted = false;
    // The potential at the probed point ("V 5.197 V", "V undefined" on the
    // wire), or before a probe the note that says where it will show; and
    // what a screen reader calls it.
    std::string potential, potentialName;
    // The wire of the last Plot as the captions of the charts' pictures
    // begin (WireCaption): "Wire 4 m, 2 x 10^-10 C/m.".
    std::string wire;
    std::string decimalSeparator;
};

// A point typed in metres, as the pixel of Shape1 a press there would be:
// X = 200 + x / 0.05 and Y = 200 - y / 0.05 to the nearest pixel, halves
// away from zero, held to 0..399. The texts are read as the input boxes'
// and stored in single precision as the record's point is: a number beyond
// that range is the input boxes' overflow error.
struct TypedPoint {
    int X = 0, Y = 0;
    std::optional<ErrorReport> error;  // a text that is not a number
    // Empty when the typed point lies inside the drawing area (any point
    // there lands on the nearest pixel, as a press would); else which point
    // of the area the probe uses.
    std::string note;
};

// The retained picture of the client area, row after row from the top.
struct PictureView {
    const std::uint32_t* bits;  // 0xFFRRGGBB a pixel (Qt's RGB32)
    int width, height;
    // The colour at (x, y) as 0xRRGGBB; the point must lie inside.
    Color PixelAt(int x, int y) const {
        return bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] &
               0xFFFFFFu;
    }
};

class Program {
public:
    // `background` is the window's colour, what the picture shows outside
    // the drawing area.
    Program(Color background, std::string decimalSeparator);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Repaints Shape1 blank: white inside, black on its outermost pixels.
    // Returns where, in client pixels.
    LayoutRect BlankShape1();

    // The Plot command: Shape1 blank, then the two input texts read into the
    // field record and the axes, wire and arrows drawn. A failed Plot leaves
    // what it stored and drew before the error.
    PlotResult PlotField(std::string_view lengthText, std::string_view densityText);

    // The same Plot in stages, for a front end that has the arrows worked
    // out elsewhere (arrow_batches.h) and shows them as they come:
    // BeginPlot blanks Shape1, reads the texts and draws the axes and the
    // wire; then the arrows of the grid's points arrive in any order, in
    // batches, and DrawArrivedArrows draws those whose turn has come. Only
    // the first GridPointsNeeded() points are of use: a point found to fault
    // ends the Plot there. An error ends the Plot: no later arrow is drawn.
    // FinishPlotHere works out every remaining arrow here, on every core,
    // and draws them: BeginPlot and FinishPlotHere make the whole Plot.
    std::optional<ErrorReport> BeginPlot(std::string_view lengthText, std::string_view densityText);
    std::optional<ErrorReport> FinishPlotHere();
    // The grid's points in walk order, as whole query records.
    std::span<const std::byte> GridQueries() const;
    // How many of them, from the first, still need working out: those up
    // to the wire's row (the rest are their mirror images, whose arrows
    // come with theirs), or up to the first known to fault.
    std::size_t GridPointsNeeded() const;
    // The arrows of the points from `first` on (whole arrow records, as
    // ShapeArrows gave them) and, where given, of their images; where
    // `faultsNext`, the point after the last of them faults.
    void ArriveArrows(std::size_t first, std::span<const std::byte> arrows, bool faultsNext,
                      std::span<const std::byte> images = {});
    std::optional<ErrorReport> DrawArrivedArrows();
    bool PlotRunning() const;
    // Integrand samples per field evaluation on the record's wire: what one
    // grid point or one probe costs.
    int SamplesPerPoint() const;
    // Whether the Plot's arrows are worth handing out to other threads or
    // processes; below that FinishPlotHere works them out on one thread
    // sooner.
    bool PlotWorthSharing() const;
    // Ends the Plot under way where it stands: the arrows drawn so far stay,
    // no later one is drawn. Nothing happens when no Plot runs.
    void StopPlot();
    // The same where the arrows can no longer come (what worked them out
    // failed or went away): the Plot ends as with an error after the arrows
    // drawn so far, and the report says what happened. Nothing when no Plot
    // runs.
    std::optional<ErrorReport> AbandonPlot();
    // Visible arrows of the last Plot, as far as it has drawn them.
    std::size_t ArrowsDrawn() const { return LastPlot().arrows.visible; }
    const PlotSummary& LastPlot() const;

    // A press at (X, Y) in Shape1, from its top-left corner: the field there
    // for the wire of the last Plot.
    ProbeResult Probe(int X, int Y);

    // Where a probe at the point typed in metres lands; the texts are read
    // as the input boxes' are.
    TypedPoint PixelForTyped(std::string_view xText, std::string_view yText) const;

    // What a screen reader says as the keyboard moves the probe cursor
    // from (fromX, fromY) to (X, Y) of Shape1: the coordinates that changed,
    // then arriving on the wire, at its end, off it, or at an edge of the
    // area: "x 2.000 m, the wire's end", "y 0.000 m, on the wire". A key
    // that finds the cursor held at an edge hears only the edge ("left
    // edge"), not the same position again.
    std::string CursorNews(int fromX, int fromY, int X, int Y) const;

    // The last probe's result as it was said, for the key that says it
    // again: the readouts and the notes worth saying, or why the probe
    // failed; kNoReadingYet before any probe.
    std::string LastReading() const;

    // What a screen reader says after `probe`: the readouts, or why a probe
    // on the wire found no field; then a wire typed in the input boxes but
    // not plotted, and the notes worth saying. Nothing where the probe
    // faulted off the wire: the error box says it all.
    Speech ProbeSpeech(const ProbeResult& probe, std::string_view lengthText, std::string_view densityText) const;

    // Where the input boxes hold a wire other than the one the probes use
    // (typed since the last Plot), the sentence that says so: "Probes use
    // the 6 m wire of the last Plot; press Plot for 12 m."; else empty.
    std::string UnplottedWire(std::string_view lengthText, std::string_view densityText) const;

    // Whether a probe takes long enough to show the busy pointer: only on the
    // longest wires (half a million samples).
    bool ProbeTakesAWhile() const;

    // What the drawing area shows, in sentences for a screen reader.
    std::string PictureDescription() const;
    // What the picture alone does not say after the last Plot, as
    // sentences: a length or density whose sign was dropped, and after a
    // Plot that left the area blank, which wire the probes now use. Empty
    // where there is nothing to add.
    std::string PlotNotes() const;
    // The window's drawing area described with `news` first (where the probe
    // cursor is, what a probe found), then the picture, then the key that
    // opens Explore.
    std::string DescribeShape1(std::string_view news) const;
    // The window's drawing area described after a Plot: the picture first,
    // then where the probe cursor stands, at (X, Y) of Shape1, then the key
    // that opens Explore.
    std::string DescribeShape1AfterPlot(int X, int Y) const;
    // The caption of a figure of the drawing area (FigureCaption), and its
    // first sentence, the wire alone (WireCaption), for figures of the
    // lesson's charts.
    std::string Caption() const;
    std::string WireCaption() const;
    // The last Plot's wire in a file's name (WireFileStem): "6m-3".
    std::string FileStem() const;
    // What the lesson around the wire is about now.
    LessonSubject Lesson() const;
    // The field point a press at (X, Y) of Shape1 would probe, as words.
    std::string PointDescription(int X, int Y) const;
    // The same with where it lies, for a student who cannot see the
    // picture: "x 2.000 m, y 0.000 m, the wire's end", "..., on the wire",
    // "..., left edge".
    std::string CursorPlace(int X, int Y) const;

    void SetDecimalSeparator(std::string separator);

    PictureView Picture() const;
    // The record: the wire the last Plot read, and the point and field of
    // the last probe; a Plot changes nothing else in it.
    FieldRecord Field() const;

private:
    struct State;
    // The field point of a press at (X, Y) of Shape1 into the record, then
    // the field there; raises what the integration meets.
    void ProbeField(int X, int Y);
    // What the walk of the Plot under way drew, ended with `error` or not:
    // the summary brought up to date, the walk dropped once it has ended.
    std::optional<ErrorReport> AfterDrawing(std::optional<ErrorReport> error);
    std::string Readout(float value) const;

    std::unique_ptr<State> state_;
};

} // namespace app
