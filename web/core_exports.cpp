// The program core as the page's workers call it: plain C functions over the
// WebAssembly memory. Texts travel as UTF-8 byte ranges with their lengths,
// so that a NUL typed into a box reaches the number reader and comes back in
// the error text, as on the desktop. Results wait in this module's buffers
// until the JavaScript side has read them.
//
// One module instance serves one worker: the page's core worker owns the
// program (record, picture, separator); its field workers only work arrows
// out (app/arrow_batches.h). Grid points and arrows cross as whole records
// of bytes, a batch in one call.

#include <emscripten/emscripten.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/arrow_batches.h"
#include "app/explore_record.h"
#include "app/probe_record.h"
#include "app/program.h"

namespace {

std::unique_ptr<app::Program> program;
std::string text;                      // the last text handed out
std::vector<std::uint32_t> rgba;       // the picture as the canvas takes it
// A batch of records on its way in: a field worker's queries, or the arrows
// arriving at the core worker with their images; and a field worker's arrows
// and their images on their way out.
std::vector<std::byte> incoming, incomingImages;
std::vector<std::byte> shaped, shapedImages;

std::string_view View(const char* bytes, int length) {
    return length > 0 ? std::string_view(bytes, static_cast<std::size_t>(length)) : std::string_view();
}

int HandOut(std::string value) {
    text = std::move(value);
    return static_cast<int>(text.size());
}

int Report(const std::optional<app::ErrorReport>& error) { return error ? HandOut(*error) : -1; }

std::size_t Count(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

} // namespace

extern "C" {

// Where the JavaScript side reads the texts this module hands out.
EMSCRIPTEN_KEEPALIVE const char* qv_text() { return text.data(); }

// The size in bytes of a grid point's query record and of an arrow record.
EMSCRIPTEN_KEEPALIVE int qv_query_record_bytes() { return static_cast<int>(app::kQueryRecordBytes); }
EMSCRIPTEN_KEEPALIVE int qv_arrow_record_bytes() { return static_cast<int>(app::kArrowRecordBytes); }

// The members of a probe's record (JSON, app/probe_record.h), for core.js
// to hold what it reads against: its length in qv_text.
EMSCRIPTEN_KEEPALIVE int qv_probe_record_shape() { return HandOut(app::ProbeRecordShape()); }

EMSCRIPTEN_KEEPALIVE void qv_start(const char* separator, int separatorLength) {
    program = std::make_unique<app::Program>(app::kButtonFace, std::string(View(separator, separatorLength)));
}

EMSCRIPTEN_KEEPALIVE void qv_set_separator(const char* separator, int separatorLength) {
    program->SetDecimalSeparator(std::string(View(separator, separatorLength)));
}

// The picture of the client area as RGBA bytes; returns their address.
// Whole pixels at a time: 0x??RRGGBB becomes the bytes R, G, B, 255, which
// WebAssembly's little-endian memory holds as the word 0xFFBBGGRR.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* qv_picture() {
    static_assert(std::endian::native == std::endian::little);
    const app::PictureView picture = program->Picture();
    const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    rgba.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t pixel = picture.bits[i];
        rgba[i] = 0xFF000000u | (pixel & 0xFFu) << 16 | (pixel & 0xFF00u) | (pixel >> 16 & 0xFFu);
    }
    return reinterpret_cast<const std::uint8_t*>(rgba.data());
}

// The first stage of a Plot: -1 when it goes on to the arrows, else the
// length of the error text (qv_text).
EMSCRIPTEN_KEEPALIVE int qv_begin_plot(const char* length, int lengthBytes, const char* density, int densityBytes) {
    return Report(program->BeginPlot(View(length, lengthBytes), View(density, densityBytes)));
}

// The rest of a Plot here, every arrow worked out in this module: -1, or
// the error text's length.
EMSCRIPTEN_KEEPALIVE int qv_finish_plot_here() { return Report(program->FinishPlotHere()); }

// How many of the grid's points, from the first, the Plot can still use.
EMSCRIPTEN_KEEPALIVE int qv_grid_points_needed() { return static_cast<int>(program->GridPointsNeeded()); }

// The address of the grid's query records, in walk order, while the Plot
// is under way.
EMSCRIPTEN_KEEPALIVE const std::byte* qv_grid_queries() { return program->GridQueries().data(); }

// Room for `count` records of `recordBytes` each, on their way in; returns
// their address. qv_incoming_images: the same for the arrows' images.
EMSCRIPTEN_KEEPALIVE std::byte* qv_incoming(int count, int recordBytes) {
    incoming.resize(Count(count) * Count(recordBytes));
    return incoming.data();
}
EMSCRIPTEN_KEEPALIVE std::byte* qv_incoming_images(int count) {
    incomingImages.resize(Count(count) * app::kArrowRecordBytes);
    return incomingImages.data();
}

// A field worker's job: the arrows of the incoming query records, their
// fields worked out side by side, into qv_shaped, and those of their images
// across the wire's line into qv_shaped_images. Returns how many have an
// arrow: all, or those before the first point where the walk faults.
EMSCRIPTEN_KEEPALIVE int qv_shape_arrows() {
    const std::size_t room = incoming.size() / app::kQueryRecordBytes * app::kArrowRecordBytes;
    shaped.resize(room);
    shapedImages.resize(room);
    return static_cast<int>(app::ShapeArrows(incoming, shaped, shapedImages));
}

EMSCRIPTEN_KEEPALIVE const std::byte* qv_shaped() { return shaped.data(); }
EMSCRIPTEN_KEEPALIVE const std::byte* qv_shaped_images() { return shapedImages.data(); }

// The incoming arrow records are the arrows of the grid's points from
// `first` on, the incoming images those of their images; where
// `faultsNext`, the point after them faults.
EMSCRIPTEN_KEEPALIVE void qv_arrive_arrows(int first, int faultsNext) {
    program->ArriveArrows(Count(first), incoming, faultsNext != 0, incomingImages);
}

// Whether the Plot under way is worth handing out to the field workers: the
// desktop's rule for sharing its arrows among cores.
EMSCRIPTEN_KEEPALIVE int qv_plot_worth_sharing() { return program->PlotWorthSharing() ? 1 : 0; }

// How many points a field worker works out side by side: a batch of a
// multiple of it leaves no lane idle.
EMSCRIPTEN_KEEPALIVE int qv_points_side_by_side() { return static_cast<int>(app::PointsSideBySide()); }

// Draws the arrows whose turn has come: -1, or the error text's length.
EMSCRIPTEN_KEEPALIVE int qv_draw_arrived() { return Report(program->DrawArrivedArrows()); }

EMSCRIPTEN_KEEPALIVE int qv_plot_running() { return program->PlotRunning() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void qv_stop_plot() { program->StopPlot(); }
// The Plot under way given up, its arrows no longer to come: -1 (no Plot
// ran), or the report's length.
EMSCRIPTEN_KEEPALIVE int qv_abandon_plot() { return Report(program->AbandonPlot()); }
EMSCRIPTEN_KEEPALIVE int qv_arrows_drawn() { return static_cast<int>(program->ArrowsDrawn()); }
EMSCRIPTEN_KEEPALIVE int qv_samples_per_point() { return program->SamplesPerPoint(); }

// A press at (X, Y) in Shape1, with the input boxes' texts, which may hold
// a wire not plotted yet: the length of its record (JSON) in qv_text. The
// record carries the last reading as the probe has left it.
EMSCRIPTEN_KEEPALIVE int qv_probe(int X, int Y, const char* length, int lengthBytes, const char* density,
                                  int densityBytes) {
    const std::string unplotted = program->UnplottedWire(View(length, lengthBytes), View(density, densityBytes));
    const app::ProbeResult probe = program->Probe(X, Y);
    return HandOut(app::ProbeRecord(probe, program->LastReading(), unplotted));
}

// A probe at the point typed in metres: its record with where it landed, or
// only the error of a text that is not a number.
EMSCRIPTEN_KEEPALIVE int qv_probe_typed(const char* x, int xBytes, const char* y, int yBytes, const char* length,
                                        int lengthBytes, const char* density, int densityBytes) {
    const app::TypedPoint typed = program->PixelForTyped(View(x, xBytes), View(y, yBytes));
    const std::string unplotted = program->UnplottedWire(View(length, lengthBytes), View(density, densityBytes));
    const app::ProbeResult probe = typed.error ? app::ProbeResult{} : program->Probe(typed.X, typed.Y);
    return HandOut(app::TypedProbeRecord(typed, probe, program->LastReading(), unplotted));
}

// The wire of the last Plot, {"length", "chargeDensity"} as the record holds
// them: its length in qv_text.
EMSCRIPTEN_KEEPALIVE int qv_wire() { return HandOut(app::WireRecord(program->Field())); }

// The lesson around a wire (app/explore_record.h). Neither needs the
// program: any worker's module can work them out.
// The field lines and equipotentials of the wire, in metres; the labels'
// numbers with `separator`.
EMSCRIPTEN_KEEPALIVE int qv_lines(float length, float chargeDensity, const char* separator, int separatorLength) {
    return HandOut(app::LinesRecord(length, chargeDensity, View(separator, separatorLength)));
}

// At (x, y) when `pointGiven`: the potential, the field near and far, how
// good the integration is; the tables' numbers with `separator`.
EMSCRIPTEN_KEEPALIVE int qv_explore(float length, float chargeDensity, float x, float y, int pointGiven,
                                    const char* separator, int separatorLength) {
    return HandOut(
        app::ExploreRecord(length, chargeDensity, x, y, pointGiven != 0, View(separator, separatorLength)));
}

// What the drawing area shows, what the picture alone does not say (the
// last Plot's notes), and the point a press at (X, Y) probes, as sentences
// in qv_text; each returns the length.
EMSCRIPTEN_KEEPALIVE int qv_picture_description() { return HandOut(program->PictureDescription()); }
EMSCRIPTEN_KEEPALIVE int qv_plot_notes() { return HandOut(program->PlotNotes()); }
EMSCRIPTEN_KEEPALIVE int qv_caption() { return HandOut(program->Caption()); }
EMSCRIPTEN_KEEPALIVE int qv_file_stem() { return HandOut(program->FileStem()); }
EMSCRIPTEN_KEEPALIVE int qv_wire_caption() { return HandOut(program->WireCaption()); }
EMSCRIPTEN_KEEPALIVE int qv_cursor_place(int X, int Y) { return HandOut(program->CursorPlace(X, Y)); }

} // extern "C"
