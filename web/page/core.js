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

// Fields of one arrow record, in the module's order: three floats, then
// ten 32-bit integers.
const ARROW_FLOATS = 3;
const ARROW_INTS = 10;
export const ARROW_LENGTH = ARROW_FLOATS + ARROW_INTS;

// The form of the module this browser runs, from the site's files or, in
// the self-contained page, from `wasmBinaries` ({ simd, scalar }: bytes).
export async function loadCore(wasmBinaries = null) {
  const simd = browserRunsSimd();
  const options = wasmBinaries
    ? { wasmBinary: simd ? wasmBinaries.simd : wasmBinaries.scalar }
    : { locateFile: (name, prefix) => prefix + (simd || name !== SIMD_MODULE ? name : SCALAR_MODULE) };
  const m = await createQuelvaneCore(options);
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

  samplesPerPoint() {
    return this.m._qv_samples_per_point();
  }

  // Grid point i of the Plot under way: length, density, x, y.
  gridQuery(i) {
    this.m._qv_grid_query(i);
    const q = this.m._qv_query_record() >> 2;
    return Array.from(this.m.HEAPF32.subarray(q, q + 4));
  }

  // The arrows of grid points (four numbers each: length, density, x, y),
  // as plain arrays, their fields worked out side by side: every point's up
  // to the first where the walk faults, null for that one, nothing after it.
  shapeArrows(queries) {
    const count = queries.length / 4;
    const room = this.m._qv_query_batch(count) >> 2; // first: the memory may grow, and its views with it
    this.m.HEAPF32.set(queries, room);
    const shaped = this.m._qv_shape_arrows();
    const records = this.m._qv_arrow_batch() >> 2;
    const arrows = [];
    for (let k = 0; k < shaped; ++k) {
      const r = records + k * ARROW_LENGTH;
      arrows.push([
        ...this.m.HEAPF32.subarray(r, r + ARROW_FLOATS),
        ...this.m.HEAP32.subarray(r + ARROW_FLOATS, r + ARROW_LENGTH),
      ]);
    }
    if (shaped < count) arrows.push(null);
    return arrows;
  }

  // Whether the Plot under way is worth handing out to the field workers.
  plotWorthSharing() {
    return this.m._qv_plot_worth_sharing() !== 0;
  }

  // How many points the field kernels work out side by side.
  pointsSideBySide() {
    return this.m._qv_points_side_by_side();
  }

  arriveArrow(i, arrow) {
    if (arrow) {
      const r = this.m._qv_arrow_record() >> 2;
      this.m.HEAPF32.set(arrow.slice(0, ARROW_FLOATS), r);
      this.m.HEAP32.set(arrow.slice(ARROW_FLOATS), r + ARROW_FLOATS);
    }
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
