#include "app/exact_comparison.h"

#include <cmath>
#include <cstddef>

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

ExactReadout Compare(float shown, std::optional<double> exact, const std::string& method,
                     std::string_view decimalSeparator) {
    ExactReadout readout;
    if (!exact) {
        readout.tooltip = "On the wire itself the exact field is undefined.";
        return readout;
    }
    readout.value = exact;
    const float exactSingle = NearestSingle(*exact);
    readout.text = platform::FormatReadout(exactSingle, decimalSeparator);
    const std::string zero = std::string("0").append(decimalSeparator).append("000");
    const bool exactReadsZero = readout.text == zero || readout.text == "-" + zero;
    if (shown == exactSingle) {
        readout.tooltip = method + "equals the exact " + readout.text;
    } else if (exactReadsZero) {
        // Beside a value that reads as zero a percentage says nothing (or
        // something absurdly large): the difference itself, in N/C.
        const double difference = static_cast<double>(shown) - *exact;
        const std::string amount = platform::FormatReadout(NearestSingle(std::fabs(difference)), decimalSeparator);
        readout.tooltip = method + (amount == zero ? "the exact value is " + readout.text
                                                   : amount + " N/C " + (difference > 0 ? "above" : "below") +
                                                         " the exact " + readout.text);
    } else {
        const double difference = (static_cast<double>(shown) - *exact) / std::fabs(*exact) * 100;
        readout.percent = difference;
        readout.tooltip = method + Percentage(std::fabs(difference), decimalSeparator) + " % " +
                          (difference > 0 ? "above" : "below") + " the exact " + readout.text;
    }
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
    const std::string method = "Simpson, " + std::to_string(comparison.intervals) + " intervals: ";
    comparison.ex = Compare(state.FieldX, component(&field::ExactFieldValue::x), method, decimalSeparator);
    comparison.ey = Compare(state.FieldY, component(&field::ExactFieldValue::y), method, decimalSeparator);
    comparison.e = Compare(state.FieldMagnitude, component(&field::ExactFieldValue::magnitude), method,
                           decimalSeparator);
    // The Simpson rule with the wire's own count of intervals is far off
    // only close to the wire, where the integrand peaks within an interval
    // or two: the charts of the method show how many more it would take.
    if (comparison.e.percent && std::fabs(*comparison.e.percent) > kAccuracyNoteAbovePercent)
        comparison.accuracy = "E is " + Percentage(std::fabs(*comparison.e.percent), decimalSeparator) + " % " +
                              (*comparison.e.percent > 0 ? "above" : "below") + " the exact " + comparison.e.text +
                              ": too few intervals for this wire at this distance.";
    return comparison;
}

} // namespace app
