// The user's commands as the program takes them, and what the page does
// with the core worker's answers. One command at a time: a command starts
// only when the page is idle, and the page is busy until its answer.
import { Message } from './protocol.js';
import { $ } from './dom.js';
import { hasEnded, isIdle, plotUnderWay, state, update } from './state.js';
import { askLesson, holdLesson, send, startWorkers, stopWorkers } from './workers.js';
import { blankPicture, describePicture, showPicture } from './picture.js';
import { cursorDescribed, placeCursor, placeCursorHome } from './drawing_area.js';
import { announce, clearNotes, showAccuracy, showPlotNotes, showPotential, showReadouts } from './readouts.js';
import { addReading } from './readings_tools.js';
import { closeMenu, openMenu } from './menu.js';
import { reportError } from './error_box.js';
import { showEnded } from './ended.js';
import { fitToViewport } from './viewport.js';
import { presetFromAddress } from './link_preset.js';
import { decimalSeparator } from './decimal_separator.js';
import { joinSentences, say } from './words.js';

// No charts are worked out while a command runs (workers.js).
function commandStarted(command) {
  holdLesson(true);
  update({ phase: 'busy', command });
}

// An error is reported; else a right button released during the command
// opens the menu now.
function commandEnded(error) {
  if (hasEnded()) return;
  const menuAt = state.menuAfterCommand;
  update({ phase: 'idle', command: null, menuAfterCommand: null });
  holdLesson(false);
  if (error !== null && error !== undefined) reportError(error);
  else if (menuAt) openMenu(menuAt.x, menuAt.y, false);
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
function typedProbeCommand() {
  if (!isIdle()) return;
  commandStarted('probe');
  $('ProbeNote').textContent = '';
  send({ kind: Message.PROBE_TYPED, x: $('ProbeX').value, y: $('ProbeY').value, ...boxTexts() });
}

export function exitCommand() {
  stopWorkers();
  closeMenu();
  showEnded(say('ended.exit'));
}

// The charts around the last Plot's wire at a probed point (metres), or at
// the program's own point (null). Asked for once the command's answer is
// shown: they come after it, from the lesson worker, and a newer request
// replaces one still under way.
function askCharts(point) {
  const { wire } = state;
  if (!wire) return;
  update({ chartsAwaited: true });
  askLesson({ ...wire, x: point?.x ?? 0, y: point?.y ?? 0, pointGiven: point !== null, separator: decimalSeparator() });
}

// ---- the answers ----

// Once a Plot has ended (to its end, stopped, or with an error) its
// picture is described and said once in the polite live region, with the
// notes the picture alone does not give; the pictures on the way say
// nothing.
function plotted({ error, description, notes, caption, wireCaption, fileStem, wire }) {
  describePicture(description);
  showPlotNotes(notes);
  showAccuracy('');
  announce(joinSentences(description, notes));
  update({ caption, wireCaption, fileStem, wire, lines: null });
  commandEnded(error);
  askCharts(null);
}

// A probe's answer, from a press, a key or typed metres: the readouts and
// the potential, a row of the table, the sentence a screen reader says; for
// typed metres the pixel used and, when its point differs from the typed
// one, which point. Then the charts at that point.
// The program's last reading, for the key that says it again.
let lastReading = say('reading.none-yet');

export function repeatReadingCommand() {
  announce(lastReading);
}

function probed({ error, readouts, notes, reading, point, potential, accuracy, spoken, lastReading: said, typed, described }) {
  lastReading = said;
  if (typed) {
    placeCursor(typed.X, typed.Y, false);
    $('ProbeNote').textContent = typed.note;
  }
  if (described) cursorDescribed(described);
  if (readouts) {
    showReadouts(readouts, notes);
    showPotential(potential);
    showAccuracy(accuracy);
    addReading(readouts, reading);
    announce(spoken);
  } else {
    clearNotes();
    // On the wire the program says why there is no field, before its box.
    if (spoken) announce(spoken);
  }
  commandEnded(error);
  if (point) askCharts(point);
}

// A wire's lines, kept where it is still the last Plot's.
function linesDrawn({ length, chargeDensity, lines }) {
  const { wire } = state;
  if (wire && wire.length === length && wire.chargeDensity === chargeDensity) update({ lines });
}

function explored({ record, error }) {
  update(record ? { charts: record, chartsAwaited: false, chartsError: null } : { chartsAwaited: false, chartsError: error });
}

function broken({ reason }) {
  stopWorkers();
  showEnded(say('ended.broken', { reason: reason || say('ended.worker-failed') }));
}

const answers = {
  [Message.PICTURE]: showPicture,
  [Message.PLOTTED]: plotted,
  [Message.PROBED]: probed,
  [Message.POINT_DESCRIBED]: cursorDescribed,
  [Message.EXPLORED]: explored,
  [Message.LINES_DRAWN]: linesDrawn,
  [Message.BROKEN]: broken,
};

// The controls that only give a command.
export function initCommands() {
  $('Button1').addEventListener('click', plotCommand);
  $('Button2').addEventListener('click', exitCommand);
  $('ProbePoint').addEventListener('submit', (event) => {
    event.preventDefault();
    typedProbeCommand();
  });
}

// The window, then the first Plot with the boxes' texts, or the link's.
export function startProgram() {
  update({ phase: 'starting', command: 'plot' });
  const [length, density] = presetFromAddress();
  fitToViewport();
  blankPicture();
  $('Edit1').focus();
  startWorkers(answers);
  sendPlot(length, density);
  placeCursorHome();
}
