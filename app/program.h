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
#include "app/field_record.h"
#include "app/results.h"
#include "app/window_layout.h"

namespace app {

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
    // failed; "No reading yet: ..." (reading.none-yet) before any probe.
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
    // The window's drawing area described with `news` first (sentences:
    // where the probe cursor is, what a probe found), then the picture,
    // then the key that opens Explore.
    std::string DescribeShape1(std::string_view news) const;
    // The same with the news of the probe cursor at (X, Y) of Shape1: its
    // point.
    std::string DescribeShape1(int X, int Y) const;
    // The same after `probe` at (X, Y): what it found, why it found no
    // field on the wire, or else the point it faulted at.
    std::string DescribeShape1AfterProbe(const ProbeResult& probe, int X, int Y) const;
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
