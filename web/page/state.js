// The page's state: one object that every part of the page reads, replaced
// only here (update), which then has each part show what changed. The
// body's data-state, data-slow and data-fullscreen are a rendering of it
// (state_view.js) for the styles and the tests; nothing reads them back.
import { PROBE_CURSOR } from './window_layout.js';
import { say } from './words.js';

// phase: 'starting' (the workers loading, the first Plot under way),
//   'busy' (a command under way), 'idle', or 'ended' (after Exit, or when
//   the program could not run).
// command: the command under way, 'plot' or 'probe': while busy, and while
//   starting from the first Plot on; null otherwise.
// slow: the command under way has run long enough to show the busy pointer.
// fullScreen: the window alone on the screen.
// menuAfterCommand: where a right button was released while a command ran,
//   { x, y } in the viewport: the menu opens there once it has ended.
// cursor: the keyboard's probe cursor, a pixel { X, Y } of the drawing area.
// caption: what the picture shows, in the words of a figure's caption;
//   wireCaption its first sentence, the wire alone, for the charts' figures
//   ('' before a Plot).
// fileStem: that wire in a file's name ("6m-3"), '' before a Plot or after
//   a blank one.
// wire: the last Plot's wire as numbers { length, chargeDensity } (m, C/m),
//   which the charts are asked for; null before one.
// lines: that wire's field lines and equipotentials (the core's record), or
//   null until they have been asked for and have come.
// showLines: the lines drawn over the picture (and into its figures); the
//   user's choice, kept in the browser's storage (lines_view.js).
// charts: the charts' record on show (the core's), or null before the first.
// chartsAwaited: newer charts have been asked for and not come yet.
// chartsError: why the last charts asked for could not be worked out, or null.
export let state = Object.freeze({
  phase: 'starting',
  command: null,
  slow: false,
  fullScreen: false,
  menuAfterCommand: null,
  cursor: Object.freeze({ X: PROBE_CURSOR.home, Y: PROBE_CURSOR.home }),
  caption: say('caption.no-wire'),
  wireCaption: '',
  fileStem: '',
  wire: null,
  lines: null,
  showLines: false,
  charts: null,
  chartsAwaited: false,
  chartsError: null,
});

export const isIdle = () => state.phase === 'idle';
export const hasEnded = () => state.phase === 'ended';
export const plotUnderWay = () => state.command === 'plot';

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

export function update(changes) {
  const before = state;
  const next = { ...before, ...changes };
  if (next.command !== before.command) {
    clearTimeout(slowTimer);
    next.slow = false;
    if (next.command !== null) slowTimer = setTimeout(() => update({ slow: true }), SLOW_COMMAND_MS);
  }
  state = Object.freeze(next);
  for (const view of views) view(state, before);
}
