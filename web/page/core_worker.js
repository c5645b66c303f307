// The core worker: owns the program (field record, picture, decimal
// separator) and runs the commands the page sends, one at a time. A Plot's
// arrows are worked out by the field workers, a batch of grid points at a
// time, handed out in walk order; they arrive in any order and the program
// draws each one when its turn comes, so on long wires the picture fills in
// walk order while the page stays free.
import { loadCore } from './core.js';
import { Message, takenAtOnce } from './protocol.js';
import { CLIENT_WIDTH, CLIENT_HEIGHT } from './window_layout.js';

// Integrand samples worth one message to a field worker: a millisecond or
// so of work, so that messages cost little beside it.
const SAMPLES_PER_BATCH = 300000;
// How often a Plot under way shows its progress.
const PICTURE_INTERVAL_MS = 100;

let core = null;
let fieldPorts = [];
// How long a field worker may leave a batch unanswered before the Plot
// gives it up: a batch is a millisecond or so of work, so only a worker
// that has gone away takes this long.
let silenceMs = 10000;
const queue = [];   // commands waiting for the one running
let running = null; // the Plot under way, or null
// A stop that came while the module was still loading: for the start-up
// Plot, once it is under way.
let stopWhenStarted = false;

// Buffers of pictures the page has drawn and handed back. A new megabyte
// for every picture costs more than the picture itself (the system maps and
// clears fresh memory: several milliseconds a time), so a few circulate.
const spareBuffers = [];

function postPicture() {
  const pixels = spareBuffers.pop() ?? new ArrayBuffer(CLIENT_WIDTH * CLIENT_HEIGHT * 4);
  core.copyPicture(new Uint8Array(pixels));
  postMessage({ kind: Message.PICTURE, pixels }, [pixels]);
}

// The Plot's answer carries its wire, for the lesson worker's charts and
// lines.
function finishPlot(error) {
  if (running) clearInterval(running.watch);
  running = null;
  postPicture();
  postMessage({
    kind: Message.PLOTTED, error, arrows: core.arrowsDrawn(),
    description: core.pictureDescription(), notes: core.plotNotes(), caption: core.caption(),
    wireCaption: core.wireCaption(), fileStem: core.fileStem(), wire: core.wire(),
  });
  runQueued();
}

let plotNumber = 0;

// Whole sets of the points a field worker works out side by side.
function pointsPerBatch(samplesPerPoint) {
  const set = core.pointsSideBySide();
  return set * Math.max(1, Math.round(SAMPLES_PER_BATCH / (samplesPerPoint * set)));
}

function plotShared(samplesPerPoint) {
  const plot = {
    number: ++plotNumber,
    next: 0,
    batch: pointsPerBatch(samplesPerPoint),
    pictureShown: performance.now(),
    out: new Map(), // port -> when its batch was handed out
    watch: setInterval(() => watchFieldWorkers(), Math.min(1000, silenceMs)),
  };
  running = plot;
  if (stopWhenStarted) {
    stopWhenStarted = false;
    stopPlot();
    return;
  }
  for (const port of fieldPorts) handOut(plot, port);
}

function handOut(plot, port) {
  const last = Math.min(core.gridPointsNeeded(), plot.next + plot.batch);
  if (plot.next >= last) return;
  const first = plot.next;
  const queries = core.gridQueries(first, last);
  plot.next = last;
  plot.out.set(port, performance.now());
  port.postMessage({ kind: Message.SHAPE, plot: plot.number, first, queries }, [queries.buffer]);
}

// The Plot can no longer have all its arrows: it ends with the program's
// report, the arrows drawn so far kept, and the next command runs as ever.
function abandonPlot() {
  if (running) finishPlot(core.abandonPlot());
}

// A field worker that has gone away (closed, or ended by the browser) says
// nothing: its batch stays out. The Plot gives it up, and the page puts a
// new worker in its place.
function watchFieldWorkers() {
  const plot = running;
  if (!plot) return;
  const now = performance.now();
  for (const [port, since] of plot.out) {
    if (now - since < silenceMs) continue;
    abandonPlot();
    postMessage({ kind: Message.FIELD_LOST, index: fieldPorts.indexOf(port) });
    return;
  }
}

function listenTo(port) {
  port.onmessage = ({ data }) => {
    if (data.kind === Message.SHAPED) arrowsShaped(port, data);
  };
}

// A new field worker in the place of one that failed or went away.
function replaceFieldPort({ index, port, failed }) {
  const old = fieldPorts[index];
  if (old) {
    old.onmessage = null;
    old.close();
    running?.out.delete(old);
  }
  fieldPorts[index] = port;
  listenTo(port);
  if (failed) abandonPlot();
}

function arrowsShaped(port, { plot: number, first, arrows, images, faults }) {
  const plot = running;
  if (!plot || plot.number !== number) return; // a Plot that has ended
  plot.out.delete(port);
  core.arriveArrows(first, { arrows, images, faults });
  const error = core.drawArrived();
  if (error !== null || !core.plotRunning()) {
    finishPlot(error);
    return;
  }
  handOut(plot, port);
  const now = performance.now();
  if (now - plot.pictureShown >= PICTURE_INTERVAL_MS) {
    plot.pictureShown = now;
    postPicture();
  }
}

function plotCommand({ length, density }) {
  const error = core.beginPlot(length, density);
  if (error !== null) {
    finishPlot(error);
    return;
  }
  // Small Plots are worked out here at once: less than handing them out
  // costs (the desktop's rule for sharing work among its cores); their one
  // picture is the finished one. A shared Plot shows its axes and wire
  // first, then its arrows as they come.
  if (fieldPorts.length === 0 || !core.plotWorthSharing()) {
    finishPlot(core.finishPlotHere());
    return;
  }
  postPicture();
  plotShared(core.samplesPerPoint());
}

// A probe's answer carries the probed point in words too (`described`),
// for the drawing area's cursor: one message each way.
// The cursor's point with where it lies, the drawing area's value.
function described(X, Y) {
  return { X, Y, text: core.cursorPlace(X, Y) };
}

function probeCommand({ X, Y, length, density }) {
  postMessage({ kind: Message.PROBED, ...core.probe(X, Y, length, density), described: described(X, Y) });
}

function probeTypedCommand({ x, y, length, density }) {
  const record = core.probeTyped(x, y, length, density);
  postMessage({ kind: Message.PROBED, ...record, described: record.typed ? described(record.typed.X, record.typed.Y) : null });
}

function describePoint({ X, Y }) {
  postMessage({ kind: Message.POINT_DESCRIBED, ...described(X, Y) });
}

function run(message) {
  switch (message.kind) {
    case Message.SET_SEPARATOR:
      core.setSeparator(message.separator);
      break;
    case Message.PLOT:
      plotCommand(message);
      break;
    case Message.PROBE:
      probeCommand(message);
      break;
    case Message.PROBE_TYPED:
      probeTypedCommand(message);
      break;
    case Message.DESCRIBE_POINT:
      describePoint(message);
      break;
  }
}

// Commands run one after another; a Plot waiting for its arrows holds the
// rest back until it has drawn them.
function runQueued() {
  while (!running && queue.length > 0) run(queue.shift());
}

async function start({ separator, fieldPorts: ports, wasmBinaries, silenceMs: silence }) {
  if (silence > 0) silenceMs = silence;
  try {
    core = await loadCore(wasmBinaries);
    core.start(separator);
  } catch (e) {
    postMessage({ kind: Message.BROKEN, reason: String(e) });
    return;
  }
  fieldPorts = ports;
  for (const port of fieldPorts) listenTo(port);
  runQueued();
  stopWhenStarted = false;
}

// Stops the Plot under way: the field workers' batches still out are
// dropped when they come back (their Plot has ended), and the arrows drawn
// so far stay.
function stopPlot() {
  if (!running) return;
  core.stopPlot();
  finishPlot(null);
}

// The kinds the table has this worker take at once; every other kind waits
// its turn in the queue.
const takenNow = {
  [Message.START_CORE]: start,
  [Message.PICTURE_SHOWN]: ({ pixels }) => spareBuffers.push(pixels),
  [Message.FIELD_PORT]: (data) => {
    if (core) replaceFieldPort(data);
  },
  [Message.STOP_PLOT]: () => {
    if (core) stopPlot();
    else stopWhenStarted = true;
  },
};

onmessage = ({ data }) => {
  if (takenAtOnce(data.kind)) {
    takenNow[data.kind](data);
    return;
  }
  queue.push(data);
  if (core) runQueued();
};
