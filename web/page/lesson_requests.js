// The lesson worker's requests: the charts around the wire at the probed
// point, and the last Plot's field lines and equipotentials. Which request
// for charts is the newest, which waits and which the worker has is the
// state's (state.lesson), changed here; starting and ending the worker is
// workers.js's.
//
// The worker has one request for charts at a time. Of those asked for while
// it works only the newest waits, sent once it answers; an answer to a
// request that a newer one has replaced is not drawn. And it works only
// while no command runs (lessonHeld): charts still being worked out when a
// command starts would only be replaced by the charts the command asks for
// at its end, while they took cores from the command. So that work ends
// there, the worker replaced, and its request waits for the command's end,
// sent then unless a newer one has replaced it.
//
// Every request is answered; one that fails (it threw in the worker, or the
// worker itself failed) is said in the program's words beside the charts or
// the lines, the worker is replaced, and the next request goes to the new
// one.
import { Message } from './protocol.js';
import { lessonHeld, state, update, watch } from './state.js';
import { endLessonWorker, postToLesson } from './workers.js';
import { decimalSeparator } from './decimal_separator.js';

// `lesson` (state.lesson) with the charts around `wire` asked for at
// `point` (metres), or at the program's own point (null): the newest
// request, which replaces any that waits. Unchanged without a wire.
export function withChartsAsked(lesson, wire, point) {
  if (!wire) return lesson;
  const asked = lesson.asked + 1;
  const waiting = Object.freeze({
    kind: Message.EXPLORE, request: asked, ...wire,
    x: point?.x ?? 0, y: point?.y ?? 0, pointGiven: point !== null, separator: decimalSeparator(),
  });
  return Object.freeze({ ...lesson, asked, waiting });
}

// `lesson` once its worker has been ended: the request for charts it had
// waits again, unless a newer one waits; the lines are asked of the next.
const afterWorkerEnded = (lesson) =>
  Object.freeze({ ...lesson, waiting: lesson.waiting ?? lesson.working, working: null, linesFor: null });

// The lines are wanted while shown, for the last Plot's wire, until they
// have come or the request for them has failed.
const linesWanted = (s) => s.showLines && s.wire !== null && s.lines === null && !s.linesFailed;

// What the state asks of the lesson worker, sent: nothing while a command
// runs (the charts under way as it starts end there); else the lines
// wanted, then the charts waiting once the worker has none under way.
function sendRequests(now, before) {
  if (now.phase === 'ended') return;
  if (lessonHeld(now)) {
    if (!lessonHeld(before) && state.lesson.working !== null) {
      endLessonWorker();
      update({ lesson: afterWorkerEnded(state.lesson) });
    }
    return;
  }
  let lesson = state.lesson;
  if (linesWanted(state) && lesson.linesFor !== state.wire) {
    postToLesson({ kind: Message.LINES, ...state.wire, separator: decimalSeparator() });
    lesson = { ...lesson, linesFor: state.wire };
  }
  if (lesson.waiting !== null && lesson.working === null) {
    postToLesson(lesson.waiting);
    lesson = { ...lesson, working: lesson.waiting, waiting: null };
  }
  if (lesson !== state.lesson) update({ lesson: Object.freeze(lesson) });
}

// A request that failed in the worker: its module may be left in any state
// by a fault inside it, so the worker goes, and the requests it still had
// (in `lesson`) go to the next. The browser's text of the failure is for its
// console; the page says the program's own words.
function endedAfterFailure(lesson, what, error) {
  console.error(`Quelvane: ${what} failed in the lesson worker: ${error}`);
  endLessonWorker();
  return afterWorkerEnded(lesson);
}

// The charts' answer: shown where it answers the newest request.
function explored({ request, record, error }) {
  const newest = request === state.lesson.asked;
  const lesson = Object.freeze({ ...state.lesson, working: null });
  if (record) update({ lesson, ...(newest && { charts: record, chartsFailed: false }) });
  else update({ lesson: endedAfterFailure(lesson, 'the charts', error), ...(newest && { chartsFailed: true }) });
}

// A wire's lines, kept where it is still the last Plot's.
function linesDrawn({ length, chargeDensity, lines, error }) {
  const { wire } = state;
  const lastPlots = wire !== null && wire.length === length && wire.chargeDensity === chargeDensity;
  if (lines) {
    if (lastPlots) update({ lines });
  } else {
    update({ lesson: endedAfterFailure(state.lesson, 'the lines', error), ...(lastPlots && { linesFailed: true }) });
  }
}

// The answers' handlers, by kind.
export const lessonAnswers = {
  [Message.EXPLORED]: explored,
  [Message.LINES_DRAWN]: linesDrawn,
};

// The worker failed after its module had loaded (it has been ended): the
// requests it had are answered as failed.
export function lessonFailed() {
  const { lesson, wire, lines } = state;
  const chartsLost = lesson.working !== null && lesson.working.request === lesson.asked;
  const linesLost = lesson.linesFor !== null && lesson.linesFor === wire && lines === null;
  update({
    lesson: Object.freeze({ ...lesson, working: null, linesFor: null }),
    ...(chartsLost && { chartsFailed: true }),
    ...(linesLost && { linesFailed: true }),
  });
}

export function initLessonRequests() {
  watch(sendRequests);
}
