/*
 * Turns a wire, and a point beside it, into the JSON text of its field lines, potential, distance
 * profile and integration error. The lesson functions work out the values; the helpers here write
 * them twice, as JSON numbers with a decimal point and as sentences, labels and table cells with
 * the caller's separator. ExploreFromTexts first reads wire and point from text, then adds the
 * wire and its lines to the same members that ExploreRecord gives. Nothing is kept between calls.
 */
#include "app/explore_record.h"

#include <cmath>
#include <vector>

#include "app/describe.h"
#include "app/internal/guard.h"
#include "app/internal/wire_input.h"
#include "app/json_text.h"
#include "app/say.h"
#include "field/exact_field.h"
#include "field/field_state.h"
#include "lesson/lines.h"
#include "lesson/method.h"
#include "lesson/potential.h"
#include "lesson/profile.h"
#include "platform/extended.h"
#include "platform/number_text.h"

namespace app {

namespace {

// The point before any probe: one metre above the wire's middle.
constexpr float kDefaultX = 0, kDefaultY = 1;
constexpr int kCellDigits = 9;

// A JSON number that reads back to the value; null for none. Floats in
// their shortest text; doubles in 17 digits, which always read back, rather
// than the shortest, which takes a reading back for every length tried.
std::string Number(float value) { return std::isfinite(value) ? platform::FormatShortest(value, ".") : "null"; }
// JSON has no infinity or NaN, so a value that is not finite is written as null, just like an
// absent one.
std::string Number(double value) { return std::isfinite(value) ? platform::FormatSignificant(value, 17, ".") : "null"; }
std::string Number(std::optional<double> value) { return value ? Number(*value) : "null"; }

// `value` picks one number from a row, and its return type picks the overload of Number. A row
// without a value still adds a null, so the series of one record stay in step: the same index is
// the same row in each.
template <typename Row, typename Value>
std::string Series(const std::vector<Row>& rows, Value value) {
    std::vector<std::string> values;
    for (const Row& row : rows)
        values.push_back(Number(value(row)));
    return JsonArray(values);
}

// JsonArray is handed pieces that are already JSON, as Series does with bare numbers, so plain
// texts go through JsonString first.
std::string Texts(const std::vector<std::string>& texts) {
    std::vector<std::string> quoted;
    for (const std::string& text : texts)
        quoted.push_back(JsonString(text));
    return JsonArray(quoted);
}

std::string Table(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> lines;
    for (const std::vector<std::string>& row : rows)
        lines.push_back(Texts(row));
    return JsonArray(lines);
}

// A table's cell: nine significant digits; `missing` where there is no value.
std::string Cell(std::optional<double> value, std::string_view missing, std::string_view separator) {
    // Infinity and NaN count as missing here too. Unlike Number, this text is for reading, so it
    // takes the caller's separator and must be quoted before it goes into the JSON.
    return value && std::isfinite(*value) ? platform::FormatSignificant(*value, kCellDigits, separator)
                                          : std::string(missing);
}

// A line's coordinate in metres to a tenth of a millimetre, far below a
// pixel (5 cm), with integer arithmetic alone: thousands of them a record.
// Points beyond a million kilometres lie far out of any view, where only
// their direction counts; they are held there.
std::string Coordinate(double metres) {
    constexpr double kFarthest = 1e12;
    // fmin and fmax return the other operand when one is NaN, so even NaN leaves here as a finite
    // number and llround never gets a value it cannot convert.
    const double held = std::fmax(-kFarthest, std::fmin(kFarthest, metres));
    const long long tenths = std::llround(held * 1e4);  // |held| * 1e4 <= 1e16: in range
    // The sign comes off before the division, since the remainder of a negative number would be
    // negative and put a second minus sign into the text.
    const unsigned long long magnitude = static_cast<unsigned long long>(tenths < 0 ? -tenths : tenths);
    std::string fraction = std::to_string(magnitude % 10000);
    // The leading zeros hold the decimal place: 0.05 gives 500, padded to "0500" and trimmed to
    // "05", so the text is "0.05"; without the padding it would read "0.5".
    fraction.insert(0, 4 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // The sign is that of the rounded number, so -0.00001, which rounds to 0, is written "0" and
    // not "-0".
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(magnitude / 10000);
    // A whole number of metres has lost all four zeros by now and goes without a point: 3 gives
    // 30000, then "3".
    if (!fraction.empty())
        text.append(1, '.').append(fraction);
    return text;
}

// Each point is an [x,y] pair of bare numbers. Coordinate writes the point itself, whatever
// separator the texts around it use, because a decimal comma would split a number in two.
std::string Points(const std::vector<lesson::Point>& points) {
    std::vector<std::string> pairs;
    for (const lesson::Point& p : points)
        pairs.push_back('[' + Coordinate(p.x) + ',' + Coordinate(p.y) + ']');
    return JsonArray(pairs);
}

// An equipotential's potential in words and labels: six significant digits.
std::string Volts(double volts, std::string_view separator) { return SignificantInWords(volts, 6, separator); }

// What the lines show, for a screen reader: the field lines as the view
// shows them, then the equipotentials' potentials.
std::string LinesDescription(const lesson::Lines& lines, std::string_view separator) {
    std::vector<std::string> potentials;
    for (const lesson::Equipotential& line : lines.equipotentials)
        potentials.push_back(Volts(line.volts, separator));
    const std::string volts = ListOf(potentials);
    switch (lines.view) {
    case lesson::LinesView::None: return Say("lines.no-field");
    case lesson::LinesView::Parallel:
        return JoinSentences(
            {Say("lines.parallel"), volts.empty() ? "" : Say("lines.parallel-equipotentials", "volts"_is = volts)});
    case lesson::LinesView::Radial:
        return JoinSentences(
            {Say("lines.radial"), volts.empty() ? "" : Say("lines.radial-equipotentials", "volts"_is = volts)});
    // Leaving the switch for the return below gives the function a result on every path, while the
    // lack of a default lets a compiler point out a view added without a case.
    case lesson::LinesView::Conics: break;
    }
    return JoinSentences(
        {Say("lines.conics"), volts.empty() ? "" : Say("lines.conics-equipotentials", "volts"_is = volts)});
}

// Each equipotential carries its potential twice: `volts` in full for calculation, `label` rounded
// by Volts. The description rounds through Volts as well, so a line's label and the spoken list
// show the same digits.
std::string LinesJson(const lesson::Lines& lines, std::string_view separator) {
    std::vector<std::string> equipotentials, fieldLines;
    for (const lesson::Equipotential& line : lines.equipotentials)
        equipotentials.push_back(
            JsonObject({{"volts", Number(line.volts)},
                        {"label", JsonString(Say("lines.label", "volts"_is = Volts(line.volts, separator)))},
                        {"points", Points(line.points)}}));
    for (const std::vector<lesson::Point>& line : lines.fieldLines)
        fieldLines.push_back(JsonObject({{"points", Points(line)}}));
    return JsonObject({{"equipotentials", JsonArray(equipotentials)},
                       {"fieldLines", JsonArray(fieldLines)},
                       {"description", JsonString(LinesDescription(lines, separator))}});
}

// Where the field looks like either shape, under the Near and far chart.
std::string ProfileSentence(const lesson::ProfileShapes& shapes, std::string_view separator) {
    // Without a field there is no shape to compare, so this comes before any of the distances is
    // used.
    if (!shapes.field)
        return Say("profile.no-field");
    // The three sentences that remain all name this distance; the near one belongs only to the
    // case where the field looks like a line's.
    const std::string far = SignificantInWords(shapes.pointChargeBeyond, 2, separator);
    switch (shapes.line) {
    case lesson::ProfileShapes::Line::Near:
        return Say("profile.line-and-point", "near"_is = SignificantInWords(shapes.lineUpTo, 2, separator),
                   "far"_is = far);
    case lesson::ProfileShapes::Line::Nowhere: return Say("profile.no-line", "far"_is = far);
    case lesson::ProfileShapes::Line::BeyondTheEnds: break;
    }
    return Say("profile.beyond-ends", "far"_is = far);
}

// How good the program's integration is at the point, under its chart.
std::string MethodSentence(const lesson::Method& method, std::string_view separator) {
    // The verdict is looked at twice. The first switch returns for the two verdicts that get no
    // error figure; the others share the sentence with the percentage, and the second switch adds
    // what goes with each.
    const int n = method.programIntervals;
    switch (method.verdict) {
    case lesson::MethodVerdict::Undefined: return Say("method.undefined");
    case lesson::MethodVerdict::Faults: return Say("method.faults", "intervals"_is = n);
    default: break;
    }
    // programError is a fraction, so 0.015 is said as 1.5 per cent. An absent one would read as 0
    // rather than be dereferenced.
    const std::string error =
        Say("method.error", "intervals"_is = n,
            "percent"_is = SignificantInWords(method.programError.value_or(0) * 100, 2, separator));
    switch (method.verdict) {
    case lesson::MethodVerdict::NeedsIntervals:
        return JoinSentences({error, Say("method.needs", "needed"_is = method.neededIntervals)});
    case lesson::MethodVerdict::NeverWithin: return JoinSentences({error, Say("method.never")});
    case lesson::MethodVerdict::SumsSetTheError: return JoinSentences({error, Say("method.sums")});
    default: break;
    }
    return JoinSentences({error, Say("method.falls")});
}

std::string ProfileJson(const lesson::Profile& profile, std::string_view separator) {
    // The cells stand in the order of `columns` below, and nothing but that order ties them
    // together: a column added or moved in one place must be changed in the other. Only the
    // numerical column names a fault where it has no value; the others stay blank.
    std::vector<std::vector<std::string>> rows;
    for (const lesson::ProfileRow& row : profile.rows)
        rows.push_back({Cell(row.distance, "", separator), Cell(row.numerical, Say("cell.fault"), separator),
                        Cell(row.exact, "", separator), Cell(row.line, "", separator),
                        Cell(row.pointCharge, "", separator)});
    using Row = lesson::ProfileRow;
    // The chart's series and the table come from the same rows, the series as numbers and the
    // table as quoted texts. `probed` is null where the profile has no probed distance.
    return JsonObject({
        {"x", Number(profile.x)},
        {"distances", Series(profile.rows, [](const Row& r) { return r.distance; })},
        {"numerical", Series(profile.rows, [](const Row& r) { return r.numerical; })},
        {"exact", Series(profile.rows, [](const Row& r) { return r.exact; })},
        {"line", Series(profile.rows, [](const Row& r) { return r.line; })},
        {"pointCharge", Series(profile.rows, [](const Row& r) { return r.pointCharge; })},
        {"probed", profile.probedDistance ? JsonObject({{"d", Number(profile.probedDistance)},
                                                        {"exact", Number(profile.probedExact)}})
                                          : "null"},
        {"sentence", JsonString(ProfileSentence(profile.shapes, separator))},
        {"columns", Texts({Say("column.distance"), Say("column.numerical"), Say("column.exact"), Say("column.line"),
                           Say("column.point-charge")})},
        {"rows", Table(rows)},
    });
}

std::string MethodJson(const lesson::Method& method, bool exactDefined, std::string_view separator) {
    // On the wire itself there is no exact field to approach, so a missing sum leaves its cell
    // blank; anywhere else a missing sum is reported as a fault.
    const std::string missing = exactDefined ? Say("cell.fault") : "";
    std::vector<std::vector<std::string>> rows;
    for (const lesson::MethodRow& row : method.rows)
        rows.push_back({std::to_string(row.intervals), Cell(row.single, missing, separator),
                        Cell(row.dbl, missing, separator)});
    using Row = lesson::MethodRow;
    // The cast is needed because an int converts equally well to float and to double, which would
    // leave the call to Number in Series ambiguous.
    return JsonObject({
        {"intervals", Series(method.rows, [](const Row& r) { return double(r.intervals); })},
        {"single", Series(method.rows, [](const Row& r) { return r.single; })},
        {"double", Series(method.rows, [](const Row& r) { return r.dbl; })},
        {"programIntervals", std::to_string(method.programIntervals)},
        {"programError", Number(method.programError)},
        {"sentence", JsonString(MethodSentence(method, separator))},
        {"columns", Texts({Say("column.intervals"), Say("column.single"), Say("column.double")})},
        {"rows", Table(rows)},
    });
}

std::string PotentialJson(const lesson::Wire& wire, float x, float y, std::string_view separator) {
    // The record exists only to reuse PotentialAt, which reads the wire and the point; the three
    // zeros fill field readouts it does not look at.
    const FieldRecord record{wire.length, wire.chargeDensity, x, y, 0, 0, 0};
    const PotentialTexts texts = PotentialAt(record, separator);
    return JsonObject({{"volts", Number(lesson::Potential(wire, x, y))},
                       {"shown", JsonString(texts.shown)},
                       {"cell", JsonString(texts.cell)}});
}

// The members of an explore record for the wire at (x, y).
JsonMembers ExploreMembers(const lesson::Wire& wire, float x, float y, bool pointGiven,
                           std::string_view separator) {
    // The default replaces x and y before anything is worked out, so the heading, potential,
    // profile and method all speak of one point. Whatever the caller passed is ignored, and
    // `given` tells the reader of the record which case it is.
    if (!pointGiven) {
        x = kDefaultX;
        y = kDefaultY;
    }
    const bool exactDefined = !field::OnTheWire(wire.length, x, y);
    // Only a given point hands its y to the profile. The default point still sets the x along
    // which the profile runs, but it is not passed on as a probed distance.
    return {
        {"point", JsonObject({{"x", Number(x)}, {"y", Number(y)}, {"given", pointGiven ? "true" : "false"}})},
        {"heading", JsonString(Say("explore.heading", "x"_is = ReadoutNumber(x, separator),
                                   "y"_is = ReadoutNumber(y, separator)))},
        {"potential", PotentialJson(wire, x, y, separator)},
        {"profile", ProfileJson(lesson::ProfileAlong(wire, x, pointGiven ? std::optional(y) : std::nullopt), separator)},
        {"method", MethodJson(lesson::MethodAt(wire, x, y), exactDefined, separator)},
    };
}

} // namespace

std::string WireRecord(const FieldRecord& record) {
    return JsonObject({{"length", Number(record.WireLength)}, {"chargeDensity", Number(record.ChargeDensity)}});
}

// The lines depend on the wire alone, so they have a record of their own that need not be made
// again when only the point changes.
std::string LinesRecord(float length, float chargeDensity, std::string_view decimalSeparator) {
    return LinesJson(lesson::LinesOf({length, chargeDensity}), decimalSeparator);
}

// x and y count only when `pointGiven` is true. The wire and its lines are not part of this
// record; WireRecord and LinesRecord give those.
std::string ExploreRecord(float length, float chargeDensity, float x, float y, bool pointGiven,
                          std::string_view decimalSeparator) {
    return JsonObject(ExploreMembers({length, chargeDensity}, x, y, pointGiven, decimalSeparator));
}

// The three texts share one rounded number, so what is shown, the table's cell and the spoken name
// cannot disagree. A point without a potential gets a fixed wording for each instead.
PotentialTexts PotentialAt(const FieldRecord& record, std::string_view decimalSeparator) {
    const std::optional<double> volts =
        lesson::Potential({record.WireLength, record.ChargeDensity}, record.PointX, record.PointY);
    if (!volts)
        return {Say("potential.shown-undefined"), Say("cell.undefined"), Say("potential.name-undefined")};
    // Extended does the narrowing because a plain conversion of a double beyond the range of float
    // is undefined.
    const std::string cell = ReadoutNumber(platform::Extended(*volts).ToFloat(), decimalSeparator);
    return {Say("potential.shown", "volts"_is = cell), cell, Say("potential.name", "volts"_is = cell)};
}

ExploreOutcome ExploreFromTexts(std::string_view length, std::string_view density, std::string_view x,
                                std::string_view y, std::string_view decimalSeparator) {
    // These are declared outside the guarded call because the lambda fills them by reference and
    // the code after it still needs them.
    field::FieldState record;
    WireAsRead wire;
    PointAsRead point;
    ExploreOutcome outcome;
    // The wire is read before the point, so when both are faulty the report is about the wire. An
    // error leaves the function here, before any JSON is made.
    outcome.error = Guarded([&] {
        ReadWire(record, length, density, decimalSeparator, wire);
        point = ReadPoint(x, y, decimalSeparator);
    });
    if (outcome.error)
        return outcome;
    const lesson::Wire lessonWire{record.WireLength, record.ChargeDensity};
    // `length` and `density` are the numbers as read from the texts; `chargeDensity` is the stored
    // value that the lines and the other members are worked out from.
    JsonMembers members{
        {"wire", JsonObject({{"length", Number(wire.length)},
                             {"density", Number(wire.density)},
                             {"chargeDensity", Number(record.ChargeDensity)}})},
        {"lines", LinesJson(lesson::LinesOf(lessonWire), decimalSeparator)},
    };
    // The loop keeps the returned list alive until it ends, so its finished texts, which can be
    // long, are moved rather than copied. They follow `wire` and `lines` in the order
    // ExploreMembers gives them.
    for (auto& member : ExploreMembers(lessonWire, point.storedX, point.storedY, true, decimalSeparator))
        members.push_back(std::move(member));
    outcome.json = JsonObject(members);
    return outcome;
}

} // namespace app
