// The lesson worker: works out the charts around the wire (up to a few
// hundred milliseconds on long wires) and its field lines and
// equipotentials, in a module of its own, so that the program's commands
// never wait for them and the page stays free. Each request is a pure
// function of the wire and the point: the worker keeps nothing between them.
// The page sends one request for charts at a time.
import { loadCore } from './core.js';
import { Message } from './protocol.js';

let core = null;
const waiting = []; // requests that came while the module was loading
// How long each answer is held back: 0 but in the browser tests, whose
// charts then take as long as a long wire's (the page passes
// QUELVANE_LESSON_WORK_DELAY_MS on).
let delayMs = 0;

function explore(request) {
  let answer;
  try {
    answer = { record: core.explore(request), error: null };
  } catch (e) {
    answer = { record: null, error: String(e) };
  }
  const send = () => postMessage({ kind: Message.EXPLORED, request: request.request, ...answer });
  if (delayMs > 0) setTimeout(send, delayMs);
  else send();
}

async function start({ wasmBinaries, workDelayMs = 0 }) {
  delayMs = workDelayMs;
  try {
    core = await loadCore(wasmBinaries);
  } catch (e) {
    postMessage({ kind: Message.BROKEN, reason: String(e) });
    return;
  }
  for (const request of waiting.splice(0)) answer(request);
}

function drawLines({ length, chargeDensity, separator }) {
  postMessage({ kind: Message.LINES_DRAWN, length, chargeDensity, lines: core.lines({ length, chargeDensity }, separator) });
}

function answer(request) {
  if (request.kind === Message.EXPLORE) explore(request);
  else if (request.kind === Message.LINES) drawLines(request);
}

onmessage = ({ data }) => {
  if (data.kind === Message.START) start(data);
  else if (core) answer(data);
  else waiting.push(data);
};
