#pragma once
// The program behind any front end: the field record, the retained picture
// of the client area and the decimal separator, and the commands the user
// starts. A front end forwards its events here, then shows what comes back:
// readout texts, the text of an error report, the part of the picture that
// changed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/exact_comparison.h"
#include "app/grid_arrows.h"
#include "app/guard.h"
#include "app/window_layout.h"
#include "app/wire_input.h"
#include "field/field_state.h"
#include "platform/canvas.h"
#include "platform/raster_canvas.h"
#include "plot/coordinates.h"
#include "plot/plot.h"

namespace app {


struct PlotResult {
    std::optional<ErrorReport> error;  // absent when the Plot ran to its end
    plot::DrawingBounds changed;       // what the front end repaints
};

// The five readouts of a probe, as the labels show them.
struct Readouts {
    std::string x, y;      // m
    std::string ex, ey, e;  // N/C
};

struct ProbeResult {
    std::optional<Readouts> readouts;  // absent when the probe faulted
    std::optional<ErrorReport> error;
    std::optional<ExactComparison> exact;  // with the readouts, never without
    // With the readouts: them as one sentence with their units, and the
    // wire they were computed for, as the program read it (m, 10^-10 C/m).
    std::string spoken;
    std::string length, density;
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
    plot::WalkTally arrows;
};

// A point typed in metres, as the pixel of Shape1 a press there would be:
// X = 200 + x / 0.05 and Y = 200 - y / 0.05 to the nearest pixel, halves
// away from zero, held to 0..399.
struct TypedPoint {
    int X = 0, Y = 0;
    std::optional<ErrorReport> error;  // a text that is not a number
    // Empty when the pixel's point reads as the typed one; else which point
    // the probe uses.
    std::string note;
};

class Program {
public:
    static constexpr int kClientWidth = app::kClientWidth;
    static constexpr int kClientHeight = app::kClientHeight;
    // The drawing area Shape1, in client pixels.
    static constexpr plot::DrawingBounds kShape1{app::kShape1.left, app::kShape1.top, app::kShape1.width,
                                                 app::kShape1.height};

    // `background` is the window's colour, what the picture shows outside
    // the drawing area.
    Program(platform::Color background, std::string decimalSeparator);

    // Repaints Shape1 blank: white inside, black on its outermost pixels.
    plot::DrawingBounds BlankShape1();

    // The Plot command: Shape1 blank, then the two input texts read into the
    // field record and the axes, wire and arrows drawn. A failed Plot leaves
    // what it stored and drew before the error.
    PlotResult Plot(std::string_view lengthText, std::string_view densityText);

    // The same Plot in stages, for a front end that has the arrows worked
    // out elsewhere (in other processes) and shows them as they come:
    // BeginPlot blanks Shape1, reads the texts and draws the axes and the
    // wire; then the arrows of the points of GridQueries() arrive in any
    // order, each from ShapeArrowAt, and DrawArrivedArrows draws those whose
    // turn has come. Only the first GridPointsNeeded() points are of use: an
    // arrow that arrives empty ends the Plot there. An error ends the Plot:
    // no later arrow is drawn.
    // FinishPlotHere works out every remaining arrow here, on every core,
    // and draws them: BeginPlot and FinishPlotHere make the whole Plot.
    std::optional<ErrorReport> BeginPlot(std::string_view lengthText, std::string_view densityText);
    std::optional<ErrorReport> FinishPlotHere();
    const std::vector<GridQuery>& GridQueries() const;
    std::size_t GridPointsNeeded() const;
    void ArriveArrow(std::size_t index, const std::optional<ArrowRecord>& arrow);
    std::optional<ErrorReport> DrawArrivedArrows();
    bool PlotRunning() const { return walk_.has_value() && !walk_->Finished(); }
    // Integrand samples per field evaluation on the record's wire: what one
    // grid point or one probe costs.
    int SamplesPerPoint() const;
    // Ends the Plot under way where it stands: the arrows drawn so far stay,
    // no later one is drawn. Nothing happens when no Plot runs.
    void StopPlot();
    // Visible arrows of the last Plot, as far as it has drawn them.
    std::size_t ArrowsDrawn() const { return lastPlot_.arrows.visible; }
    const PlotSummary& LastPlot() const { return lastPlot_; }
    // What the drawing area shows, in sentences for a screen reader.
    std::string PictureDescription() const;
    // The caption of a figure of the drawing area (FigureCaption).
    std::string Caption() const;
    // The field point a press at (X, Y) of Shape1 would probe, as words.
    std::string PointDescription(int X, int Y) const;

    // A press at (X, Y) in Shape1, from its top-left corner: the field there
    // for the wire of the last Plot.
    ProbeResult Probe(int X, int Y);

    // Where a probe at the point typed in metres lands; the texts are read
    // as the input boxes' are.
    TypedPoint PixelForTyped(std::string_view xText, std::string_view yText) const;

    // Whether a probe takes long enough to show the busy pointer: only on the
    // longest wires (half a million samples).
    bool ProbeTakesAWhile() const;

    void SetDecimalSeparator(std::string separator) { decimalSeparator_ = std::move(separator); }

    const WireTexts& Wire() const { return wireTexts_; }

    const platform::RasterCanvas& Picture() const { return picture_; }
    // The record: the wire the last Plot read, and the point and field of
    // the last probe; a Plot changes nothing else in it.
    const field::FieldState& Field() const { return fieldState_; }

private:
    std::string Readout(float value) const;

    field::FieldState fieldState_;
    platform::RasterCanvas picture_;
    WireTexts wireTexts_;
    std::optional<plot::ArrowWalk> walk_;  // of the Plot under way
    PlotSummary lastPlot_;
    std::string decimalSeparator_;
};

} // namespace app
