#include "app/program.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "app/arrow_batches.h"
#include "app/describe.h"
#include "app/explore_record.h"
#include "app/explore_texts.h"
#include "app/internal/guard.h"
#include "app/internal/wire_input.h"
#include "app/internal/wire_place.h"
#include "app/say.h"
#include "field/exact_field.h"
#include "field/fast_field.h"
#include "field/field_math.h"
#include "field/field_state.h"
#include "field/integration.h"
#include "platform/number_text.h"
#include "platform/raster_canvas.h"
#include "plot/coordinates.h"
#include "plot/plot.h"

namespace app {

namespace {

constexpr plot::DrawingBounds kShape1Bounds{kShape1.left, kShape1.top, kShape1.width, kShape1.height};

ArrowTally TallyOf(const plot::WalkTally& walk) {
    ArrowTally tally;
    tally.visible = walk.visible;
    if (walk.strongest)
        tally.strongest = StrongestArrow{walk.strongest->x, walk.strongest->y, walk.strongest->magnitude};
    return tally;
}

// The distances on the perpendicular bisector that the picture's words give
// E at: near, mid-way and at the edge of the drawing area.
constexpr float kBisectorDistances[] = {1.0f, 5.0f, 10.0f};

// Taken from the finished walk's arrows where it has them: those points are
// on the grid, and the walk's fields are the probe's to the bit. Worked out
// afresh otherwise (a walk that integrated them itself).
std::vector<BisectorField> BisectorFields(const field::FieldState& record, const plot::ArrowWalk& walk) {
    std::vector<BisectorField> fields;
    const std::optional<ErrorReport> error = Guarded([&] {
        for (const float distance : kBisectorDistances) {
            const std::optional<float> drawn = walk.DrawnMagnitude(0.0f, distance);
            const field::FieldQuery query{record.WireLength, record.ChargeDensity, 0.0f, distance};
            fields.push_back({distance, drawn ? *drawn : field::FieldAt(query).magnitude});
        }
    });
    if (error)
        fields.clear();
    return fields;
}

// Why a probe at (X, Y) can have found no field, as a clause that names the
// point ("x 2.000 m, y 0.000 m: the field is undefined on the wire's end"):
// only the wire itself says more than the error box.
std::string WhyNoField(const field::FieldState& record, int X, int Y, std::string_view separator) {
    switch (WirePlaceOf(record.WireLength, X, Y)) {
    case WirePlace::End: return Say("probe.undefined-on-end", "point"_is = DescribePoint(X, Y, separator));
    case WirePlace::On: return Say("probe.undefined-on-wire", "point"_is = DescribePoint(X, Y, separator));
    case WirePlace::Off: break;
    }
    return "";
}

// Where the probe cursor stands against the wire, as a phrase after its
// point: at the end, on the wire; nothing off it.
std::string OnTheWirePhrase(WirePlace place) {
    switch (place) {
    case WirePlace::End: return Say("place.wire-end");
    case WirePlace::On: return Say("place.on-wire");
    case WirePlace::Off: break;
    }
    return "";
}

// Parts of the probe cursor's news, the empty ones left out: "x 2.000 m,
// the wire's end, right edge".
std::string News(const std::vector<std::string>& parts) {
    std::string news;
    for (const std::string& part : parts)
        if (!part.empty())
            news = news.empty() ? part : Say("place.news", "first"_is = news, "next"_is = part);
    return news;
}

// The first probe point past the wire's right end on the x axis, and the
// exact field there; none where the wire reaches the area's right edge.
std::optional<FieldBeyondEnd> FieldBeyondTheEnd(const field::FieldState& record) {
    if (record.WireLength == 0.0f || record.ChargeDensity == 0.0f)
        return std::nullopt;
    int X = plot::kProbeOrigin;
    while (X < kShape1.width && WirePlaceOf(record.WireLength, X, plot::kProbeOrigin) != WirePlace::Off)
        ++X;
    if (X == kShape1.width)
        return std::nullopt;
    const float x = plot::ProbePoint(X, plot::kProbeOrigin).x;
    const std::optional<field::ExactFieldValue> exact =
        field::ExactField(record.WireLength, record.ChargeDensity, x, 0.0);
    if (!exact)
        return std::nullopt;
    return FieldBeyondEnd{x, exact->magnitude};
}

} // namespace

struct Program::State {
    State(Color background, std::string separator)
        : picture(kClientWidth, kClientHeight, background), decimalSeparator(std::move(separator)) {}

    field::FieldState record;
    platform::RasterCanvas picture;
    WireAsRead wire;  // as the record holds it
    std::optional<plot::ArrowWalk> walk;  // of the Plot under way
    PlotSummary lastPlot;
    bool probedSincePlot = false;
    // What the last probe said, for the key that says it again.
    std::string lastReading = Say("reading.none-yet");
    std::string decimalSeparator;
};

Program::Program(Color background, std::string decimalSeparator)
    : state_(std::make_unique<State>(background, std::move(decimalSeparator))) {}

Program::~Program() = default;

const std::string& Readouts::Of(std::string_view quantity) const {
    if (quantity == "x")
        return x;
    if (quantity == "y")
        return y;
    if (quantity == "Ex")
        return ex;
    if (quantity == "Ey")
        return ey;
    return e;
}

LayoutRect Program::BlankShape1() {
    const LayoutRect& area = kShape1;
    state_->picture.Box(area.left, area.top, area.left + area.width, area.top + area.height, platform::kBlack,
                        platform::kWhite);
    return area;
}

PlotResult Program::PlotField(std::string_view lengthText, std::string_view densityText) {
    PlotResult result;
    result.changed = kShape1;
    result.error = BeginPlot(lengthText, densityText);
    if (!result.error)
        result.error = FinishPlotHere();
    return result;
}

std::optional<ErrorReport> Program::BeginPlot(std::string_view lengthText, std::string_view densityText) {
    State& s = *state_;
    s.walk.reset();
    s.lastPlot = {};
    s.probedSincePlot = false;
    BlankShape1();
    std::optional<ErrorReport> error = Guarded([&] {
        ReadWire(s.record, lengthText, densityText, s.decimalSeparator, s.wire);
        plot::DrawAxes(s.picture, kShape1Bounds);
        plot::DrawWire(s.picture, s.record);
        s.walk.emplace(s.record);
    });
    if (error) {
        s.lastPlot.outcome = PlotSummary::Outcome::Blank;
    } else {
        s.lastPlot.length = s.wire.length;
        s.lastPlot.density = s.wire.density;
        s.lastPlot.chargeDensity = s.record.ChargeDensity;
        s.lastPlot.beyondEnd = FieldBeyondTheEnd(s.record);
    }
    return error;
}

std::optional<ErrorReport> Program::FinishPlotHere() {
    if (!state_->walk)
        return std::nullopt;
    return AfterDrawing(Guarded([&] { plot::DrawFieldArrows(state_->picture, *state_->walk); }));
}

std::span<const std::byte> Program::GridQueries() const {
    if (!state_->walk)
        return {};
    return std::as_bytes(std::span(state_->walk->Queries()));
}

std::size_t Program::GridPointsNeeded() const { return state_->walk ? state_->walk->PointsNeeded() : 0; }

namespace {

std::vector<plot::ArrowRecord> ArrowRecords(std::span<const std::byte> bytes) {
    std::vector<plot::ArrowRecord> records(bytes.size() / kArrowRecordBytes);
    if (!records.empty())
        std::memcpy(records.data(), bytes.data(), records.size() * kArrowRecordBytes);
    return records;
}

} // namespace

void Program::ArriveArrows(std::size_t first, std::span<const std::byte> arrows, bool faultsNext,
                           std::span<const std::byte> images) {
    if (state_->walk)
        state_->walk->Arrive(first, ArrowRecords(arrows), faultsNext, ArrowRecords(images));
}

std::optional<ErrorReport> Program::DrawArrivedArrows() {
    if (!state_->walk)
        return std::nullopt;
    return AfterDrawing(Guarded([&] { state_->walk->DrawArrived(state_->picture); }));
}

std::optional<ErrorReport> Program::AfterDrawing(std::optional<ErrorReport> error) {
    State& s = *state_;
    s.lastPlot.arrows = TallyOf(s.walk->Drawn());
    if (error) {
        s.lastPlot.outcome = PlotSummary::Outcome::Faulted;
    } else if (s.walk->Finished()) {
        s.lastPlot.outcome = PlotSummary::Outcome::Complete;
        // Only a whole Plot's words give E on the bisector.
        s.lastPlot.bisector = BisectorFields(s.record, *s.walk);
    }
    if (error || s.walk->Finished())
        s.walk.reset();
    return error;
}

bool Program::PlotRunning() const { return state_->walk.has_value() && !state_->walk->Finished(); }

void Program::StopPlot() {
    if (!PlotRunning())
        return;
    state_->walk.reset();
    state_->lastPlot.outcome = PlotSummary::Outcome::Stopped;
}

std::optional<ErrorReport> Program::AbandonPlot() {
    if (!PlotRunning())
        return std::nullopt;
    state_->walk.reset();
    state_->lastPlot.outcome = PlotSummary::Outcome::Faulted;
    return Say("error.arrows-lost");
}

const PlotSummary& Program::LastPlot() const { return state_->lastPlot; }

std::string Program::Caption() const { return FigureCaption(state_->lastPlot, state_->decimalSeparator); }

std::string Program::WireCaption() const { return app::WireCaption(state_->lastPlot, state_->decimalSeparator); }

std::string Program::FileStem() const { return WireFileStem(state_->lastPlot); }

std::string Program::PictureDescription() const { return DescribePicture(state_->lastPlot, state_->decimalSeparator); }

std::string Program::PlotNotes() const {
    return app::PlotNotes(state_->lastPlot, state_->wire, state_->decimalSeparator);
}

std::string Program::DescribeShape1(std::string_view news) const {
    return JoinSentences({news, PictureDescription(), Say("keys.explore")});
}

std::string Program::DescribeShape1(int X, int Y) const { return DescribeShape1(AsSentence(PointDescription(X, Y))); }

std::string Program::DescribeShape1AfterProbe(const ProbeResult& probe, int X, int Y) const {
    if (probe.exact)
        return DescribeShape1(probe.found);
    return DescribeShape1(AsSentence(probe.spoken.empty() ? PointDescription(X, Y) : probe.spoken));
}

std::string Program::DescribeShape1AfterPlot(int X, int Y) const {
    return JoinSentences({PictureDescription(), AsSentence(PointDescription(X, Y)), Say("keys.explore")});
}

LessonSubject Program::Lesson() const {
    const State& s = *state_;
    LessonSubject lesson;
    lesson.length = s.record.WireLength;
    lesson.chargeDensity = s.record.ChargeDensity;
    lesson.probed = s.probedSincePlot;
    lesson.x = s.record.PointX;
    lesson.y = s.record.PointY;
    const PlotSummary::Outcome outcome = s.lastPlot.outcome;
    lesson.plotted = outcome != PlotSummary::Outcome::None && outcome != PlotSummary::Outcome::Blank;
    if (lesson.probed) {
        const PotentialTexts potential = PotentialAt(Field(), s.decimalSeparator);
        lesson.potential = potential.shown;
        lesson.potentialName = potential.name;
    } else {
        lesson.potential = lesson.potentialName = Say("potential.before-probe");
    }
    lesson.wire = WireCaption();
    lesson.decimalSeparator = s.decimalSeparator;
    return lesson;
}

std::string Program::PointDescription(int X, int Y) const { return DescribePoint(X, Y, state_->decimalSeparator); }

void Program::ProbeField(int X, int Y) {
    field::FieldState& record = state_->record;
    const plot::MetrePoint point = plot::ProbePoint(X, Y);
    // A failed probe keeps the point: it is stored before the field is
    // known, and the field's members change only once all three have come
    // out.
    record.PointX = point.x;
    record.PointY = point.y;
    const field::FieldValue field = field::FieldAt(field::QueryFrom(record));
    record.FieldX = field.x;
    record.FieldY = field.y;
    record.FieldMagnitude = field.magnitude;
}

ProbeResult Program::Probe(int X, int Y) {
    ProbeResult result;
    result.error = Guarded([&] { ProbeField(X, Y); });
    state_->probedSincePlot = true;
    if (result.error) {
        result.spoken = WhyNoField(state_->record, X, Y, state_->decimalSeparator);
        state_->lastReading = result.spoken.empty()
                                  ? JoinSentences({AsSentence(PointDescription(X, Y)), *result.error})
                                  : AsSentence(result.spoken);
        return result;
    }
    const field::FieldState& record = state_->record;
    const std::string& separator = state_->decimalSeparator;
    result.readouts = Readouts{Readout(record.PointX), Readout(record.PointY), Readout(record.FieldX),
                               Readout(record.FieldY), Readout(record.FieldMagnitude)};
    result.exact = CompareWithExact(Field(), separator);
    result.spoken = DescribeReadouts(*result.readouts);
    result.notes = ExactNotes(*result.exact);
    result.found = JoinSentences({AsSentence(result.spoken), result.notes});
    result.spokenNotes = NotesWorthSaying(*result.exact);
    state_->lastReading = JoinSentences({AsSentence(result.spoken), result.spokenNotes});
    result.length = WireNumber(state_->wire.length, separator);
    result.density = WireNumber(state_->wire.density, separator);
    result.pointX = record.PointX;
    result.pointY = record.PointY;
    const PotentialTexts potential = PotentialAt(Field(), separator);
    result.potentialShown = potential.shown;
    result.potentialCell = potential.cell;
    return result;
}

int Program::SamplesPerPoint() const { return field::IntervalsFor(state_->record.WireLength) + 1; }

bool Program::PlotWorthSharing() const {
    return state_->walk && field::WorthSharing(state_->walk->Queries());
}

TypedPoint Program::PixelForTyped(std::string_view xText, std::string_view yText) const {
    TypedPoint typed;
    PointAsRead point;
    // As the record would store the point: a number beyond the single range
    // overflows here, as a length typed into its box would.
    typed.error = Guarded([&] { point = ReadPoint(xText, yText, state_->decimalSeparator); });
    if (typed.error)
        return typed;
    typed.X = plot::NearestProbeColumn(point.x);
    typed.Y = plot::NearestProbeRow(point.y);
    // Inside the area every point lands on its nearest pixel, as a press
    // would, and needs no word; only a point beyond the area's first and
    // last pixels' points is moved onto its edge.
    // The points of the area's first and last pixels: -10 and 9.95 m
    // across, 10 and -9.95 m down, as the typed texts read.
    const bool outside =
        point.storedX < -10.0f || point.storedX > 9.95f || point.storedY < -9.95f || point.storedY > 10.0f;
    if (outside)
        typed.note = Say("probe.typed-moved", "point"_is = PointDescription(typed.X, typed.Y));
    return typed;
}

std::string Program::CursorNews(int fromX, int fromY, int X, int Y) const {
    const std::string edge = EdgeOf(X, Y);
    if (X == fromX && Y == fromY && !edge.empty())
        return edge;
    const field::FieldState& record = state_->record;
    const plot::MetrePoint point = plot::ProbePoint(X, Y);
    // Both coordinates where both changed (Home), or where neither did.
    const bool both = (X == fromX) == (Y == fromY);
    std::string coordinates;
    if (both)
        coordinates = PointDescription(X, Y);
    else if (X != fromX)
        coordinates = Say("cursor.x", "x"_is = Readout(point.x));
    else
        coordinates = Say("cursor.y", "y"_is = Readout(point.y));
    // Arriving on the wire or leaving it is news; at its end, always.
    const WirePlace place = WirePlaceOf(record.WireLength, X, Y);
    const bool wasOnWire = WirePlaceOf(record.WireLength, fromX, fromY) != WirePlace::Off;
    std::string wire;
    if (place == WirePlace::End || (place == WirePlace::On && !wasOnWire))
        wire = OnTheWirePhrase(place);
    else if (place == WirePlace::Off && wasOnWire)
        wire = Say("place.off-wire");
    return News({coordinates, wire, edge != EdgeOf(fromX, fromY) ? edge : ""});
}

Speech Program::ProbeSpeech(const ProbeResult& probe, std::string_view lengthText,
                            std::string_view densityText) const {
    if (probe.spoken.empty())
        return {};
    return {probe.spoken, JoinSentences({UnplottedWire(lengthText, densityText), probe.spokenNotes})};
}

std::string Program::CursorPlace(int X, int Y) const {
    const field::FieldState& record = state_->record;
    return News({PointDescription(X, Y), OnTheWirePhrase(WirePlaceOf(record.WireLength, X, Y)), EdgeOf(X, Y)});
}

std::string Program::LastReading() const { return state_->lastReading; }

std::string Program::UnplottedWire(std::string_view lengthText, std::string_view densityText) const {
    const State& s = *state_;
    const std::string& separator = s.decimalSeparator;
    field::FieldState scratch = s.record;
    WireAsRead typed = s.wire;
    const bool readable = !Guarded([&] { ReadWire(scratch, lengthText, densityText, separator, typed); });
    const std::string length = WireNumber(s.wire.length, separator);
    const std::string density = WireNumber(s.wire.density, separator);
    if (!readable)
        return Say("probe.unreadable-boxes", "length"_is = length, "density"_is = density);
    const bool newLength = typed.length != s.wire.length, newDensity = typed.density != s.wire.density;
    const std::string typedLength = WireNumber(typed.length, separator);
    const std::string typedDensity = WireNumber(typed.density, separator);
    if (newLength && newDensity)
        return Say("probe.unplotted-both", "length"_is = length, "density"_is = density,
                   "typedLength"_is = typedLength, "typedDensity"_is = typedDensity);
    if (newLength)
        return Say("probe.unplotted-length", "length"_is = length, "typedLength"_is = typedLength);
    if (newDensity)
        return Say("probe.unplotted-density", "density"_is = density, "typedDensity"_is = typedDensity);
    return "";
}

bool Program::ProbeTakesAWhile() const { return field::IntervalsFor(state_->record.WireLength) >= 500000; }

void Program::SetDecimalSeparator(std::string separator) { state_->decimalSeparator = std::move(separator); }

PictureView Program::Picture() const {
    return {state_->picture.Bits(), state_->picture.Width(), state_->picture.Height()};
}

FieldRecord Program::Field() const {
    const field::FieldState& r = state_->record;
    return {r.WireLength, r.ChargeDensity, r.PointX, r.PointY, r.FieldX, r.FieldY, r.FieldMagnitude};
}

std::string Program::Readout(float value) const { return ReadoutNumber(value, state_->decimalSeparator); }

} // namespace app
