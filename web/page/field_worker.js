// A field worker: works out the arrows of the grid points the core worker
// sends, their fields side by side in one pass over the wire, and sends them
// back (up to the first point where the walk faults: no later one is of
// use). It keeps no state between batches; which points are worth sending
// is the core worker's to know.
import { loadCore } from './core.js';
import { Message } from './protocol.js';

let core = null;

async function start({ port, wasmBinaries }) {
  core = await loadCore(wasmBinaries);
  port.onmessage = ({ data }) => {
    if (data.kind !== Message.SHAPE) return;
    const { arrows, faults } = core.shapeArrows(data.queries);
    port.postMessage({ kind: Message.SHAPED, plot: data.plot, first: data.first, arrows, faults }, [arrows.buffer]);
  };
}

onmessage = ({ data }) => {
  if (data.kind === Message.START) start(data);
};
