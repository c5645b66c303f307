// The page's workers: the core worker, which owns the program, the field
// workers it hands grid points to over ports the page sets up, and the
// lesson worker, which works out the charts around the wire. The page sends
// the core worker commands and the lesson worker requests, and hands each
// answer to the handler of its kind.
import { Message } from './protocol.js';
import { decimalSeparator } from './decimal_separator.js';

// How the page makes its workers; a self-contained copy of the page swaps in
// its own (setWorkerFactory) before start, with the two forms of the
// WebAssembly module it carries ({ simd, scalar }).
let makeWorker = (name) => new Worker(new URL(name, import.meta.url), { type: 'module' });
let wasmBinaries = null;
export function setWorkerFactory(factory, binaries) {
  makeWorker = factory;
  wasmBinaries = binaries;
}

let coreWorker = null;
let fieldWorkers = [];
let lessonWorker = null;

// The lesson worker has one request for charts at a time. Of those asked
// for while it works only the newest waits, sent once it answers; an answer
// to a request that a newer one has replaced is dropped. And it works only
// while no command is under way (holdLesson): charts still being worked out
// when a command starts would only be replaced by the charts the command
// asks for at its end, while they took cores from the command. So that work
// ends there, the worker replaced, and its request waits for the command's
// end, sent then unless a newer one has replaced it.
let lessonAsked = 0;     // the newest request's number
let lessonWorking = null; // the request being worked out, or null
let lessonWaiting = null;
let lessonHeld = false;
let linesAsked = [];     // requests for lines not answered yet, oldest first
let startLessonWorker = () => {};

function sendLessonWaiting() {
  if (lessonWorking || lessonHeld || lessonWaiting === null) return;
  if (!lessonWorker) startLessonWorker();
  if (!lessonWorker) return; // the workers have stopped
  lessonWorking = lessonWaiting;
  lessonWaiting = null;
  lessonWorker.postMessage(lessonWorking);
}

// Asks the lesson worker for the charts (Message.EXPLORE's members but the
// kind and the request's number); its answer goes to the EXPLORED handler
// unless a newer request has replaced it by then.
export function askLesson(request) {
  lessonWaiting = { ...request, kind: Message.EXPLORE, request: ++lessonAsked };
  sendLessonWaiting();
}

// Asks the lesson worker for a wire's field lines and equipotentials
// ({ length, chargeDensity, separator }); the answer, LINES_DRAWN, names the
// wire it is for.
export function askLines(request) {
  const message = { ...request, kind: Message.LINES };
  linesAsked.push(message);
  lessonWorker?.postMessage(message);
}

// A command has started (held) or ended: see above. Charts asked for as it
// ends go out at once; the request held back goes out a moment later, when
// no newer one has come.
export function holdLesson(held) {
  lessonHeld = held;
  if (!held) {
    setTimeout(sendLessonWaiting, 0);
    return;
  }
  if (!lessonWorking) return;
  lessonWaiting ??= lessonWorking;
  lessonWorking = null;
  lessonWorker.terminate();
  lessonWorker = null;
}

function fieldWorkerCount() {
  const cores = navigator.hardwareConcurrency || 2;
  return Math.max(1, Math.min(cores, 8));
}

// Set before start, it holds every batch of the field workers back that many
// milliseconds (field_worker.js): the browser tests' slow machine. And the
// lesson worker's answers (lesson_worker.js): the tests' long wire.
const fieldWorkDelayMs = () => Number(globalThis.QUELVANE_FIELD_WORK_DELAY_MS) || 0;
const lessonWorkDelayMs = () => Number(globalThis.QUELVANE_LESSON_WORK_DELAY_MS) || 0;

// How long a field worker may leave a batch unanswered before the Plot gives
// it up (core_worker.js); the browser tests shorten it.
const fieldSilenceMs = () => Number(globalThis.QUELVANE_FIELD_SILENCE_MS) || 0;

// A field worker, its port to the core worker returned. One that fails
// before its module has loaded is the page's failure (`broken`); one that
// fails later, or goes away, is replaced (`failed`) and only the Plot under
// way is lost.
function startFieldWorker(index, broken, failed) {
  const worker = makeWorker('field_worker.js');
  const channel = new MessageChannel();
  let ready = false;
  worker.onmessage = ({ data }) => {
    if (data.kind === Message.FIELD_READY) ready = true;
  };
  worker.onerror = (event) => {
    if (!ready) broken(event);
    else {
      event.preventDefault();
      failed(index);
    }
  };
  worker.postMessage({ kind: Message.START, port: channel.port2, wasmBinaries, workDelayMs: fieldWorkDelayMs() },
    [channel.port2]);
  fieldWorkers[index] = worker;
  return channel.port1;
}

// Starts the workers; `handlers` maps each kind of answer (Message) to what
// the page does with it. A worker that fails to start is a BROKEN answer.
export function startWorkers(handlers) {
  const answer = (data) => handlers[data.kind]?.(data);
  const broken = (event) => answer({ kind: Message.BROKEN, reason: event.message });
  // A field worker that threw or went away: a new one in its place, whose
  // port the core worker takes at once.
  const replace = (index, failed) => {
    if (!coreWorker) return;
    fieldWorkers[index]?.terminate();
    const port = startFieldWorker(index, broken, (i) => replace(i, true));
    coreWorker.postMessage({ kind: Message.FIELD_PORT, index, port, failed }, [port]);
  };
  const ports = [];
  for (let i = 0; i < fieldWorkerCount(); ++i) ports.push(startFieldWorker(i, broken, (index) => replace(index, true)));
  // Loaded at once, for the start-up Plot's charts; and again once a command
  // has ended the work of one, when the charts held back go out (with the
  // lines asked for meanwhile).
  startLessonWorker = () => {
    const worker = makeWorker('lesson_worker.js');
    lessonWorker = worker;
    worker.postMessage({ kind: Message.START, wasmBinaries, workDelayMs: lessonWorkDelayMs() });
    worker.onerror = broken;
    worker.onmessage = ({ data }) => {
      if (worker !== lessonWorker) return; // one whose work a command ended
      if (data.kind === Message.EXPLORED) {
        lessonWorking = null;
        sendLessonWaiting();
        if (data.request !== lessonAsked) return;
      } else if (data.kind === Message.LINES_DRAWN) {
        linesAsked.shift();
      }
      answer(data);
    };
    for (const message of linesAsked) worker.postMessage(message);
  };
  startLessonWorker();
  coreWorker = makeWorker('core_worker.js');
  coreWorker.onmessage = ({ data }) => {
    if (data.kind === Message.FIELD_LOST) replace(data.index, false);
    else answer(data);
  };
  coreWorker.onerror = broken;
  coreWorker.postMessage({
    kind: Message.START, separator: decimalSeparator(), fieldPorts: ports, wasmBinaries, silenceMs: fieldSilenceMs(),
  }, ports);
  window.addEventListener('languagechange', () => send({ kind: Message.SET_SEPARATOR, separator: decimalSeparator() }));
}

export function stopWorkers() {
  for (const worker of [coreWorker, lessonWorker, ...fieldWorkers]) worker?.terminate();
  coreWorker = null;
  lessonWorker = null;
  fieldWorkers = [];
  lessonWorking = null;
  lessonWaiting = null;
  lessonHeld = false;
  linesAsked = [];
  startLessonWorker = () => {};
}

// To the core worker, while it runs; `transfer` as postMessage takes it.
export function send(message, transfer = []) {
  coreWorker?.postMessage(message, transfer);
}
