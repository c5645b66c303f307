// The page's workers, their lives: the core worker, which owns the program,
// the field workers it hands grid points to over ports the page sets up,
// and the lesson worker, which works out the charts and lines around the
// wire. Here they are started, replaced when they fail, and stopped; the
// page sends the core worker commands (send) and the lesson worker requests
// (postToLesson, lesson_requests.js decides which and when), and each answer
// goes to the handler of its kind.
//
// A worker whose module fails to load is the page's failure: the program
// cannot run (a BROKEN answer). One that fails after its module has loaded
// is replaced, and only what it was doing is lost.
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
let lessonWorkersStarted = 0;
// answers: each kind of answer (Message) to what the page does with it;
// lessonFailed(): the lesson worker failed, its requests unanswered.
let handlers = null;

const handAnswer = (data) => handlers?.answers[data.kind]?.(data);
const cannotRun = (event) => handAnswer({ kind: Message.BROKEN, reason: event.message });

function fieldWorkerCount() {
  const cores = navigator.hardwareConcurrency || 2;
  return Math.max(1, Math.min(cores, 8));
}

// The browser tests' hooks, set before start: every batch of the field
// workers held back that many milliseconds (field_worker.js), the browser
// tests' slow machine; the lesson worker's answers held back (its charts
// take as long as a long wire's); how long a field worker may leave a batch
// unanswered before the Plot gives it up (core_worker.js); and a failure of
// the first lesson worker (lesson_worker.js).
const fieldWorkDelayMs = () => Number(globalThis.QUELVANE_FIELD_WORK_DELAY_MS) || 0;
const lessonWorkDelayMs = () => Number(globalThis.QUELVANE_LESSON_WORK_DELAY_MS) || 0;
const fieldSilenceMs = () => Number(globalThis.QUELVANE_FIELD_SILENCE_MS) || 0;
const lessonFault = () => globalThis.QUELVANE_LESSON_FAULT ?? null;

// A field worker, its port to the core worker returned. One that fails
// after its module has loaded, or goes away, is replaced (`failed`) and only
// the Plot under way is lost.
function startFieldWorker(index, failed) {
  const worker = makeWorker('field_worker.js');
  const channel = new MessageChannel();
  let ready = false;
  worker.onmessage = ({ data }) => {
    if (data.kind === Message.READY) ready = true;
  };
  worker.onerror = (event) => {
    if (!ready) cannotRun(event);
    else {
      event.preventDefault();
      failed(index);
    }
  };
  worker.postMessage({ kind: Message.START_FIELD, port: channel.port2, wasmBinaries, workDelayMs: fieldWorkDelayMs() },
    [channel.port2]);
  fieldWorkers[index] = worker;
  return channel.port1;
}

// A field worker that threw (`failed`) or went away: a new one in its
// place, whose port the core worker takes at once.
function replaceFieldWorker(index, failed) {
  if (!coreWorker) return;
  fieldWorkers[index]?.terminate();
  const port = startFieldWorker(index, (i) => replaceFieldWorker(i, true));
  coreWorker.postMessage({ kind: Message.FIELD_PORT, index, port, failed }, [port]);
}

// The lesson worker: one at a time. The answers of one that has been ended
// are no longer asked for; one that fails after its module has loaded is
// ended, and the page told (lessonFailed).
function startLessonWorker() {
  const worker = makeWorker('lesson_worker.js');
  let ready = false;
  lessonWorker = worker;
  worker.onmessage = ({ data }) => {
    if (worker !== lessonWorker) return;
    if (data.kind === Message.READY) ready = true;
    else handAnswer(data);
  };
  worker.onerror = (event) => {
    if (worker !== lessonWorker) return;
    if (!ready) {
      cannotRun(event);
      return;
    }
    event.preventDefault();
    endLessonWorker();
    handlers.lessonFailed();
  };
  const fault = lessonWorkersStarted++ === 0 ? lessonFault() : null;
  worker.postMessage({ kind: Message.START_LESSON, wasmBinaries, workDelayMs: lessonWorkDelayMs(), fault });
}

// A request to the lesson worker, started first where there is none (none
// once the workers have stopped).
export function postToLesson(message) {
  if (!handlers) return;
  if (!lessonWorker) startLessonWorker();
  lessonWorker.postMessage(message);
}

// The lesson worker's work ended where it stands (a command has started, or
// a request failed in it); the next request starts a new one.
export function endLessonWorker() {
  lessonWorker?.terminate();
  lessonWorker = null;
}

// Starts the workers: the lesson worker at once too, for the start-up
// Plot's charts. `answers` maps each kind of answer (Message) to what the
// page does with it; `lessonFailed()` is called when the lesson worker
// fails after its module has loaded.
export function startWorkers(answers, lessonFailed) {
  handlers = { answers, lessonFailed };
  const ports = [];
  for (let i = 0; i < fieldWorkerCount(); ++i) ports.push(startFieldWorker(i, (index) => replaceFieldWorker(index, true)));
  startLessonWorker();
  coreWorker = makeWorker('core_worker.js');
  coreWorker.onmessage = ({ data }) => {
    if (data.kind === Message.FIELD_LOST) replaceFieldWorker(data.index, false);
    else handAnswer(data);
  };
  coreWorker.onerror = cannotRun;
  coreWorker.postMessage({
    kind: Message.START_CORE, separator: decimalSeparator(), fieldPorts: ports, wasmBinaries, silenceMs: fieldSilenceMs(),
  }, ports);
  window.addEventListener('languagechange', () => send({ kind: Message.SET_SEPARATOR, separator: decimalSeparator() }));
}

export function stopWorkers() {
  for (const worker of [coreWorker, lessonWorker, ...fieldWorkers]) worker?.terminate();
  coreWorker = null;
  lessonWorker = null;
  fieldWorkers = [];
  handlers = null;
}

// To the core worker, while it runs; `transfer` as postMessage takes it.
export function send(message, transfer = []) {
  coreWorker?.postMessage(message, transfer);
}
