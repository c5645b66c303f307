// A field worker: works out the arrows of the grid points the core worker
// sends, their fields side by side in one pass over the wire, and sends them
// back (up to the first point where the walk faults: no later one is of
// use). It keeps no state between batches; which points are worth sending
// is the core worker's to know.
import { loadCore } from './core.js';
import { Message } from './protocol.js';

let core = null;

// `workDelayMs` holds each batch back that much longer, the worker busy all
// the while, as on a machine many times slower than this one: the browser
// tests' long Plots (the page passes QUELVANE_FIELD_WORK_DELAY_MS on).
async function start({ port, wasmBinaries, workDelayMs = 0 }) {
  core = await loadCore(wasmBinaries);
  port.onmessage = ({ data }) => {
    if (data.kind !== Message.SHAPE) return;
    const until = performance.now() + workDelayMs;
    while (performance.now() < until);
    const { arrows, images, faults } = core.shapeArrows(data.queries);
    port.postMessage({ kind: Message.SHAPED, plot: data.plot, first: data.first, arrows, images, faults },
      [arrows.buffer, images.buffer]);
  };
  postMessage({ kind: Message.READY });
}

onmessage = ({ data }) => {
  if (data.kind === Message.START_FIELD) start(data);
};
