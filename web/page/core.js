// The program core's WebAssembly module behind a small JavaScript face:
// texts go in and come out as UTF-8 byte ranges with their lengths (a NUL
// typed into a box is kept), records are read from the module's memory.
import createQuelvaneCore from './quelvane_core.js';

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
// Numbers a query travels as between the workers.
export const QUERY_LENGTH = QUERY_FIELDS.length;

// Size in bytes, then each field's offset: as the module reports them.
function expectLayout(m, name, fields, pointer, length) {
  const reported = Array.from(m.HEAP32.subarray(pointer >> 2, (pointer >> 2) + length));
  const expected = [4 * fields.length, ...fields.map((_, k) => 4 * k)];
  if (reported.join() !== expected.join()) {
    throw new Error(`The module lays out the ${name} record as [${reported}], this page as [${expected}]`);
  }
}

export async function loadCore(moduleOptions = {}) {
  const m = await createQuelvaneCore(moduleOptions);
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

  // A copy of the client area's picture, RGBA.
  picture(width, height) {
    const p = this.m._qv_picture();
    return this.m.HEAPU8.slice(p, p + width * height * 4).buffer;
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

  // The arrow of a grid point as its record's words, or null where the walk
  // faults there.
  shapeArrow(query) {
    this.m.HEAPF32.set(query, this.m._qv_query_record() >> 2);
    if (!this.m._qv_shape_arrow()) return null;
    const r = this.m._qv_arrow_record() >> 2;
    return Array.from(this.m.HEAP32.subarray(r, r + ARROW_FIELDS.length));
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

  // A probe's record: { error, readouts: {x, y, ex, ey, e}, notes: {ex, ey, e},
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
