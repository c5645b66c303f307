// The program core's WebAssembly module behind a small JavaScript face:
// texts go in and come out as UTF-8 byte ranges with their lengths (a NUL
// typed into a box is kept), records are read from the module's memory.
import createQuelvaneCore from './quelvane_core.js';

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

// The records this face reads and writes in the module's memory, field by
// field in the module's order, four bytes each: a grid point's query (32-bit
// floats) and its arrow (32-bit integers, then the field's magnitude as a
// 32-bit float). An arrow travels between the workers as its record's 32-bit
// words, copied out and back untouched. At start-up both layouts are held
// against those the module reports, so that the two sides cannot drift apart.
const QUERY_FIELDS = ['wireLength', 'chargeDensity', 'x', 'y'];
const ARROW_FIELDS = [
  'penWidth', 'drawn', 'x1', 'y1', 'x2', 'y2', 'head1X', 'head1Y', 'head2X', 'head2Y', 'magnitude',
];

// Size in bytes, then each field's offset: as the module reports them.
function expectLayout(m, name, fields, pointer, length) {
  const reported = Array.from(m.HEAP32.subarray(pointer >> 2, (pointer >> 2) + length));
  const expected = [4 * fields.length, ...fields.map((_, k) => 4 * k)];
  if (reported.join() !== expected.join()) {
    throw new Error(`The module lays out the ${name} record as [${reported}], this page as [${expected}]`);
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
  expectLayout(m, 'query', QUERY_FIELDS, m._qv_query_layout(), m._qv_query_layout_length());
  expectLayout(m, 'arrow', ARROW_FIELDS, m._qv_arrow_layout(), m._qv_arrow_layout_length());
  return new Core(m);
}

class Core {
  constructor(m) {
    this.m = m;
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

  gridSize() {
    return this.m._qv_grid_size();
  }

  // How many of the grid's points, from the first, the Plot can still use.
  gridPointsNeeded() {
    return this.m._qv_grid_points_needed();
  }

  samplesPerPoint() {
    return this.m._qv_samples_per_point();
  }

  // Grid point i of the Plot under way: its query's fields in order.
  gridQuery(i) {
    this.m._qv_grid_query(i);
    const q = this.m._qv_query_record() >> 2;
    return Array.from(this.m.HEAPF32.subarray(q, q + QUERY_FIELDS.length));
  }

  // The arrows of grid points (their queries' fields one point after
  // another), worked out side by side: each as its record's words, up to the
  // first point where the walk faults, null for that one, nothing after it.
  shapeArrows(queries) {
    const count = queries.length / QUERY_FIELDS.length;
    const room = this.m._qv_query_batch(count) >> 2; // first: the memory may grow, and its views with it
    this.m.HEAPF32.set(queries, room);
    const shaped = this.m._qv_shape_arrows();
    const records = this.m._qv_arrow_batch() >> 2;
    const arrows = [];
    for (let k = 0; k < shaped; ++k) {
      const r = records + k * ARROW_FIELDS.length;
      arrows.push(Array.from(this.m.HEAP32.subarray(r, r + ARROW_FIELDS.length)));
    }
    if (shaped < count) arrows.push(null);
    return arrows;
  }

  // Whether the Plot under way is worth handing out to the field workers.
  plotWorthSharing() {
    return this.m._qv_plot_worth_sharing() !== 0;
  }

  // How many points a field worker works out side by side.
  pointsSideBySide() {
    return this.m._qv_points_side_by_side();
  }

  arriveArrow(i, arrow) {
    if (arrow) this.m.HEAP32.set(arrow, this.m._qv_arrow_record() >> 2);
    this.m._qv_arrive_arrow(i, arrow ? 1 : 0);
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

  arrowsDrawn() {
    return this.m._qv_arrows_drawn();
  }

  // A probe's record: { error, readouts: {x, y, Ex, Ey, E}, notes: {Ex, Ey, E},
  // reading: {distance, exactE, length, density}, spoken }, all texts the
  // program made; without readouts (null) where it failed.
  probe(X, Y) {
    return JSON.parse(this.text(this.m._qv_probe(X, Y)));
  }

  // The same at a point typed in metres, with typed: {X, Y, note}, the pixel it
  // landed on; or only the error where a text is not a number.
  probeTyped(x, y) {
    return JSON.parse(this.text(this.withTexts([x, y], (a, na, b, nb) => this.m._qv_probe_typed(a, na, b, nb))));
  }

  // What the drawing area shows, as sentences.
  pictureDescription() {
    return this.text(this.m._qv_picture_description());
  }

  // The caption of a figure of the drawing area: the wire and the arrows' scale.
  caption() {
    return this.text(this.m._qv_caption());
  }

  // The point a press at (X, Y) of Shape1 probes: "x 2.500 m, y -1.000 m".
  pointDescription(X, Y) {
    return this.text(this.m._qv_point_description(X, Y));
  }
}
