#pragma once
// The program behind any front end: the field record, the retained picture
// of the client area and the decimal separator, and the commands the user
// starts. A front end forwards its events here, then shows what comes back:
// readout texts, the text of an error report, the part of the picture that
// changed.

#include <optional>
#include <string>
#include <string_view>

#include "app/guard.h"
#include "field/field_state.h"
#include "platform/canvas.h"
#include "platform/raster_canvas.h"
#include "plot/coordinates.h"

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
};

// The Plot command's steps after the area is blanked, on any canvas: each
// input text read just before its value is stored (so a bad density text
// leaves the new length in place), then the axes, wire and arrows drawn in
// the drawing area Shape1. Errors propagate as platform errors.
void PlotField(platform::Canvas& canvas, field::FieldState& state, std::string_view lengthText,
               std::string_view densityText, std::string_view decimalSeparator);

class Program {
public:
    static constexpr int kClientWidth = 603;
    static constexpr int kClientHeight = 432;
    // The drawing area Shape1, in client pixels.
    static constexpr plot::DrawingBounds kShape1{};

    // `background` is the window's colour, what the picture shows outside
    // the drawing area.
    Program(platform::Color background, std::string decimalSeparator);

    // Repaints Shape1 blank: white inside, black on its outermost pixels.
    plot::DrawingBounds BlankShape1();

    // The Plot command: Shape1 blank, then the two input texts read into the
    // field record and the axes, wire and arrows drawn. A failed Plot leaves
    // what it stored and drew before the error.
    PlotResult Plot(std::string_view lengthText, std::string_view densityText);

    // A press at (X, Y) in Shape1, from its top-left corner: the field there
    // for the wire of the last Plot.
    ProbeResult Probe(int X, int Y);

    // Whether a probe takes long enough to show the busy pointer: only on the
    // longest wires (half a million samples).
    bool ProbeTakesAWhile() const;

    void SetDecimalSeparator(std::string separator) { decimalSeparator_ = std::move(separator); }

    const platform::RasterCanvas& Picture() const { return picture_; }
    const field::FieldState& Field() const { return fieldState_; }

private:
    std::string Readout(float value) const;

    field::FieldState fieldState_;
    platform::RasterCanvas picture_;
    std::string decimalSeparator_;
};

} // namespace app
