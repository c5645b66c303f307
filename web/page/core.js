// The program core's WebAssembly module behind a small JavaScript face:
// texts go in and come out as UTF-8 byte ranges with their lengths (a NUL
// typed into a box is kept), records are read from the module's memory.
import createQuelvaneCore from './quelvane_core.js';
import { PROBE_RECORD } from './protocol.js';

// The module comes in two forms with one face: quelvane_core.wasm, whose
// field kernels use WebAssembly's SIMD128 instructions, and
// quelvane_core_scalar.wasm for browsers without them (a module with a
// single such instruction does not load there).
const SIMD_MODULE = 'quelvane_core.wasm';
const SCALAR_MODULE = 'quelvane_core_scalar.wasm';
// A module of one function with SIMD128 instructions of the final set:
// () -> v128 returning i8x16.popcnt(i8x16.splat(0)).
const SIMD_PROBE = new Uint8Array([
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7b, 0x03,
  0x02, 0x01, 0x00, 0x0a, 0x0a, 0x01, 0x08, 0x00, 0x41, 0x00, 0xfd, 0x0f, 0xfd, 0x62, 0x0b,
]);

export function browserRunsSimd() {
  return WebAssembly.validate(SIMD_PROBE);
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// Grid points and arrows cross the module's memory as whole records of
// bytes, copied and never read here: their sizes are the module's. A
// probe's record is JSON the module writes; its members are held against
// those the page reads (PROBE_RECORD) when the module loads, so that the two
// sides cannot drift apart.
function expectProbeRecord(shape) {
  const expected = JSON.stringify(PROBE_RECORD);
  if (JSON.stringify(shape) !== expected) {
    throw new Error(`The module writes a probe's record as ${JSON.stringify(shape)}, this page reads ${expected}`);
  }
}

// The form of the module this browser runs, from the site's files or, in
// the self-contained page, from `wasmBinaries` ({ simd, scalar }: bytes).
export async function loadCore(wasmBinaries = null) {
  const simd = browserRunsSimd();
  const m = await createQuelvaneCore(
    wasmBinaries
      ? { wasmBinary: simd ? wasmBinaries.simd : wasmBinaries.scalar }
      : { locateFile: (name, prefix) => prefix + (simd || name !== SIMD_MODULE ? name : SCALAR_MODULE) },
  );
  const core = new Core(m);
  expectProbeRecord(JSON.parse(core.text(m._qv_probe_record_shape())));
  return core;
}

class Core {
  constructor(m) {
    this.m = m;
    this.queryBytes = m._qv_query_record_bytes();
    this.arrowBytes = m._qv_arrow_record_bytes();
  }

  // Copies `bytes` into the module as incoming records of `recordBytes` each.
  putIncoming(bytes, recordBytes) {
    const room = this.m._qv_incoming(bytes.length / recordBytes, recordBytes); // first: the memory may grow
    this.m.HEAPU8.set(bytes, room);
  }

  // Runs fn(pointer, length) with each text copied into the module's memory.
  withTexts(texts, fn) {
    const bytes = texts.map((t) => encoder.encode(t));
    const pointers = bytes.map((b) => {
      const p = this.m._malloc(Math.max(1, b.length));
      this.m.HEAPU8.set(b, p);
      return p;
    });
    try {
      return fn(...pointers.flatMap((p, i) => [p, bytes[i].length]));
    } finally {
      pointers.forEach((p) => this.m._free(p));
    }
  }

  text(length) {
    const p = this.m._qv_text();
    return decoder.decode(this.m.HEAPU8.subarray(p, p + length));
  }

  // -1 from the module means "no error"; otherwise the error text's length.
  errorOf(code) {
    return code < 0 ? null : this.text(code);
  }

  start(separator) {
    this.withTexts([separator], (p, n) => this.m._qv_start(p, n));
  }

  setSeparator(separator) {
    this.withTexts([separator], (p, n) => this.m._qv_set_separator(p, n));
  }

  // The client area's picture, RGBA, copied into `pixels` (a Uint8Array of
  // width * height * 4 bytes).
  copyPicture(pixels) {
    const p = this.m._qv_picture();
    pixels.set(this.m.HEAPU8.subarray(p, p + pixels.length));
  }

  beginPlot(length, density) {
    return this.errorOf(this.withTexts([length, density], (a, na, b, nb) => this.m._qv_begin_plot(a, na, b, nb)));
  }

  finishPlotHere() {
    return this.errorOf(this.m._qv_finish_plot_here());
  }

  // How many of the grid's points, from the first, the Plot can still use.
  gridPointsNeeded() {
    return this.m._qv_grid_points_needed();
  }

  samplesPerPoint() {
    return this.m._qv_samples_per_point();
  }

  // The query records of grid points first..last-1 of the Plot under way,
  // copied out in one piece.
  gridQueries(first, last) {
    const p = this.m._qv_grid_queries();
    return this.m.HEAPU8.slice(p + first * this.queryBytes, p + last * this.queryBytes);
  }

  // The arrows of grid points (their query records one after another),
  // worked out side by side: { arrows, images, faults }, the arrow records
  // up to the first point where the walk faults, those of the points' images
  // across the wire's line (meaningful for the points below it), and whether
  // one faults.
  shapeArrows(queries) {
    this.putIncoming(queries, this.queryBytes);
    const shaped = this.m._qv_shape_arrows();
    const arrows = this.m._qv_shaped();
    const images = this.m._qv_shaped_images();
    return {
      arrows: this.m.HEAPU8.slice(arrows, arrows + shaped * this.arrowBytes),
      images: this.m.HEAPU8.slice(images, images + shaped * this.arrowBytes),
      faults: shaped < queries.length / this.queryBytes,
    };
  }

  // Whether the Plot under way is worth handing out to the field workers.
  plotWorthSharing() {
    return this.m._qv_plot_worth_sharing() !== 0;
  }

  // How many points a field worker works out side by side.
  pointsSideBySide() {
    return this.m._qv_points_side_by_side();
  }

  // The arrows of the points from `first` on and of their images, as
  // shapeArrows gave them.
  arriveArrows(first, { arrows, images, faults }) {
    this.putIncoming(arrows, this.arrowBytes);
    const room = this.m._qv_incoming_images(images.length / this.arrowBytes); // first: the memory may grow
    this.m.HEAPU8.set(images, room);
    this.m._qv_arrive_arrows(first, faults ? 1 : 0);
  }

  drawArrived() {
    return this.errorOf(this.m._qv_draw_arrived());
  }

  plotRunning() {
    return this.m._qv_plot_running() !== 0;
  }

  stopPlot() {
    this.m._qv_stop_plot();
  }

  // Ends the Plot under way as one whose arrows cannot all come: the
  // program's report of it.
  abandonPlot() {
    return this.errorOf(this.m._qv_abandon_plot());
  }

  arrowsDrawn() {
    return this.m._qv_arrows_drawn();
  }

  // A probe's record (PROBE_RECORD), all texts the program made; without
  // readouts (null) where it failed. `length` and `density`: the input
  // boxes' texts, which may hold a wire not plotted yet.
  probe(X, Y, length, density) {
    return JSON.parse(this.text(this.withTexts([length, density],
      (a, na, b, nb) => this.m._qv_probe(X, Y, a, na, b, nb))));
  }

  // The same at a point typed in metres, with `typed`, the pixel it landed
  // on; or only the error where a text is not a number.
  probeTyped(x, y, length, density) {
    return JSON.parse(this.text(this.withTexts([x, y, length, density],
      (a, na, b, nb, c, nc, d, nd) => this.m._qv_probe_typed(a, na, b, nb, c, nc, d, nd))));
  }

  // The wire of the last Plot as numbers: { length (m), chargeDensity (C/m) }.
  wire() {
    return JSON.parse(this.text(this.m._qv_wire()));
  }

  // A wire's field lines and equipotentials, points in metres, the labels'
  // numbers written with `separator`:
  // { equipotentials: [{ volts, label, points }], fieldLines: [{ points }], description }.
  lines({ length, chargeDensity }, separator) {
    return JSON.parse(this.text(this.withTexts([separator], (p, n) => this.m._qv_lines(length, chargeDensity, p, n))));
  }

  // The charts around a wire at a point (or at the program's own point where
  // `pointGiven` is false), their texts written with `separator`:
  // { point, heading, profile, method }, each chart with its sentence and
  // its numbers as texts (columns, rows).
  explore({ length, chargeDensity, x, y, pointGiven, separator }) {
    return JSON.parse(this.text(this.withTexts([separator], (p, n) =>
      this.m._qv_explore(length, chargeDensity, x, y, pointGiven ? 1 : 0, p, n))));
  }

  // What the drawing area shows, as sentences.
  pictureDescription() {
    return this.text(this.m._qv_picture_description());
  }

  // What the picture alone does not say after the last Plot, as sentences
  // ('' when nothing): a sign dropped, the wire the probes use.
  plotNotes() {
    return this.text(this.m._qv_plot_notes());
  }

  // The caption of a figure of the drawing area: the wire and the arrows' scale.
  caption() {
    return this.text(this.m._qv_caption());
  }

  // The last Plot's wire in a file's name: "6m-3"; '' without one.
  fileStem() {
    return this.text(this.m._qv_file_stem());
  }

  // The caption's first sentence, the wire alone: "Wire 4 m, 2 x 10^-10 C/m.".
  wireCaption() {
    return this.text(this.m._qv_wire_caption());
  }

  // The point a press at (X, Y) of Shape1 probes, with where it lies: "x
  // 2.500 m, y -1.000 m", "x 2.000 m, y 0.000 m, the wire's end".
  cursorPlace(X, Y) {
    return this.text(this.m._qv_cursor_place(X, Y));
  }
}
