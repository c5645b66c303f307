#include "app/describe.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/internal/wire_input.h"
#include "platform/extended.h"
#include "platform/number_text.h"
#include "plot/coordinates.h"

namespace app {
namespace {

using Outcome = PlotSummary::Outcome;

std::string Arrows(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " field arrow" : " field arrows");
}

// "a 4 m wire with 2 x 10^-10 C/m"
std::string Wire(const PlotSummary& plot, std::string_view separator) {
    return "a " + WireNumber(plot.length, separator) + " m wire with " + WireNumber(plot.density, separator) +
           " x 10^-10 C/m";
}

// Where the wire lies, which a student who cannot see the bar needs before
// moving the probe cursor onto it: "on the x axis from -2 m to 2 m".
std::string WirePlace(const PlotSummary& plot, std::string_view separator) {
    const std::string half = WireNumber(plot.length * 0.5f, separator);  // exact: halving a float
    return "on the x axis from -" + half + " m to " + half + " m";
}

// The wire bar as it is drawn, and where: none where its two ends fall on
// one pixel column, across the whole area from 20 m on.
std::string WireBar(const PlotSummary& plot, std::string_view separator) {
    const float half = plot.length * 0.5f;  // exact: halving a float
    if (plot::ToPixelX(half) <= plot::ToPixelX(-half))
        return "";
    return plot.length >= 20.0f ? "the wire as a blue bar across the whole area, " + WirePlace(plot, separator)
                                : "the wire as a blue bar " + WirePlace(plot, separator);
}

// "the axes, the wire as a blue bar ..." (or without the bar).
std::string AxesAndWire(const PlotSummary& plot, std::string_view separator) {
    const std::string bar = WireBar(plot, separator);
    return bar.empty() ? "the axes" : "the axes, " + bar;
}

// "x 0 m, y -1 m"
std::string GridPoint(float x, float y, std::string_view separator) {
    return "x " + WireNumber(x, separator) + " m, y " + WireNumber(y, separator) + " m";
}

// The strongest arrow's point and its mirror image, whose arrow is as
// strong: across the wire, or for a point on its line across the bisector.
std::string StrongestPoints(const StrongestArrow& strongest, std::string_view separator) {
    const std::string point = GridPoint(strongest.x, strongest.y, separator);
    if (strongest.y != 0.0f)
        return point + " and " + GridPoint(strongest.x, -strongest.y, separator);
    if (strongest.x != 0.0f)
        return point + " and " + GridPoint(-strongest.x, strongest.y, separator);
    return point;
}

// The arrows leave out the field close to the wire's ends, far stronger
// than at any arrow: the exact field one pixel past them.
std::string BeyondTheEnds(const PlotSummary& plot, const StrongestArrow& strongest, std::string_view separator) {
    const std::optional<FieldBeyondEnd>& end = plot.beyondEnd;
    if (!end || !(end->magnitude > strongest.magnitude))
        return "";
    const float magnitude = platform::Extended(end->magnitude).ToFloat();
    if (!std::isfinite(magnitude))
        return "";
    const std::string x = WireNumber(end->x, separator);
    return " Near the wire's ends the exact field is stronger still: " + platform::FormatReadout(magnitude, separator) +
           " N/C at x " + x + " m and x -" + x + " m on the x axis.";
}

std::string Strongest(const PlotSummary& plot, std::string_view separator) {
    const std::optional<StrongestArrow>& strongest = plot.arrows.strongest;
    if (!strongest)
        return "";
    return " The field is strongest at " + StrongestPoints(*strongest, separator) + ": " +
           platform::FormatReadout(strongest->magnitude, separator) + " N/C among the arrows." +
           BeyondTheEnds(plot, *strongest, separator);
}

// Which way the arrows point, and E on the perpendicular bisector at the
// distances the Plot worked out.
std::string DirectionAndFall(const PlotSummary& plot, std::string_view separator) {
    std::string text = " The arrows point away from the wire: the program takes the density's magnitude, so the "
                       "charge is positive.";
    const std::vector<BisectorField>& fields = plot.bisector;
    if (fields.empty())
        return text;
    text += " E falls with distance along the wire's perpendicular bisector:";
    for (std::size_t i = 0; i < fields.size(); ++i)
        text += std::string(i == 0 ? " " : ", ") + platform::FormatReadout(fields[i].magnitude, separator) +
                " N/C at " + WireNumber(fields[i].distance, separator) + " m";
    return text + ".";
}

// "Density -2 is drawn as 2 x 10^-10 C/m: the program takes the magnitude."
// After a Plot that drew nothing it is only taken so, for the probes.
std::string SignNote(std::string_view quantity, const std::string& magnitude, std::string_view unit, bool drawn) {
    return std::string(quantity) + " -" + magnitude + (drawn ? " is drawn as " : " is taken as ") + magnitude + ' ' +
           std::string(unit) + ": the program takes the magnitude.";
}

} // namespace

std::string PlotNotes(const PlotSummary& plot, const WireAsRead& wire, std::string_view separator) {
    const std::string length = WireNumber(wire.length, separator), density = WireNumber(wire.density, separator);
    const bool drawn = plot.outcome != Outcome::Blank;
    return Sentences({wire.lengthSignDropped ? SignNote("Length", length, "m", drawn) : "",
                      wire.densitySignDropped ? SignNote("Density", density, "x 10^-10 C/m", drawn) : "",
                      !drawn ? "The drawing area is blank; probes use a " + length +
                                                           " m wire with " + density +
                                                           " x 10^-10 C/m, the last values read."
                                                     : ""});
}

std::string DescribePoint(int X, int Y, std::string_view decimalSeparator) {
    const plot::MetrePoint point = plot::ProbePoint(X, Y);
    return "x " + platform::FormatReadout(point.x, decimalSeparator) + " m, y " +
           platform::FormatReadout(point.y, decimalSeparator) + " m";
}

std::string DescribeReadouts(const Readouts& readouts) {
    std::string text;
    for (const Control* control : ReadoutControls()) {
        const ReadoutMeaning& meaning = *control->readout;
        text += (text.empty() ? "" : ", ") + std::string(meaning.quantity) + ' ' + readouts.Of(meaning.quantity) + ' ' +
                std::string(meaning.unit);
    }
    return text;
}

std::string DescribePicture(const PlotSummary& plot, std::string_view separator) {
    const std::size_t arrows = plot.arrows.visible;
    switch (plot.outcome) {
    case Outcome::None:
        return "The drawing area, not plotted yet.";
    case Outcome::Blank:
        return "The drawing area is blank: the Plot stopped with an error.";
    case Outcome::Complete:
        if (plot.length == 0)
            return "Electric field of " + Wire(plot, separator) +
                   ": only the axes; a wire without length has no field, so there are no arrows.";
        if (plot.chargeDensity == 0)
            return "Electric field of " + Wire(plot, separator) + ": the axes and " + WireBar(plot, separator) +
                   "; a wire without charge has no field, so there are no arrows.";
        if (arrows == 0)
            return "Electric field of " + Wire(plot, separator) + ": " + AxesAndWire(plot, separator) +
                   "; every field arrow is too short to draw.";
        return "Electric field of " + Wire(plot, separator) + ": " + AxesAndWire(plot, separator) + " and " + Arrows(arrows) +
               "." + Strongest(plot, separator) + DirectionAndFall(plot, separator);
    case Outcome::Faulted:
        if (arrows == 0)
            return "The plot of " + Wire(plot, separator) + " stopped with an error before any field arrow: it shows " +
                   (WireBar(plot, separator).empty() ? "only the axes." : "the axes and " + WireBar(plot, separator) + ".");
        return "The plot of " + Wire(plot, separator) + " stopped with an error after " + Arrows(arrows) + ".";
    case Outcome::Stopped:
        return "The plot of " + Wire(plot, separator) + " was stopped after " + Arrows(arrows) + ".";
    }
    return "";
}

std::string WireCaption(const PlotSummary& plot, std::string_view separator) {
    if (plot.outcome == Outcome::None || plot.outcome == Outcome::Blank)
        return "No wire plotted.";
    return "Wire " + WireNumber(plot.length, separator) + " m, " + WireNumber(plot.density, separator) +
           " x 10^-10 C/m.";
}

std::string WireFileStem(const PlotSummary& plot) {
    if (plot.outcome == Outcome::None || plot.outcome == Outcome::Blank)
        return "";
    return WireNumber(plot.length, ".") + "m-" + WireNumber(plot.density, ".");
}

std::string FigureCaption(const PlotSummary& plot, std::string_view separator) {
    if (plot.outcome == Outcome::None || plot.outcome == Outcome::Blank)
        return "No wire plotted.";
    const std::string sep(separator);
    std::string caption =
        WireCaption(plot, separator) + " Arrows: 1 m per N/C, shortened by 1/1" + sep + "2 above 2 N/C.";
    if (plot.outcome == Outcome::Faulted)
        caption += " The Plot stopped with an error after " + Arrows(plot.arrows.visible) + ".";
    else if (plot.outcome == Outcome::Stopped)
        caption += " The Plot was stopped after " + Arrows(plot.arrows.visible) + ".";
    return caption;
}

std::string ExactNotes(const ExactComparison& exact) {
    if (exact.ex.tooltip == exact.ey.tooltip && exact.ey.tooltip == exact.e.tooltip)
        return Sentences({exact.e.tooltip});
    return Sentences({"Ex: " + exact.ex.tooltip, "Ey: " + exact.ey.tooltip, "E: " + exact.e.tooltip});
}

std::string NotesWorthSaying(const ExactComparison& exact) {
    const auto worthSaying = [](const ExactReadout& note) {
        return !note.value || (note.percent && std::fabs(*note.percent) > kSpokenNoteAbovePercent);
    };
    if (!exact.e.value)
        return ExactNotes(exact);
    return Sentences({worthSaying(exact.ex) ? "Ex: " + exact.ex.tooltip : "",
                      worthSaying(exact.ey) ? "Ey: " + exact.ey.tooltip : "",
                      worthSaying(exact.e) ? "E: " + exact.e.tooltip : ""});
}

std::string WindowKeysHint() { return "F6 moves to the field plot; " + std::string(kFieldPlotKeys) + "."; }

std::string PageKeysHelp() {
    return "Keyboard: Tab past Exit to the field plot; " + std::string(kFieldPlotKeys) +
           ". The arrow keys move the probe cross by 0.05 m, with Shift by 1 m; Home takes it to the centre; Space "
           "reads the field too; R says the last reading again.";
}

std::string EdgeOf(int X, int Y) {
    const std::string_view across = X == 0 ? "left" : X == kShape1.width - 1 ? "right" : "";
    const std::string_view down = Y == 0 ? "top" : Y == kShape1.height - 1 ? "bottom" : "";
    if (!across.empty() && !down.empty())
        return std::string(down) + ' ' + std::string(across) + " corner";
    if (across.empty() && down.empty())
        return "";
    return std::string(across.empty() ? down : across) + " edge";
}

std::string Sentences(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        if (part.empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += part;
        if (part.back() != '.')
            text += '.';
    }
    return text;
}

std::string ReadoutName(const ReadoutMeaning& meaning, std::string_view text) {
    return std::string(meaning.quantity) + ", " + std::string(text) + " " + std::string(meaning.unit);
}

std::string ReadoutTooltip(const ExactReadout& note) {
    return note.tooltip + "\nCtrl+C copies the readouts and the picture.";
}

std::string WireNumber(float value, std::string_view decimalSeparator) {
    return platform::FormatShortest(value, decimalSeparator);
}

std::string WireNumber(double value, std::string_view decimalSeparator) {
    return platform::FormatShortest(value, decimalSeparator);
}

} // namespace app
