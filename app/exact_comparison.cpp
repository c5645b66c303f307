#include "app/exact_comparison.h"

#include <cmath>
#include <cstddef>

#include "app/say.h"
#include "field/exact_field.h"
#include "field/field_math.h"
#include "field/field_state.h"
#include "platform/extended.h"
#include "platform/number_text.h"

namespace app {
namespace {

// A double to the nearest single, infinite beyond the single range, without
// the undefined behaviour of a plain conversion there.
float NearestSingle(double value) { return platform::Extended(value).ToFloat(); }

// A positive percentage: one decimal from 1 % up, two significant digits
// below, so that a difference of a few millionths still shows as one. Plain
// integer arithmetic, independent of the C library's locale and formatting.
std::string Percentage(double percent, std::string_view decimalSeparator) {
    if (!(percent < 1e12))
        return platform::FormatReadout(NearestSingle(percent), decimalSeparator);
    std::size_t decimals = 1;
    double scale = 10;
    while (percent * scale < 10 && decimals < 12) {
        ++decimals;
        scale *= 10;
    }
    // Below 1e13, so the conversion is exact and in range.
    std::string digits = std::to_string(static_cast<long long>(std::round(percent * scale)));
    if (digits.size() <= decimals)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    const std::size_t units = digits.size() - decimals;
    return digits.substr(0, units) + std::string(decimalSeparator) + digits.substr(units);
}

// How a readout lies against the exact value, the note beside it: "Simpson,
// 300 intervals: 0.099 % below the exact 72.000".
std::string Note(int intervals, const std::string& exact, std::optional<double> percent, double difference,
                 std::string_view decimalSeparator) {
    if (percent) {
        const std::string amount = Percentage(std::fabs(*percent), decimalSeparator);
        return *percent > 0
                   ? Say("exact.percent-above", "intervals"_is = intervals, "percent"_is = amount, "exact"_is = exact)
                   : Say("exact.percent-below", "intervals"_is = intervals, "percent"_is = amount, "exact"_is = exact);
    }
    const std::string amount = platform::FormatReadout(NearestSingle(std::fabs(difference)), decimalSeparator);
    if (amount == platform::FormatReadout(0.0f, decimalSeparator))
        return Say("exact.value-is", "intervals"_is = intervals, "exact"_is = exact);
    return difference > 0 ? Say("exact.above-by", "intervals"_is = intervals, "amount"_is = amount, "exact"_is = exact)
                          : Say("exact.below-by", "intervals"_is = intervals, "amount"_is = amount, "exact"_is = exact);
}

ExactReadout Compare(float shown, std::optional<double> exact, int intervals, std::string_view decimalSeparator) {
    ExactReadout readout;
    if (!exact) {
        readout.tooltip = Say("exact.undefined");
        return readout;
    }
    readout.value = exact;
    const float exactSingle = NearestSingle(*exact);
    readout.text = platform::FormatReadout(exactSingle, decimalSeparator);
    // Zero reads "0.000", and a small negative value "-0.000" (-0.0003 does).
    const bool exactReadsZero = readout.text == platform::FormatReadout(0.0f, decimalSeparator) ||
                                readout.text == platform::FormatReadout(-0.0003f, decimalSeparator);
    if (shown == exactSingle) {
        readout.tooltip = Say("exact.equals", "intervals"_is = intervals, "exact"_is = readout.text);
        return readout;
    }
    // Beside a value that reads as zero a percentage says nothing (or
    // something absurdly large): the difference itself, in N/C.
    const double difference = static_cast<double>(shown) - *exact;
    if (!exactReadsZero)
        readout.percent = difference / std::fabs(*exact) * 100;
    readout.tooltip = Note(intervals, readout.text, readout.percent, difference, decimalSeparator);
    return readout;
}

} // namespace

const ExactReadout* ExactComparison::NoteOf(std::string_view quantity) const {
    if (quantity == "Ex")
        return &ex;
    if (quantity == "Ey")
        return &ey;
    if (quantity == "E")
        return &e;
    return nullptr;
}

ExactComparison CompareWithExact(const FieldRecord& record, std::string_view decimalSeparator) {
    const field::FieldState state{record.WireLength, record.ChargeDensity, record.PointX, record.PointY,
                                  record.FieldX,     record.FieldY,        record.FieldMagnitude};
    ExactComparison comparison;
    comparison.intervals = field::IntervalsFor(state.WireLength);
    comparison.distanceToWire = field::DistanceToWire(state.WireLength, state.PointX, state.PointY);
    comparison.distanceText = platform::FormatReadout(NearestSingle(comparison.distanceToWire), decimalSeparator);
    const std::optional<field::ExactFieldValue> exact = field::ExactField(state);
    const auto component = [&](double field::ExactFieldValue::*member) {
        return exact ? std::optional<double>((*exact).*member) : std::nullopt;
    };
    const int n = comparison.intervals;
    comparison.ex = Compare(state.FieldX, component(&field::ExactFieldValue::x), n, decimalSeparator);
    comparison.ey = Compare(state.FieldY, component(&field::ExactFieldValue::y), n, decimalSeparator);
    comparison.e = Compare(state.FieldMagnitude, component(&field::ExactFieldValue::magnitude), n, decimalSeparator);
    // The Simpson rule with the wire's own count of intervals is far off
    // only close to the wire, where the integrand peaks within an interval
    // or two: the charts of the method show how many more it would take.
    if (comparison.e.percent && std::fabs(*comparison.e.percent) > kAccuracyNoteAbovePercent) {
        const std::string percent = Percentage(std::fabs(*comparison.e.percent), decimalSeparator);
        comparison.accuracy =
            *comparison.e.percent > 0
                ? Say("exact.accuracy-above", "percent"_is = percent, "exact"_is = comparison.e.text)
                : Say("exact.accuracy-below", "percent"_is = percent, "exact"_is = comparison.e.text);
    }
    return comparison;
}

} // namespace app
