// The program core as the page's workers call it: plain C functions over the
// WebAssembly memory. Texts travel as UTF-8 byte ranges with their lengths,
// so that a NUL typed into a box reaches the number reader and comes back in
// the error text, as on the desktop. Results wait in this module's buffers
// until the JavaScript side has read them.
//
// One module instance serves one worker: the page's core worker owns the
// program (record, picture, separator); its field workers only work arrows
// out with ShapeGridArrow.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/describe.h"
#include "app/program.h"
#include "field/fast_field.h"
#include "field/field_math.h"
#include "plot/plot.h"

namespace {

// The window's button-face colour, as the desktop window paints it.
constexpr platform::Color kWindowColour = 0xEFEFEF;

std::unique_ptr<app::Program> program;
std::string text;                      // the last text handed out
std::vector<std::uint8_t> rgba;        // the picture as the canvas takes it

// One grid arrow as the workers pass it: the stored field, then the glyph.
struct ArrowRecord {
    float fieldX, fieldY, magnitude;
    std::int32_t penWidth, drawn, x1, y1, x2, y2, head1X, head1Y, head2X, head2Y;
};
ArrowRecord arrowRecord;
float queryRecord[4];

std::string_view View(const char* bytes, int length) {
    return length > 0 ? std::string_view(bytes, static_cast<std::size_t>(length)) : std::string_view();
}

int HandOut(std::string value) {
    text = std::move(value);
    return static_cast<int>(text.size());
}

int Report(const std::optional<app::ErrorReport>& error) { return error ? HandOut(*error) : -1; }

// A JSON string literal: the text's UTF-8 bytes as they are, quotes,
// backslashes and control characters (a NUL typed into a box among them)
// escaped.
std::string JsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A JSON object's members in order: each name with its value as JSON.
using JsonMembers = std::vector<std::pair<const char*, std::string>>;

std::string JsonObject(const JsonMembers& members) {
    std::string out = "{";
    for (const auto& [name, json] : members) {
        if (out.size() > 1)
            out += ',';
        out += JsonString(name) + ':' + json;
    }
    return out + '}';
}

// A probe that gave no readouts: only its error.
JsonMembers FailedProbeMembers(const std::optional<std::string>& error) {
    return {{"error", error ? JsonString(*error) : "null"}, {"readouts", "null"}, {"notes", "null"},
            {"reading", "null"}, {"spoken", JsonString("")}};
}

// The probe's record as the page reads it: the five readouts, the notes
// beside the field readouts, the rest of its row in the readings table, the
// readouts as one sentence.
JsonMembers ProbeMembers(const app::ProbeResult& result) {
    if (!result.readouts || !result.exact)
        return FailedProbeMembers(result.error);
    const app::Readouts& r = *result.readouts;
    const app::ExactComparison& c = *result.exact;
    return {
        {"error", "null"},
        {"readouts", JsonObject({{"x", JsonString(r.x)}, {"y", JsonString(r.y)}, {"ex", JsonString(r.ex)},
                                 {"ey", JsonString(r.ey)}, {"e", JsonString(r.e)}})},
        {"notes", JsonObject({{"ex", JsonString(c.ex.tooltip)}, {"ey", JsonString(c.ey.tooltip)},
                              {"e", JsonString(c.e.tooltip)}})},
        {"reading", JsonObject({{"distance", JsonString(c.distanceText)}, {"exactE", JsonString(c.e.text)},
                                {"length", JsonString(result.length)}, {"density", JsonString(result.density)}})},
        {"spoken", JsonString(result.spoken)},
    };
}

ArrowRecord RecordOf(const plot::GridArrow& arrow) {
    const plot::ArrowGlyph& g = arrow.glyph;
    return {arrow.stored.x, arrow.stored.y, arrow.stored.magnitude, g.penWidth, g.drawn ? 1 : 0,
            g.x1, g.y1, g.x2, g.y2, g.head1X, g.head1Y, g.head2X, g.head2Y};
}

plot::GridArrow ArrowOf(const ArrowRecord& r) {
    return {{r.fieldX, r.fieldY, r.magnitude},
            {r.penWidth, r.drawn != 0, r.x1, r.y1, r.x2, r.y2, r.head1X, r.head1Y, r.head2X, r.head2Y}};
}

} // namespace

extern "C" {

// Where the JavaScript side reads and writes texts, arrows and queries.
EMSCRIPTEN_KEEPALIVE const char* qv_text() { return text.data(); }
EMSCRIPTEN_KEEPALIVE ArrowRecord* qv_arrow_record() { return &arrowRecord; }
EMSCRIPTEN_KEEPALIVE float* qv_query_record() { return queryRecord; }

EMSCRIPTEN_KEEPALIVE void qv_start(const char* separator, int separatorLength) {
    program = std::make_unique<app::Program>(kWindowColour, std::string(View(separator, separatorLength)));
}

EMSCRIPTEN_KEEPALIVE void qv_set_separator(const char* separator, int separatorLength) {
    program->SetDecimalSeparator(std::string(View(separator, separatorLength)));
}

// The picture of the client area as RGBA bytes; returns their address.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* qv_picture() {
    const platform::RasterCanvas& picture = program->Picture();
    const std::size_t count = static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height());
    rgba.resize(count * 4);
    const std::uint32_t* pixels = picture.Bits();
    for (std::size_t i = 0; i < count; ++i) {
        rgba[4 * i] = static_cast<std::uint8_t>(pixels[i] >> 16);
        rgba[4 * i + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
        rgba[4 * i + 2] = static_cast<std::uint8_t>(pixels[i]);
        rgba[4 * i + 3] = 0xFF;
    }
    return rgba.data();
}

// The first stage of a Plot: -1 when it goes on to the arrows, else the
// length of the error text (qv_text).
EMSCRIPTEN_KEEPALIVE int qv_begin_plot(const char* length, int lengthBytes, const char* density, int densityBytes) {
    return Report(program->BeginPlot(View(length, lengthBytes), View(density, densityBytes)));
}

// The rest of a Plot here, every arrow worked out in this module: -1, or
// the error text's length.
EMSCRIPTEN_KEEPALIVE int qv_finish_plot_here() { return Report(program->FinishPlotHere()); }

EMSCRIPTEN_KEEPALIVE int qv_grid_size() { return static_cast<int>(program->GridQueries().size()); }

// Grid point i of the Plot under way into the query record: length,
// density, x, y.
EMSCRIPTEN_KEEPALIVE void qv_grid_query(int i) {
    const std::vector<field::FieldQuery>& queries = program->GridQueries();
    if (i < 0 || static_cast<std::size_t>(i) >= queries.size())
        return;
    const field::FieldQuery& q = queries[static_cast<std::size_t>(i)];
    queryRecord[0] = q.wireLength;
    queryRecord[1] = q.chargeDensity;
    queryRecord[2] = q.x;
    queryRecord[3] = q.y;
}

// A field worker's job: the arrow of the point in the query record into the
// arrow record. Returns 0 where the walk would fault at that point.
EMSCRIPTEN_KEEPALIVE int qv_shape_arrow() {
    const field::FieldQuery query{queryRecord[0], queryRecord[1], queryRecord[2], queryRecord[3]};
    const std::optional<plot::GridArrow> arrow = plot::ShapeGridArrow(query, field::FastField(query));
    if (!arrow)
        return 0;
    arrowRecord = RecordOf(*arrow);
    return 1;
}

// The arrow of grid point i has arrived: the arrow record's when `shaped`,
// else the point faults.
EMSCRIPTEN_KEEPALIVE void qv_arrive_arrow(int i, int shaped) {
    if (i < 0)
        return;
    program->ArriveArrow(static_cast<std::size_t>(i),
                         shaped ? std::optional<plot::GridArrow>(ArrowOf(arrowRecord)) : std::nullopt);
}

// Draws the arrows whose turn has come: -1, or the error text's length.
EMSCRIPTEN_KEEPALIVE int qv_draw_arrived() { return Report(program->DrawArrivedArrows()); }

EMSCRIPTEN_KEEPALIVE int qv_plot_running() { return program->PlotRunning() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void qv_stop_plot() { program->StopPlot(); }
EMSCRIPTEN_KEEPALIVE int qv_arrows_drawn() { return static_cast<int>(program->ArrowsDrawn()); }
EMSCRIPTEN_KEEPALIVE int qv_samples_per_point() { return field::IntervalsFor(program->Field().WireLength) + 1; }

// A press at (X, Y) in Shape1: the length of its record (JSON) in qv_text.
EMSCRIPTEN_KEEPALIVE int qv_probe(int X, int Y) { return HandOut(JsonObject(ProbeMembers(program->Probe(X, Y)))); }

// A probe at the point typed in metres: its record with where it landed
// ("typed": {"X", "Y", "note"}), or only the error of a text that is not a
// number.
EMSCRIPTEN_KEEPALIVE int qv_probe_typed(const char* x, int xBytes, const char* y, int yBytes) {
    const app::TypedPoint typed = program->PixelForTyped(View(x, xBytes), View(y, yBytes));
    if (typed.error)
        return HandOut(JsonObject(FailedProbeMembers(typed.error)));
    JsonMembers record = ProbeMembers(program->Probe(typed.X, typed.Y));
    record.emplace_back("typed", JsonObject({{"X", std::to_string(typed.X)}, {"Y", std::to_string(typed.Y)},
                                             {"note", JsonString(typed.note)}}));
    return HandOut(JsonObject(record));
}

// What the drawing area shows, and the point a press at (X, Y) probes, as
// sentences in qv_text; each returns the length.
EMSCRIPTEN_KEEPALIVE int qv_picture_description() { return HandOut(program->PictureDescription()); }
EMSCRIPTEN_KEEPALIVE int qv_caption() { return HandOut(program->Caption()); }
EMSCRIPTEN_KEEPALIVE int qv_point_description(int X, int Y) { return HandOut(program->PointDescription(X, Y)); }

} // extern "C"
