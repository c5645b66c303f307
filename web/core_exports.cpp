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
#include <vector>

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
std::vector<std::string> probeTexts;   // the last good probe's, qv_probe_text

// One grid arrow as the workers pass it: the stored field, then the glyph.
struct ArrowRecord {
    float fieldX, fieldY, magnitude;
    std::int32_t penWidth, drawn, x1, y1, x2, y2, head1X, head1Y, head2X, head2Y;
};
// The page reads a batch's records one after another (core.js).
static_assert(sizeof(ArrowRecord) == (3 + 10) * 4, "three floats and ten integers");
ArrowRecord arrowRecord;
float queryRecord[4];
// A field worker's batch: its queries in, their arrows out (qv_shape_arrows).
std::vector<field::FieldQuery> queryBatch;
std::vector<ArrowRecord> arrowBatch;
static_assert(sizeof(field::FieldQuery) == 4 * sizeof(float), "a query is its four floats");

std::string_view View(const char* bytes, int length) {
    return length > 0 ? std::string_view(bytes, static_cast<std::size_t>(length)) : std::string_view();
}

int HandOut(std::string value) {
    text = std::move(value);
    return static_cast<int>(text.size());
}

int Report(const std::optional<app::ErrorReport>& error) { return error ? HandOut(*error) : -1; }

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

// Room for `count` queries (length, density, x, y each) of a field worker's
// batch; returns their address.
EMSCRIPTEN_KEEPALIVE float* qv_query_batch(int count) {
    queryBatch.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return reinterpret_cast<float*>(queryBatch.data());
}

// A field worker's job: the arrows of the batch's points, their fields
// worked out side by side, into the arrow batch (qv_arrow_batch). Returns how
// many have an arrow: all, or those before the first point where the walk
// faults.
EMSCRIPTEN_KEEPALIVE int qv_shape_arrows() {
    std::vector<std::optional<plot::GridArrow>> arrows(queryBatch.size());
    const std::size_t shaped = plot::ShapeGridArrows(queryBatch, arrows);
    arrowBatch.clear();
    for (std::size_t i = 0; i < shaped; ++i)
        arrowBatch.push_back(RecordOf(*arrows[i]));
    return static_cast<int>(shaped);
}

EMSCRIPTEN_KEEPALIVE const ArrowRecord* qv_arrow_batch() { return arrowBatch.data(); }

// Whether the Plot under way is worth handing out to the field workers: the
// desktop's rule for sharing the arrows among cores (field::WorthSharing).
EMSCRIPTEN_KEEPALIVE int qv_plot_worth_sharing() { return field::WorthSharing(program->GridQueries()) ? 1 : 0; }

// How many points the field kernels work out side by side: a field
// worker's batch of a multiple of it leaves no lane idle.
EMSCRIPTEN_KEEPALIVE int qv_points_side_by_side() { return static_cast<int>(field::FastFieldLanes()); }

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
EMSCRIPTEN_KEEPALIVE int qv_arrows_drawn() { return static_cast<int>(program->ArrowsDrawn()); }
EMSCRIPTEN_KEEPALIVE int qv_samples_per_point() { return field::IntervalsFor(program->Field().WireLength) + 1; }

// A press at (X, Y) in Shape1: -1 when it succeeded (its texts through
// qv_probe_text), else the error text's length.
EMSCRIPTEN_KEEPALIVE int qv_probe(int X, int Y) {
    const app::ProbeResult result = program->Probe(X, Y);
    probeTexts.clear();
    if (result.readouts && result.exact) {
        const app::Readouts& r = *result.readouts;
        const app::ExactComparison& c = *result.exact;
        const app::WireTexts& wire = program->Wire();
        probeTexts = {r.x, r.y, r.ex, r.ey, r.e,
                      c.ex.tooltip, c.ey.tooltip, c.e.tooltip,
                      c.distanceText, c.e.text, wire.length, wire.density};
    }
    return Report(result.error);
}

// Text k of the last good probe into qv_text; returns its length. In order:
// the readouts x, y, Ex, Ey, E; the notes beside Ex, Ey, E (how far each lies
// from the exact field); the rest of its row in the readings table: the
// distance to the wire, the exact E (empty on the wire), the texts of the
// wire's length and density it used.
EMSCRIPTEN_KEEPALIVE int qv_probe_text(int k) {
    return HandOut(k >= 0 && static_cast<std::size_t>(k) < probeTexts.size() ? probeTexts[static_cast<std::size_t>(k)]
                                                                              : std::string());
}

} // extern "C"
