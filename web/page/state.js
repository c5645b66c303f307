// The page's state: one object that every part of the page reads, replaced
// only here (update), which then has each part show what changed. What the
// workers answer goes into it, and the views draw from it; the body's
// data-state, data-slow and data-fullscreen are a rendering of it
// (body_view.js) for the styles and the tests, and nothing reads them back.
// Only the picture's pixels go straight from the core worker's message to
// the canvas (picture_view.js): a megabyte a frame is no member of a frozen
// object.
import { PROBE_CURSOR } from './window_layout.js';
import { say } from './words.js';

// ---- the program and its commands ----
// phase: 'starting' (the workers loading, the first Plot under way),
//   'busy' (a command under way), 'idle', or 'ended' (after Exit, or when
//   the program could not run).
// command: the command under way, 'plot' or 'probe': while busy, and while
//   starting from the first Plot on; null otherwise.
// slow: the command under way has run long enough to show the busy pointer.
// endedHeading: what the page says in the window's place once ended.
//
// ---- the window ----
// fullScreen: the window alone on the screen.
// menu: the window's menu where open, { x, y, byKeyboard } (x, y in the
//   viewport; byKeyboard: its first item takes the focus), else null.
// menuAfterCommand: where a right button was released while a command ran,
//   { x, y } in the viewport: the menu opens there once it has ended.
// cursor: the keyboard's probe cursor, a pixel { X, Y } of the drawing area.
// cursorPlace: the program's words for a pixel the cursor was at,
//   { X, Y, text }, or null before the first.
// description: what the picture shows, in the program's words.
// plotNotes: what the picture alone does not say after the last Plot, ''
//   or sentences.
// readouts: the readouts' texts by quantity after the last good probe, or
//   null before one (the window's own texts show); readoutNotes: the
//   exact-field note beside each field readout, or null (after a failed
//   probe too); potential: the exact potential at the point as shown beside
//   the window, or null before a probe found one; accuracy: where E lies
//   far from the exact value, the program's sentence saying so, else ''.
// probeNote: for a point typed in metres, where the probe landed when that
//   reads otherwise, else ''.
// announcement: what the polite live region says now, { sentence } (a new
//   object each time, the same sentence said again too), or null.
// lastReading: the program's last reading, as the key that says it again
//   says it.
//
// ---- the figures ----
// caption: what the picture shows, in the words of a figure's caption;
//   wireCaption its first sentence, the wire alone, for the charts' figures
//   ('' before a Plot).
// fileStem: that wire in a file's name ("6m-3"), '' before a Plot or after
//   a blank one.
//
// ---- the readings ----
// readings: the table's rows, each { cells: its texts, point: the probed
//   point { x, y } in metres, or null where an old row's cells do not read
//   as one }.
// removedReading: the row last removed, { index, row }, until it is put
//   back or the table cleared: one undo.
// storageNote: what the page says of the browser's storage, '' or a
//   sentence.
// toolStatus: the tools' status line, { text, undo } (a new object each
//   time; undo: the Undo button after it), or null.
//
// ---- the lesson around the wire ----
// wire: the last Plot's wire as numbers { length, chargeDensity } (m, C/m),
//   which the charts and lines are asked for; null before one.
// lesson: the lesson worker's requests (lesson_requests.js): { asked: the
//   newest request for charts' number, waiting: the request for charts that
//   waits to be sent (only the newest), working: the one the worker has, or
//   null, linesFor: the wire whose lines the worker has been asked for, or
//   null }. They are held while a command runs (lessonHeld).
// lines: that wire's field lines and equipotentials (the core's record), or
//   null until they have been asked for and have come.
// linesFailed: the last request for that wire's lines failed.
// showLines: the lines drawn over the picture (and into its figures); the
//   user's choice, kept in the browser's storage (lines_view.js).
// charts: the charts' record on show (the core's), or null before the first.
// chartsFailed: the newest charts asked for could not be worked out.
// numbersShown: each chart's table shown, by the chart's kind.
export let state = Object.freeze({
  phase: 'starting',
  command: null,
  slow: false,
  endedHeading: '',
  fullScreen: false,
  menu: null,
  menuAfterCommand: null,
  cursor: Object.freeze({ X: PROBE_CURSOR.home, Y: PROBE_CURSOR.home }),
  cursorPlace: null,
  description: say('picture.none'),
  plotNotes: '',
  readouts: null,
  readoutNotes: null,
  potential: null,
  accuracy: '',
  probeNote: '',
  announcement: null,
  lastReading: say('reading.none-yet'),
  caption: say('caption.no-wire'),
  wireCaption: '',
  fileStem: '',
  readings: Object.freeze([]),
  removedReading: null,
  storageNote: '',
  toolStatus: null,
  wire: null,
  lesson: Object.freeze({ asked: 0, waiting: null, working: null, linesFor: null }),
  lines: null,
  linesFailed: false,
  showLines: false,
  charts: null,
  chartsFailed: false,
  numbersShown: Object.freeze({}),
});

export const isIdle = () => state.phase === 'idle';
export const hasEnded = () => state.phase === 'ended';
export const plotUnderWay = () => state.command === 'plot';
// No lesson work while a command runs: it would take cores from the command.
export const lessonHeld = (s) => s.command !== null;
// Newer charts have been asked for and have not come yet.
export const chartsAwaited = (s) => s.lesson.waiting !== null || s.lesson.working !== null;

// The parts that show the state: each is called after every change with
// the state now and the one before, and shows what differs.
const views = [];
export function watch(view) {
  views.push(view);
}

// A command that has run this long shows the busy pointer; quicker ones
// would only make it flicker.
const SLOW_COMMAND_MS = 100;
let slowTimer = 0;
// The state the views were last told of while they are being told: a view
// that changes the state (a request sent, say) has every view told of that
// change after this round, each change once and in order.
let told = null;

export function update(changes) {
  const before = state;
  const next = { ...before, ...changes };
  if (next.command !== before.command) {
    clearTimeout(slowTimer);
    next.slow = false;
    if (next.command !== null) slowTimer = setTimeout(() => update({ slow: true }), SLOW_COMMAND_MS);
  }
  state = Object.freeze(next);
  if (told !== null) return;
  told = before;
  try {
    while (told !== state) {
      const now = state;
      for (const view of views) view(now, told);
      told = now;
    }
  } finally {
    told = null;
  }
}
