#include "app/program.h"

#include <utility>

#include "app/describe.h"
#include "app/guard.h"
#include "field/field_math.h"
#include "field/probe.h"
#include "platform/number_text.h"
#include "plot/coordinates.h"
#include "plot/plot.h"

namespace app {

Program::Program(platform::Color background, std::string decimalSeparator)
    : picture_(kClientWidth, kClientHeight, background), decimalSeparator_(std::move(decimalSeparator)) {}

plot::DrawingBounds Program::BlankShape1() {
    const plot::DrawingBounds& area = kShape1;
    const int right = area.Left + area.Width - 1, bottom = area.Top + area.Height - 1;
    for (int y = area.Top; y <= bottom; ++y)
        for (int x = area.Left; x <= right; ++x) {
            const bool outline = x == area.Left || x == right || y == area.Top || y == bottom;
            picture_.SetPixel(x, y, outline ? platform::kBlack : platform::kWhite);
        }
    return area;
}

PlotResult Program::Plot(std::string_view lengthText, std::string_view densityText) {
    PlotResult result;
    result.changed = kShape1;
    result.error = BeginPlot(lengthText, densityText);
    if (!result.error)
        result.error = FinishPlotHere();
    return result;
}

std::optional<ErrorReport> Program::BeginPlot(std::string_view lengthText, std::string_view densityText) {
    walk_.reset();
    lastPlot_ = {};
    BlankShape1();
    std::optional<ErrorReport> error = Guarded([&] {
        ReadWire(fieldState_, lengthText, densityText, decimalSeparator_, wireTexts_);
        plot::DrawAxes(picture_, kShape1);
        plot::DrawWire(picture_, fieldState_);
        walk_.emplace(fieldState_);
    });
    if (error) {
        lastPlot_.outcome = PlotSummary::Outcome::Blank;
    } else {
        lastPlot_.length = wireTexts_.lengthValue;
        lastPlot_.density = wireTexts_.densityValue;
        lastPlot_.chargeDensity = fieldState_.ChargeDensity;
    }
    return error;
}

std::optional<ErrorReport> Program::FinishPlotHere() {
    if (walk_)
        plot::WorkOutArrows(*walk_);
    return DrawArrivedArrows();
}

const std::vector<GridQuery>& Program::GridQueries() const {
    static const std::vector<GridQuery> none;
    return walk_ ? walk_->Queries() : none;
}

std::size_t Program::GridPointsNeeded() const { return walk_ ? walk_->PointsNeeded() : 0; }

void Program::ArriveArrow(std::size_t index, const std::optional<ArrowRecord>& arrow) {
    if (!walk_)
        return;
    if (!arrow) {
        walk_->Arrive(index, std::nullopt);
        return;
    }
    const ArrowRecord& r = *arrow;
    const plot::ArrowGlyph glyph{r.penWidth, r.drawn != 0, r.x1, r.y1, r.x2, r.y2, r.head1X, r.head1Y, r.head2X, r.head2Y};
    walk_->Arrive(index, plot::GridArrow{glyph, r.magnitude});
}

std::optional<ErrorReport> Program::DrawArrivedArrows() {
    if (!walk_)
        return std::nullopt;
    std::optional<ErrorReport> error = Guarded([&] { walk_->DrawArrived(picture_); });
    lastPlot_.arrows = walk_->Drawn();
    if (error)
        lastPlot_.outcome = PlotSummary::Outcome::Faulted;
    else if (walk_->Finished())
        lastPlot_.outcome = PlotSummary::Outcome::Complete;
    if (error || walk_->Finished())
        walk_.reset();
    return error;
}

void Program::StopPlot() {
    if (!PlotRunning())
        return;
    walk_.reset();
    lastPlot_.outcome = PlotSummary::Outcome::Stopped;
}

std::string Program::Caption() const { return FigureCaption(lastPlot_, decimalSeparator_); }

std::string Program::PictureDescription() const { return DescribePicture(lastPlot_, decimalSeparator_); }

std::string Program::PointDescription(int X, int Y) const { return DescribePoint(X, Y, decimalSeparator_); }

ProbeResult Program::Probe(int X, int Y) {
    ProbeResult result;
    result.error = Guarded([&] {
        const plot::MetrePoint point = plot::ProbePoint(X, Y);
        field::ProbeField(fieldState_, point.x, point.y);
        result.readouts = Readouts{Readout(fieldState_.PointX), Readout(fieldState_.PointY),
                                   Readout(fieldState_.FieldX), Readout(fieldState_.FieldY),
                                   Readout(fieldState_.FieldMagnitude)};
    });
    if (result.readouts) {
        result.exact = CompareWithExact(fieldState_, decimalSeparator_);
        result.spoken = DescribeReadouts(*result.readouts);
        result.length = WireNumber(wireTexts_.lengthValue, decimalSeparator_);
        result.density = WireNumber(wireTexts_.densityValue, decimalSeparator_);
    }
    return result;
}

int Program::SamplesPerPoint() const { return field::IntervalsFor(fieldState_.WireLength) + 1; }

TypedPoint Program::PixelForTyped(std::string_view xText, std::string_view yText) const {
    TypedPoint typed;
    platform::Extended x = 0, y = 0;
    typed.error = Guarded([&] {
        x = platform::StrToFloat(xText, decimalSeparator_);
        y = platform::StrToFloat(yText, decimalSeparator_);
    });
    if (typed.error)
        return typed;
    typed.X = plot::NearestProbeColumn(x);
    typed.Y = plot::NearestProbeRow(y);
    const plot::MetrePoint used = plot::ProbePoint(typed.X, typed.Y);
    // Compared as the readouts would show them: a point that reads the same
    // needs no word.
    const auto shown = [&](float metres) { return platform::FormatReadout(metres, decimalSeparator_); };
    if (shown(x.ToFloat()) != shown(used.x) || shown(y.ToFloat()) != shown(used.y))
        typed.note = "Probed at " + PointDescription(typed.X, typed.Y) + ", the nearest point of the drawing area.";
    return typed;
}

bool Program::ProbeTakesAWhile() const { return field::IntervalsFor(fieldState_.WireLength) >= 500000; }

std::string Program::Readout(float value) const { return platform::FormatReadout(value, decimalSeparator_); }

} // namespace app
