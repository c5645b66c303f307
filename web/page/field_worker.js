// A field worker: works out the arrows of the grid points the core worker
// sends, each from its field in one pass over the wire, and sends them back.
// It keeps no state between batches; which points are worth sending is the
// core worker's to know.
import { loadCore, QUERY_LENGTH } from './core.js';
import { Message } from './protocol.js';

let core = null;

async function start({ port, wasmBinary }) {
  core = await loadCore(wasmBinary ? { wasmBinary } : {});
  port.onmessage = ({ data }) => {
    if (data.kind !== Message.SHAPE) return;
    const arrows = [];
    for (let k = 0; k < data.queries.length; k += QUERY_LENGTH) {
      arrows.push(core.shapeArrow(data.queries.slice(k, k + QUERY_LENGTH)));
    }
    port.postMessage({ kind: Message.SHAPED, plot: data.plot, first: data.first, arrows });
  };
}

onmessage = ({ data }) => {
  if (data.kind === Message.START) start(data);
};
