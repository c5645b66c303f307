// The program core as the page's workers call it: plain C functions over the
// WebAssembly memory. Texts travel as UTF-8 byte ranges with their lengths,
// so that a NUL typed into a box reaches the number reader and comes back in
// the error text, as on the desktop. Results wait in this module's buffers
// until the JavaScript side has read them.
//
// One module instance serves one worker: the page's core worker owns the
// program (record, picture, separator); its field workers only work arrows
// out with app::ShapeArrowsAt.

#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/describe.h"
#include "app/grid_arrows.h"
#include "app/json_text.h"
#include "app/program.h"

namespace {

using app::JsonMembers;
using app::JsonObject;
using app::JsonString;

std::unique_ptr<app::Program> program;
std::string text;                      // the last text handed out
std::vector<std::uint8_t> rgba;        // the picture as the canvas takes it

// The records the workers read and write in this module's memory. core.js
// lays them out the same way and holds its layout against these numbers at
// start-up (qv_arrow_layout, qv_query_layout).
app::ArrowRecord arrowRecord;
app::GridQuery queryRecord;
// A field worker's batch: its queries in, their arrows out (qv_shape_arrows).
std::vector<app::GridQuery> queryBatch;
std::vector<app::ArrowRecord> arrowBatch;

// Each record's size in bytes, then the byte offset of each field in order.
constexpr std::array<std::int32_t, 12> kArrowLayout{
    sizeof(app::ArrowRecord),
    offsetof(app::ArrowRecord, penWidth), offsetof(app::ArrowRecord, drawn),
    offsetof(app::ArrowRecord, x1),       offsetof(app::ArrowRecord, y1),
    offsetof(app::ArrowRecord, x2),       offsetof(app::ArrowRecord, y2),
    offsetof(app::ArrowRecord, head1X),   offsetof(app::ArrowRecord, head1Y),
    offsetof(app::ArrowRecord, head2X),   offsetof(app::ArrowRecord, head2Y),
    offsetof(app::ArrowRecord, magnitude),
};
static_assert(kArrowLayout == std::array<std::int32_t, 12>{44, 0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40});

constexpr std::array<std::int32_t, 5> kQueryLayout{
    sizeof(app::GridQuery),
    offsetof(app::GridQuery, wireLength), offsetof(app::GridQuery, chargeDensity),
    offsetof(app::GridQuery, x),          offsetof(app::GridQuery, y),
};
static_assert(kQueryLayout == std::array<std::int32_t, 5>{16, 0, 4, 8, 12});

std::string_view View(const char* bytes, int length) {
    return length > 0 ? std::string_view(bytes, static_cast<std::size_t>(length)) : std::string_view();
}

int HandOut(std::string value) {
    text = std::move(value);
    return static_cast<int>(text.size());
}

int Report(const std::optional<app::ErrorReport>& error) { return error ? HandOut(*error) : -1; }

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
        {"readouts", JsonObject({{"x", JsonString(r.x)}, {"y", JsonString(r.y)}, {"Ex", JsonString(r.ex)},
                                 {"Ey", JsonString(r.ey)}, {"E", JsonString(r.e)}})},
        {"notes", JsonObject({{"Ex", JsonString(c.ex.tooltip)}, {"Ey", JsonString(c.ey.tooltip)},
                              {"E", JsonString(c.e.tooltip)}})},
        {"reading", JsonObject({{"distance", JsonString(c.distanceText)}, {"exactE", JsonString(c.e.text)},
                                {"length", JsonString(result.length)}, {"density", JsonString(result.density)}})},
        {"spoken", JsonString(result.spoken)},
    };
}

} // namespace

extern "C" {

// Where the JavaScript side reads and writes texts, arrows and queries.
EMSCRIPTEN_KEEPALIVE const char* qv_text() { return text.data(); }
EMSCRIPTEN_KEEPALIVE app::ArrowRecord* qv_arrow_record() { return &arrowRecord; }
EMSCRIPTEN_KEEPALIVE app::GridQuery* qv_query_record() { return &queryRecord; }

// The two records' layouts, for core.js to hold its own against.
EMSCRIPTEN_KEEPALIVE const std::int32_t* qv_arrow_layout() { return kArrowLayout.data(); }
EMSCRIPTEN_KEEPALIVE int qv_arrow_layout_length() { return static_cast<int>(kArrowLayout.size()); }
EMSCRIPTEN_KEEPALIVE const std::int32_t* qv_query_layout() { return kQueryLayout.data(); }
EMSCRIPTEN_KEEPALIVE int qv_query_layout_length() { return static_cast<int>(kQueryLayout.size()); }

EMSCRIPTEN_KEEPALIVE void qv_start(const char* separator, int separatorLength) {
    program = std::make_unique<app::Program>(app::kButtonFace, std::string(View(separator, separatorLength)));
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

// How many of the grid's points, from the first, the Plot can still use.
EMSCRIPTEN_KEEPALIVE int qv_grid_points_needed() { return static_cast<int>(program->GridPointsNeeded()); }

// Grid point i of the Plot under way into the query record.
EMSCRIPTEN_KEEPALIVE void qv_grid_query(int i) {
    const std::vector<app::GridQuery>& queries = program->GridQueries();
    if (i >= 0 && static_cast<std::size_t>(i) < queries.size())
        queryRecord = queries[static_cast<std::size_t>(i)];
}

// Room for `count` query records of a field worker's batch, one after
// another; returns their address.
EMSCRIPTEN_KEEPALIVE app::GridQuery* qv_query_batch(int count) {
    queryBatch.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return queryBatch.data();
}

// A field worker's job: the arrows of the batch's points, their fields
// worked out side by side, into the arrow records of qv_arrow_batch. Returns
// how many have an arrow: all, or those before the first point where the
// walk faults.
EMSCRIPTEN_KEEPALIVE int qv_shape_arrows() {
    arrowBatch.resize(queryBatch.size());
    return static_cast<int>(app::ShapeArrowsAt(queryBatch, arrowBatch));
}

EMSCRIPTEN_KEEPALIVE const app::ArrowRecord* qv_arrow_batch() { return arrowBatch.data(); }

// Whether the Plot under way is worth handing out to the field workers: the
// desktop's rule for sharing its arrows among cores.
EMSCRIPTEN_KEEPALIVE int qv_plot_worth_sharing() { return program->PlotWorthSharing() ? 1 : 0; }

// How many points a field worker works out side by side: a batch of a
// multiple of it leaves no lane idle.
EMSCRIPTEN_KEEPALIVE int qv_points_side_by_side() { return static_cast<int>(app::PointsSideBySide()); }

// The arrow of grid point i has arrived: the arrow record's when `shaped`,
// else the point faults.
EMSCRIPTEN_KEEPALIVE void qv_arrive_arrow(int i, int shaped) {
    if (i < 0)
        return;
    program->ArriveArrow(static_cast<std::size_t>(i), shaped ? std::optional(arrowRecord) : std::nullopt);
}

// Draws the arrows whose turn has come: -1, or the error text's length.
EMSCRIPTEN_KEEPALIVE int qv_draw_arrived() { return Report(program->DrawArrivedArrows()); }

EMSCRIPTEN_KEEPALIVE int qv_plot_running() { return program->PlotRunning() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void qv_stop_plot() { program->StopPlot(); }
EMSCRIPTEN_KEEPALIVE int qv_arrows_drawn() { return static_cast<int>(program->ArrowsDrawn()); }
EMSCRIPTEN_KEEPALIVE int qv_samples_per_point() { return program->SamplesPerPoint(); }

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
