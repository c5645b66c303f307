// The program core's WebAssembly module behind a small JavaScript face:
// texts go in and come out as UTF-8 byte ranges with their lengths (a NUL
// typed into a box is kept), records are read from the module's memory.
import createQuelvaneCore from './quelvane_core.js';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The records this face reads and writes in the module's memory, field by
// field in the module's order, four bytes each: a grid point's query (32-bit
// floats) and its arrow (32-bit integers). At start-up they are held against
// the layouts the module reports, so that the two sides cannot drift apart.
const QUERY_FIELDS = ['wireLength', 'chargeDensity', 'x', 'y'];
const ARROW_FIELDS = ['penWidth', 'drawn', 'x1', 'y1', 'x2', 'y2', 'head1X', 'head1Y', 'head2X', 'head2Y'];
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

  // The arrow of a grid point, its record's fields in order, or null where
  // the walk faults there.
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

  arrowsDrawn() {
    return this.m._qv_arrows_drawn();
  }

  // { readouts, notes, error }: the five readout texts and the notes beside
  // the field readouts, or the error text.
  probe(X, Y) {
    const error = this.errorOf(this.m._qv_probe(X, Y));
    if (error !== null) return { readouts: null, notes: null, error };
    const [x, y, ex, ey, e, noteEx, noteEy, noteE, distance, exactE, length, density] =
      Array.from({ length: 12 }, (_, k) => this.text(this.m._qv_probe_text(k)));
    return {
      readouts: { x, y, ex, ey, e },
      notes: { ex: noteEx, ey: noteEy, e: noteE },
      reading: { distance, exactE, length, density },
      error: null,
    };
  }
}
