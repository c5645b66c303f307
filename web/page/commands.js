// The user's commands as the program takes them, and the core worker's
// answers put into the state, from which the views show them. One command
// at a time: a command starts only when the page is idle, and the page is
// busy until its answer.
import { Message } from './protocol.js';
import { $ } from './dom.js';
import { hasEnded, isIdle, plotUnderWay, state, update } from './state.js';
import { send, startWorkers, stopWorkers } from './workers.js';
import { lessonAnswers, lessonFailed, withChartsAsked } from './lesson_requests.js';
import { blankPicture, showPicture } from './picture_view.js';
import { cursorAt, placeCursor, placeCursorHome } from './drawing_area_view.js';
import { announce, saying } from './speech_view.js';
import { probeReading } from './readings.js';
import { closeMenu } from './menu_view.js';
import { reportError } from './error_box.js';
import { fitToViewport, leaveFullScreen } from './viewport.js';
import { presetFromAddress } from './link_preset.js';
import { joinSentences, say } from './words.js';

function commandStarted(command, changes = {}) {
  update({ phase: 'busy', command, ...changes });
}

// The command's answer (`changes`) shown; an error reported, else a right
// button released during the command opens the menu now.
function commandEnded(error, changes) {
  if (hasEnded()) return;
  const menuAt = error === null ? state.menuAfterCommand : null;
  update({
    phase: 'idle', command: null, menuAfterCommand: null, ...changes,
    ...(menuAt && { menu: Object.freeze({ ...menuAt, byKeyboard: false }) }),
  });
  if (error !== null) reportError(error);
}

function sendPlot(length, density) {
  send({ kind: Message.PLOT, length, density });
}

export function plotCommand() {
  if (!isIdle()) return;
  commandStarted('plot');
  sendPlot($('Edit1').value, $('Edit2').value);
}

// The Plot under way ends where it stands; the core answers as for any
// Plot, and the picture keeps the arrows drawn so far.
export function stopPlotCommand() {
  if (plotUnderWay()) send({ kind: Message.STOP_PLOT });
}

// The input boxes' texts: a probe says so where they hold a wire not
// plotted yet, since it uses the wire of the last Plot.
const boxTexts = () => ({ length: $('Edit1').value, density: $('Edit2').value });

export function probeCommand(X, Y) {
  if (!isIdle()) return;
  commandStarted('probe');
  placeCursor(X, Y, false);
  send({ kind: Message.PROBE, X, Y, ...boxTexts() });
}

// Metres typed beside the table, read by the program as it reads the wire's
// texts; it answers with the pixel it probed.
export function typedProbeCommand(x, y) {
  if (!isIdle()) return;
  commandStarted('probe', { probeNote: '' });
  send({ kind: Message.PROBE_TYPED, x, y, ...boxTexts() });
}

// R: the program's last reading said again.
export function repeatReadingCommand() {
  announce(state.lastReading);
}

// The program ends: its workers stopped, the window gone, `heading` in its
// place.
function endProgram(heading) {
  stopWorkers();
  closeMenu();
  leaveFullScreen();
  update({ phase: 'ended', command: null, endedHeading: heading });
}

export function exitCommand() {
  endProgram(say('ended.exit'));
}

// ---- the answers ----

// Once a Plot has ended (to its end, stopped, or with an error) its
// picture is described and said once in the polite live region, with the
// notes the picture alone does not give; the pictures on the way say
// nothing. Then the charts at the program's own point.
function plotted({ error, description, notes, caption, wireCaption, fileStem, wire }) {
  commandEnded(error, {
    description, plotNotes: notes, accuracy: '', announcement: saying(joinSentences(description, notes)),
    caption, wireCaption, fileStem, wire, lines: null, linesFailed: false,
    lesson: withChartsAsked(state.lesson, wire, null),
  });
}

// A probe's answer, from a press, a key or typed metres: the readouts and
// the potential, a row of the table, the sentence a screen reader says, the
// program's last reading; for typed metres the pixel used and, when its
// point differs from the typed one, which point. Then the charts at that
// point. A failed probe leaves the readouts as they were, without their
// notes; on the wire the program says why it found no field, before its box.
function probed({ error, readouts, notes, reading, point, potential, accuracy, spoken, lastReading, typed, described }) {
  const changes = { lastReading };
  if (typed) Object.assign(changes, { cursor: cursorAt(typed.X, typed.Y), probeNote: typed.note });
  if (described) changes.cursorPlace = Object.freeze(described);
  if (readouts) {
    Object.assign(changes, {
      readouts, readoutNotes: notes, potential: potential.shown, accuracy,
      readings: Object.freeze([...state.readings, probeReading({ readouts, reading, point })]),
    });
  } else {
    changes.readoutNotes = null;
  }
  if (spoken) changes.announcement = saying(spoken);
  if (point) changes.lesson = withChartsAsked(state.lesson, state.wire, point);
  commandEnded(error, changes);
}

function pointDescribed({ X, Y, text }) {
  update({ cursorPlace: Object.freeze({ X, Y, text }) });
}

function broken({ reason }) {
  endProgram(say('ended.broken', { reason: reason || say('ended.worker-failed') }));
}

const coreAnswers = {
  [Message.PICTURE]: showPicture,
  [Message.PLOTTED]: plotted,
  [Message.PROBED]: probed,
  [Message.POINT_DESCRIBED]: pointDescribed,
  [Message.BROKEN]: broken,
};

// The controls that only give a command.
export function initCommands() {
  $('Button1').addEventListener('click', plotCommand);
  $('Button2').addEventListener('click', exitCommand);
}

// The window, then the first Plot with the boxes' texts, or the link's.
export function startProgram() {
  update({ phase: 'starting', command: 'plot' });
  const [length, density] = presetFromAddress();
  fitToViewport();
  blankPicture();
  $('Edit1').focus();
  startWorkers({ ...coreAnswers, ...lessonAnswers }, lessonFailed);
  sendPlot(length, density);
  placeCursorHome();
}
