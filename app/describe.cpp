#include "app/describe.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/say.h"
#include "platform/extended.h"
#include "platform/number_text.h"
#include "plot/coordinates.h"

namespace app {
namespace {

using Outcome = PlotSummary::Outcome;

// "a 4 m wire with 2 x 10^-10 C/m"
std::string Wire(const PlotSummary& plot, std::string_view separator) {
    return Say("wire.described", "length"_is = WireNumber(plot.length, separator),
               "density"_is = WireNumber(plot.density, separator));
}

// Where the wire lies, which a student who cannot see the bar needs before
// moving the probe cursor onto it: "on the x axis from -2 m to 2 m".
std::string WirePlace(const PlotSummary& plot, std::string_view separator) {
    const float half = plot.length * 0.5f;  // exact: halving a float
    return Say("picture.wire-place", "left"_is = WireNumber(-half, separator), "right"_is = WireNumber(half, separator));
}

// The wire bar as it is drawn, and where: none where its two ends fall on
// one pixel column, across the whole area from 20 m on.
std::string WireBar(const PlotSummary& plot, std::string_view separator) {
    const float half = plot.length * 0.5f;  // exact: halving a float
    if (plot::ToPixelX(half) <= plot::ToPixelX(-half))
        return "";
    const std::string place = WirePlace(plot, separator);
    return plot.length >= 20.0f ? Say("picture.bar-across", "place"_is = place) : Say("picture.bar", "place"_is = place);
}

// "the axes, the wire as a blue bar ..." (or without the bar).
std::string AxesAndWire(const PlotSummary& plot, std::string_view separator) {
    const std::string bar = WireBar(plot, separator);
    return bar.empty() ? Say("picture.axes") : Say("picture.axes-and-bar", "bar"_is = bar);
}

// "x 0 m, y -1 m"
std::string GridPoint(float x, float y, std::string_view separator) {
    return Say("point.at", "x"_is = WireNumber(x, separator), "y"_is = WireNumber(y, separator));
}

// The strongest arrow's point and its mirror image, whose arrow is as
// strong: across the wire, or for a point on its line across the bisector.
std::string StrongestPoints(const StrongestArrow& strongest, std::string_view separator) {
    const std::string point = GridPoint(strongest.x, strongest.y, separator);
    if (strongest.y != 0.0f)
        return ListOf({point, GridPoint(strongest.x, -strongest.y, separator)});
    if (strongest.x != 0.0f)
        return ListOf({point, GridPoint(-strongest.x, strongest.y, separator)});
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
    return Say("picture.beyond-ends", "strength"_is = ReadoutNumber(magnitude, separator),
               "right"_is = WireNumber(end->x, separator), "left"_is = WireNumber(-end->x, separator));
}

std::string Strongest(const PlotSummary& plot, std::string_view separator) {
    const std::optional<StrongestArrow>& strongest = plot.arrows.strongest;
    if (!strongest)
        return "";
    return JoinSentences({Say("picture.strongest", "points"_is = StrongestPoints(*strongest, separator),
                              "strength"_is = ReadoutNumber(strongest->magnitude, separator)),
                          BeyondTheEnds(plot, *strongest, separator)});
}

// How E falls off along the perpendicular bisector, at the distances the
// Plot worked out; nothing where it has none.
std::string Fall(const PlotSummary& plot, std::string_view separator) {
    if (plot.bisector.empty())
        return "";
    std::vector<std::string> fields;
    for (const BisectorField& field : plot.bisector)
        fields.push_back(Say("picture.field-at", "strength"_is = ReadoutNumber(field.magnitude, separator),
                             "distance"_is = WireNumber(field.distance, separator)));
    return Say("picture.falls", "fields"_is = SeriesOf(fields));
}

std::string CompletePicture(const PlotSummary& plot, std::string_view separator) {
    const std::string wire = Wire(plot, separator);
    if (plot.length == 0)
        return Say("picture.no-length", "wire"_is = wire);
    if (plot.chargeDensity == 0)
        return Say("picture.no-charge", "wire"_is = wire, "bar"_is = WireBar(plot, separator));
    const std::size_t arrows = plot.arrows.visible;
    if (arrows == 0)
        return Say("picture.too-short", "wire"_is = wire, "drawn"_is = AxesAndWire(plot, separator));
    return JoinSentences({Say("picture.complete", "wire"_is = wire, "drawn"_is = AxesAndWire(plot, separator),
                              "arrows"_is = arrows),
                          Strongest(plot, separator), Say("picture.direction"), Fall(plot, separator)});
}

std::string FaultedPicture(const PlotSummary& plot, std::string_view separator) {
    const std::string wire = Wire(plot, separator);
    if (plot.arrows.visible > 0)
        return Say("picture.faulted", "wire"_is = wire, "arrows"_is = plot.arrows.visible);
    const std::string bar = WireBar(plot, separator);
    return bar.empty() ? Say("picture.faulted-bare", "wire"_is = wire)
                       : Say("picture.faulted-bar", "wire"_is = wire, "bar"_is = bar);
}

// "Density -2 is drawn as 2 x 10^-10 C/m: the program takes the magnitude."
// After a Plot that drew nothing it is only taken so, for the probes.
std::string LengthSignNote(const WireAsRead& wire, bool drawn, std::string_view separator) {
    if (!wire.lengthSignDropped)
        return "";
    const std::string length = WireNumber(wire.length, separator);
    return drawn ? Say("note.length-drawn", "length"_is = length) : Say("note.length-taken", "length"_is = length);
}

std::string DensitySignNote(const WireAsRead& wire, bool drawn, std::string_view separator) {
    if (!wire.densitySignDropped)
        return "";
    const std::string density = WireNumber(wire.density, separator);
    return drawn ? Say("note.density-drawn", "density"_is = density) : Say("note.density-taken", "density"_is = density);
}

bool WirePlotted(const PlotSummary& plot) { return plot.outcome != Outcome::None && plot.outcome != Outcome::Blank; }

// A readout's note as a sentence of the notes: "Ex: Simpson, ...".
std::string NoteOf(std::string_view quantity, const ExactReadout& note) {
    return Say("exact.note-of", "quantity"_is = quantity, "note"_is = note.tooltip);
}

} // namespace

std::string PlotNotes(const PlotSummary& plot, const WireAsRead& wire, std::string_view separator) {
    const bool drawn = plot.outcome != Outcome::Blank;
    return JoinSentences({LengthSignNote(wire, drawn, separator), DensitySignNote(wire, drawn, separator),
                          drawn ? ""
                                : Say("note.blank", "length"_is = WireNumber(wire.length, separator),
                                      "density"_is = WireNumber(wire.density, separator))});
}

std::string DescribePoint(int X, int Y, std::string_view decimalSeparator) {
    const plot::MetrePoint point = plot::ProbePoint(X, Y);
    return Say("point.at", "x"_is = ReadoutNumber(point.x, decimalSeparator),
               "y"_is = ReadoutNumber(point.y, decimalSeparator));
}

std::string DescribeReadouts(const Readouts& readouts) {
    return Say("probe.readouts", "x"_is = readouts.x, "y"_is = readouts.y, "ex"_is = readouts.ex,
               "ey"_is = readouts.ey, "e"_is = readouts.e);
}

std::string DescribePicture(const PlotSummary& plot, std::string_view separator) {
    switch (plot.outcome) {
    case Outcome::None: return Say("picture.none");
    case Outcome::Blank: return Say("picture.blank");
    case Outcome::Complete: return CompletePicture(plot, separator);
    case Outcome::Faulted: return FaultedPicture(plot, separator);
    case Outcome::Stopped:
        return Say("picture.stopped", "wire"_is = Wire(plot, separator), "arrows"_is = plot.arrows.visible);
    }
    return "";
}

std::string WireCaption(const PlotSummary& plot, std::string_view separator) {
    if (!WirePlotted(plot))
        return Say("caption.no-wire");
    return Say("caption.wire", "length"_is = WireNumber(plot.length, separator),
               "density"_is = WireNumber(plot.density, separator));
}

std::string WireFileStem(const PlotSummary& plot) {
    if (!WirePlotted(plot))
        return "";
    return WireNumber(plot.length, ".") + "m-" + WireNumber(plot.density, ".");
}

std::string FigureCaption(const PlotSummary& plot, std::string_view separator) {
    if (!WirePlotted(plot))
        return Say("caption.no-wire");
    // The arrows are shortened by 1/1.2 above the threshold (plot/arrows.cpp).
    const std::string arrows = Say("caption.arrows", "factor"_is = WireNumber(1.2, separator));
    std::string ending;
    if (plot.outcome == Outcome::Faulted)
        ending = Say("caption.faulted", "arrows"_is = plot.arrows.visible);
    else if (plot.outcome == Outcome::Stopped)
        ending = Say("caption.stopped", "arrows"_is = plot.arrows.visible);
    return JoinSentences({WireCaption(plot, separator), arrows, ending});
}

std::string ExactNotes(const ExactComparison& exact) {
    // On the wire the note is a sentence of its own; elsewhere a note that
    // all three readouts share is said once, as a sentence.
    if (exact.ex.tooltip == exact.ey.tooltip && exact.ey.tooltip == exact.e.tooltip)
        return exact.e.value ? AsSentence(exact.e.tooltip) : exact.e.tooltip;
    return JoinSentences({NoteOf("Ex", exact.ex), NoteOf("Ey", exact.ey), NoteOf("E", exact.e)});
}

std::string NotesWorthSaying(const ExactComparison& exact) {
    const auto worthSaying = [](std::string_view quantity, const ExactReadout& note) {
        const bool worth = !note.value || (note.percent && std::fabs(*note.percent) > kSpokenNoteAbovePercent);
        return worth ? NoteOf(quantity, note) : std::string();
    };
    if (!exact.e.value)
        return ExactNotes(exact);
    return JoinSentences({worthSaying("Ex", exact.ex), worthSaying("Ey", exact.ey), worthSaying("E", exact.e)});
}

std::string WindowKeysHint() { return Say("keys.window", "keys"_is = Say("keys.field-plot")); }

std::string PageKeysHelp() { return Say("keys.page", "keys"_is = Say("keys.field-plot")); }

std::string EdgeOf(int X, int Y) {
    const bool left = X == 0, right = X == kShape1.width - 1;
    const bool top = Y == 0, bottom = Y == kShape1.height - 1;
    if (top)
        return left ? Say("place.top-left") : right ? Say("place.top-right") : Say("place.top-edge");
    if (bottom)
        return left ? Say("place.bottom-left") : right ? Say("place.bottom-right") : Say("place.bottom-edge");
    return left ? Say("place.left-edge") : right ? Say("place.right-edge") : "";
}

std::string ReadoutName(const ReadoutMeaning& meaning, std::string_view text) {
    return Say("readout.name", "quantity"_is = meaning.quantity, "value"_is = text, "unit"_is = meaning.unit);
}

std::string ReadoutTooltip(const ExactReadout& note) { return Say("readout.tooltip", "note"_is = note.tooltip); }

std::string WireNumber(float value, std::string_view decimalSeparator) {
    return platform::FormatShortest(value, decimalSeparator);
}

std::string WireNumber(double value, std::string_view decimalSeparator) {
    return platform::FormatShortest(value, decimalSeparator);
}

std::string ReadoutNumber(float value, std::string_view decimalSeparator) {
    return platform::FormatReadout(value, decimalSeparator);
}

std::string SignificantInWords(double value, int digits, std::string_view decimalSeparator) {
    return platform::FormatSignificantWords(value, digits, decimalSeparator);
}

std::string AsSentence(std::string_view clause) { return Say("sentence.said", "clause"_is = clause); }

} // namespace app
