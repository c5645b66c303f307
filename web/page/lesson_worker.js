// The lesson worker: works out the charts around the wire (up to a few
// hundred milliseconds on long wires) and its field lines and
// equipotentials, in a module of its own, so that the program's commands
// never wait for them and the page stays free. Each request is a pure
// function of the wire and the point: the worker keeps nothing between them.
// The page sends one request for charts at a time.
//
// Every request is answered: a request that throws is answered with its
// error (the page says so in its own words and replaces this worker, whose
// module may be left in any state by a fault inside it).
import { loadCore } from './core.js';
import { Message } from './protocol.js';

let core = null;
const waiting = []; // requests that came while the module was loading
// How long each answer is held back: 0 but in the browser tests, whose
// charts then take as long as a long wire's (the page passes
// QUELVANE_LESSON_WORK_DELAY_MS on).
let delayMs = 0;
// The browser tests' failures (the page passes QUELVANE_LESSON_FAULT on to
// the first lesson worker it starts): 'EXPLORE' or 'LINES', the first
// request of that kind throws; 'worker', the first request of any kind fails
// this worker outside any request's handling. null otherwise.
let fault = null;

function faultNow(kind) {
  if (fault !== kind) return false;
  fault = null;
  return true;
}

// What `work()` gives, as an answer's members: { [name]: it, error: null },
// or where it throws { [name]: null, error: the browser's text }.
function outcome(name, work) {
  try {
    return { [name]: work(), error: null };
  } catch (e) {
    return { [name]: null, error: String(e) };
  }
}

function explore(request) {
  const answer = outcome('record', () => {
    if (faultNow(Message.EXPLORE)) throw new Error('the browser tests\' failure of a request for charts');
    return core.explore(request);
  });
  const send = () => postMessage({ kind: Message.EXPLORED, request: request.request, ...answer });
  if (delayMs > 0) setTimeout(send, delayMs);
  else send();
}

function drawLines({ length, chargeDensity, separator }) {
  const answer = outcome('lines', () => {
    if (faultNow(Message.LINES)) throw new Error('the browser tests\' failure of a request for lines');
    return core.lines({ length, chargeDensity }, separator);
  });
  postMessage({ kind: Message.LINES_DRAWN, length, chargeDensity, ...answer });
}

function answer(request) {
  if (faultNow('worker')) {
    // Thrown in a task of its own, uncaught, as a fault of the module's own
    // would be; the request goes unanswered.
    setTimeout(() => {
      throw new Error('the browser tests\' failure of the lesson worker');
    });
    return;
  }
  if (request.kind === Message.EXPLORE) explore(request);
  else if (request.kind === Message.LINES) drawLines(request);
}

async function start({ wasmBinaries, workDelayMs = 0, fault: failure = null }) {
  delayMs = workDelayMs;
  fault = failure;
  try {
    core = await loadCore(wasmBinaries);
  } catch (e) {
    postMessage({ kind: Message.BROKEN, reason: String(e) });
    return;
  }
  postMessage({ kind: Message.READY });
  for (const request of waiting.splice(0)) answer(request);
}

onmessage = ({ data }) => {
  if (data.kind === Message.START_LESSON) start(data);
  else if (core) answer(data);
  else waiting.push(data);
};
