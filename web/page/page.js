// The page: the window's controls, the canvas that shows the program's
// picture, and the user's actions turned into commands for the core worker.
// The page computes nothing itself; it shows what the workers answer.
import { Message } from './protocol.js';
import { BUTTON_FACE, CLIENT_WIDTH, CLIENT_HEIGHT, SHAPE1 } from './window_layout.js';
import { KeptRows, Readings, download } from './readings.js';
import { drawFigure, figureCanvas } from './figure.js';

const $ = (id) => document.getElementById(id);
const stage = $('Stage');
const frame = $('Frame');
const canvas = $('Form1');
const shape = $('Shape1');
const menu = $('PopupMenu1');
const errorBox = $('ErrorBox');
const context = canvas.getContext('2d', { alpha: false });

// How the page makes its workers; a self-contained copy of the page swaps in
// its own (setWorkerFactory) before start, with the two forms of the
// WebAssembly module it carries ({ simd, scalar }).
let makeWorker = (name) => new Worker(new URL(name, import.meta.url), { type: 'module' });
let wasmBinaries = null;
export function setWorkerFactory(factory, binaries) {
  makeWorker = factory;
  wasmBinaries = binaries;
}

// ---- state: "starting", "busy", "idle", "ended" ----

// A command that has run this long shows the busy pointer; quicker ones
// would only make it flicker.
const SLOW_COMMAND_MS = 100;
let slowTimer = 0;
// The command under way while starting or busy: 'plot' or 'probe'.
let runningCommand = null;

function setState(state, command = null) {
  document.body.dataset.state = state;
  runningCommand = command;
  clearTimeout(slowTimer);
  if (state === 'busy' || state === 'starting') {
    slowTimer = setTimeout(() => (document.body.dataset.slow = ''), SLOW_COMMAND_MS);
  } else {
    delete document.body.dataset.slow;
  }
  showWaysToStop();
}
const isIdle = () => document.body.dataset.state === 'idle';
const plotUnderWay = () => runningCommand === 'plot';

// Stop is offered only while a Plot runs, and the menu's Plot only while
// none does; the keyboard on Stop goes on to Plot when it ends.
function showWaysToStop() {
  const stop = $('StopPlot');
  const focused = document.activeElement === stop;
  stop.disabled = !plotUnderWay();
  if (focused && stop.disabled) $('Button1').focus({ preventScroll: true });
  $('Refresh1').setAttribute('aria-disabled', String(runningCommand !== null));
}

// ---- the workers ----

let coreWorker = null;
let fieldWorkers = [];

function fieldWorkerCount() {
  const cores = navigator.hardwareConcurrency || 2;
  return Math.max(1, Math.min(cores, 8));
}

// Set before start, it holds every batch of the field workers back that many
// milliseconds (field_worker.js): the browser tests' slow machine.
const fieldWorkDelayMs = () => Number(globalThis.QUELVANE_FIELD_WORK_DELAY_MS) || 0;

function startWorkers() {
  const ports = [];
  const workDelayMs = fieldWorkDelayMs();
  for (let i = 0; i < fieldWorkerCount(); ++i) {
    const worker = makeWorker('field_worker.js');
    const channel = new MessageChannel();
    worker.postMessage({ kind: Message.START, port: channel.port2, wasmBinaries, workDelayMs }, [channel.port2]);
    worker.onerror = brokenWorker;
    fieldWorkers.push(worker);
    ports.push(channel.port1);
  }
  coreWorker = makeWorker('core_worker.js');
  coreWorker.onmessage = ({ data }) => answer(data);
  coreWorker.onerror = brokenWorker;
  coreWorker.postMessage({ kind: Message.START, separator: decimalSeparator(), fieldPorts: ports, wasmBinaries }, ports);
}

function stopWorkers() {
  for (const worker of [coreWorker, ...fieldWorkers]) worker?.terminate();
  coreWorker = null;
  fieldWorkers = [];
}

function brokenWorker(event) {
  stopWorkers();
  showEnded(`Quelvane could not run in this browser: ${event.message || 'a worker failed to start'}.`);
}

function send(message) {
  coreWorker?.postMessage(message);
}

// ---- answers from the core worker ----

function answer(data) {
  switch (data.kind) {
    case Message.PICTURE:
      context.putImageData(new ImageData(new Uint8ClampedArray(data.pixels), CLIENT_WIDTH, CLIENT_HEIGHT), 0, 0);
      coreWorker?.postMessage({ kind: Message.PICTURE_SHOWN, pixels: data.pixels }, [data.pixels]);
      break;
    case Message.PLOTTED:
      canvas.setAttribute('aria-label', data.description);
      caption = data.caption;
      commandEnded(data.error);
      break;
    case Message.PROBED:
      probed(data);
      break;
    case Message.POINT_DESCRIBED:
      cursorDescribed(data);
      break;
    case Message.BROKEN:
      brokenWorker({ message: data.reason });
      break;
  }
}

// A probe's answer, from a press, a key or typed metres: the readouts, a
// row of the table, the sentence a screen reader says; for typed metres the
// pixel used and, when its point differs from the typed one, which point.
function probed({ error, readouts, notes, reading, spoken, typed }) {
  if (typed) {
    placeCursor(typed.X, typed.Y);
    $('ProbeNote').textContent = typed.note;
  }
  if (readouts) {
    showReadouts(readouts, notes);
    addReading(readouts, reading);
    announce(spoken);
  } else {
    clearNotes();
  }
  commandEnded(error);
}

// A live region speaks only when its text changes: the same sentence again
// (the same point probed twice) gets a no-break space added or dropped.
function announce(sentence) {
  const region = $('ProbeSpoken');
  region.textContent = region.textContent === sentence ? `${sentence}\u00a0` : sentence;
}

// The five readouts, and beside the field readouts what the exact field is:
// a tooltip, and so the readout's description under its name.
function showReadouts(readouts, notes) {
  $('Label5').textContent = readouts.Ex;
  $('Label6').textContent = readouts.Ey;
  $('Label9').textContent = readouts.x;
  $('Label10').textContent = readouts.y;
  $('Label20').textContent = readouts.E;
  for (const [id, note] of [['Label5', notes?.Ex], ['Label6', notes?.Ey], ['Label20', notes?.E]]) {
    if (note) $(id).title = note;
    else $(id).removeAttribute('title');
  }
}

function clearNotes() {
  for (const id of ['Label5', 'Label6', 'Label20']) $(id).removeAttribute('title');
}

// ---- the readings table, kept between visits; the picture files ----

const readings = new Readings($('Readings'), $('ReadingsScroll'), new KeptRows(() => {
  $('StorageNote').textContent =
    'This browser does not let the page keep the readings: they last until this page is closed or reloaded. ' +
    'Copy them or download them before.';
}));

function addReading(r, reading) {
  readings.add([r.x, r.y, r.Ex, r.Ey, r.E, reading.distance, reading.exactE || 'undefined', reading.length, reading.density]);
}

function toolStatus(text) {
  $('ToolStatus').textContent = text;
}

$('CopyReadings').addEventListener('click', async () => {
  try {
    await navigator.clipboard.writeText(readings.asTabSeparated());
    toolStatus(`Copied ${readings.rows.length} rows: paste them into a spreadsheet.`);
  } catch {
    toolStatus('This browser did not let the page copy; use Download CSV instead.');
  }
});
$('DownloadReadings').addEventListener('click', () => {
  download(new Blob([readings.asCsv(decimalSeparator())], { type: 'text/csv' }), 'quelvane-readings.csv');
});

// A table of more rows than this is a class's work: Clear asks first.
const ROWS_CLEARED_WITHOUT_ASKING = 3;
const clearBox = $('ClearBox');

function clearReadings() {
  readings.clear();
  toolStatus('The readings are cleared.');
}

$('ClearReadings').addEventListener('click', () => {
  if (readings.rows.length <= ROWS_CLEARED_WITHOUT_ASKING) {
    clearReadings();
    return;
  }
  $('ClearBoxText').textContent =
    `Clear all ${readings.rows.length} readings? They are kept nowhere else: copy or download them first to keep them.`;
  clearBox.returnValue = '';
  clearBox.showModal();
  $('ClearBoxKeep').focus();
});
// OK, Keep or Esc: the focus goes back to Clear.
clearBox.addEventListener('close', () => {
  if (clearBox.returnValue === 'clear') clearReadings();
  $('ClearReadings').focus();
});

// The picture files: the drawing area with its axis numbers and names and
// the caption below, as a figure for a worksheet (figure.js); twice the size
// for print, the area's pixels doubled and the text drawn at that size.
let caption = 'No wire plotted.';

function saveFigure(scale, name) {
  figureCanvas(canvas, caption, scale).toBlob((blob) => blob && download(blob, name), 'image/png');
}
$('SavePicture').addEventListener('click', () => saveFigure(1, 'quelvane.png'));
$('SavePicture2x').addEventListener('click', () => saveFigure(2, 'quelvane-2x.png'));

// What a printed page shows in the window's place: the figure at twice the
// size, drawn when the browser is about to print.
function showPrintedFigure() {
  const printed = $('PrintFigure');
  drawFigure(printed, canvas, caption, 2);
  printed.setAttribute('aria-label', caption);
}
window.addEventListener('beforeprint', showPrintedFigure);

// ---- commands ----

function commandStarted(command) {
  setState('busy', command);
}

let menuAfterCommand = null; // where a right button was released during the command

function commandEnded(error) {
  if (document.body.dataset.state === 'ended') return;
  setState('idle');
  const menuAt = menuAfterCommand;
  menuAfterCommand = null;
  if (error !== null && error !== undefined) reportError(error);
  else if (menuAt) openMenu(menuAt.x, menuAt.y, false);
}

function plotCommand() {
  if (!isIdle()) return;
  commandStarted('plot');
  sendPlot($('Edit1').value, $('Edit2').value);
}

function sendPlot(length, density) {
  send({ kind: Message.PLOT, length, density });
}

// The Plot under way ends where it stands; the core answers as for any
// Plot, and the picture keeps the arrows drawn so far.
function stopPlotCommand() {
  if (plotUnderWay()) send({ kind: Message.STOP_PLOT });
}

function probeCommand(X, Y) {
  if (!isIdle()) return;
  commandStarted('probe');
  placeCursor(X, Y);
  send({ kind: Message.PROBE, X, Y });
}

// Metres typed beside the table, read by the program as it reads the wire's
// texts; it answers with the pixel it probed.
function typedProbeCommand() {
  if (!isIdle()) return;
  commandStarted('probe');
  $('ProbeNote').textContent = '';
  send({ kind: Message.PROBE_TYPED, x: $('ProbeX').value, y: $('ProbeY').value });
}

function exitCommand() {
  stopWorkers();
  closeMenu();
  showEnded('Quelvane has ended.');
}

function showEnded(heading) {
  leaveFullScreen();
  setState('ended');
  if (errorBox.open) errorBox.close();
  stage.hidden = true;
  // What needs the program goes with it; the readings stay to be copied.
  $('ProbePoint').querySelector('fieldset').disabled = true;
  $('FullScreen').disabled = true;
  $('Ended').querySelector('h1').textContent = heading;
  $('Ended').hidden = false;
  $('Restart').focus();
}

// ---- the error report: a modal box, the rest of the page inert until OK ----

function reportError(text) {
  closeMenu();
  // A NUL typed into a box comes back in the message; show it as the
  // replacement character rather than let it vanish.
  const shown = $('ErrorBoxText');
  shown.textContent = text.replaceAll('\0', '\uFFFD');
  errorBox.showModal();
  // A text too long for the screen scrolls inside the box, by the keyboard too.
  if (shown.scrollHeight > shown.clientHeight) shown.tabIndex = 0;
  else shown.removeAttribute('tabindex');
  $('ErrorBoxOK').focus();
}

// ---- the drawing area: a press of any button probes ----

const SHAPE_SIZE = SHAPE1.width; // a square
const insideShape = (v) => v >= 0 && v < SHAPE_SIZE;

// The pixel of Shape1 under a press, however the window is scaled; null for
// a press beside the square (its hit area reaches a little beyond it).
function pressPosition(event) {
  const r = shape.getBoundingClientRect();
  const X = Math.floor(((event.clientX - r.left) * SHAPE_SIZE) / r.width);
  const Y = Math.floor(((event.clientY - r.top) * SHAPE_SIZE) / r.height);
  return insideShape(X) && insideShape(Y) ? { X, Y } : null;
}

shape.addEventListener('pointerdown', (event) => {
  if (event.button > 2) return;
  event.preventDefault(); // no focus change, no middle-button scrolling
  const pixel = pressPosition(event);
  if (pixel) probeCommand(pixel.X, pixel.Y);
});
shape.addEventListener('mousedown', (event) => event.preventDefault());

// ---- the keyboard's probe cursor in the drawing area ----

// A pixel of Shape1: the last one probed, or the centre. The arrow keys
// move it by a pixel (0.05 m), with Shift by 20 (1 m); Enter or Space
// probes it as a press there would.
const CENTRE = 200;
const LEAP = 20;
const cursor = { X: CENTRE, Y: CENTRE };
const cursorMoves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
const heldInShape = (v) => Math.min(SHAPE_SIZE - 1, Math.max(0, v));

function placeCursor(X, Y) {
  cursor.X = X = heldInShape(X);
  cursor.Y = Y = heldInShape(Y);
  const mark = $('ProbeCursor');
  const half = mark.width.baseVal.value >> 1;
  mark.style.left = `${X - half}px`;
  mark.style.top = `${Y - half}px`;
  shape.setAttribute('aria-valuenow', String(X));
  send({ kind: Message.DESCRIBE_POINT, X, Y });
}

// The program's words for the cursor's point, unless it has moved on.
function cursorDescribed({ X, Y, text }) {
  if (X === cursor.X && Y === cursor.Y) shape.setAttribute('aria-valuetext', text);
}

shape.addEventListener('keydown', (event) => {
  if (event.altKey || event.ctrlKey || event.metaKey) return;
  if (event.key in cursorMoves) {
    const [dx, dy] = cursorMoves[event.key];
    const step = event.shiftKey ? LEAP : 1;
    placeCursor(cursor.X + dx * step, cursor.Y + dy * step);
  } else if (event.key === 'Home') {
    placeCursor(CENTRE, CENTRE);
  } else if (event.key === 'Enter' || event.key === ' ') {
    if (!event.repeat) probeCommand(cursor.X, cursor.Y);
  } else {
    return;
  }
  event.preventDefault(); // no scrolling of the page
});
shape.addEventListener('focus', () => ($('ProbeOverlay').hidden = false));
shape.addEventListener('blur', () => ($('ProbeOverlay').hidden = true));

// ---- probes at typed metres ----

$('ProbePoint').addEventListener('submit', (event) => {
  event.preventDefault();
  typedProbeCommand();
});

// ---- the context menu: opens where the right button is released ----

let rightPressed = false;

function isTextBox(target) {
  return target instanceof HTMLInputElement;
}

function openMenu(clientX, clientY, byKeyboard) {
  if (!isIdle() && !plotUnderWay()) return;
  const box = $('Window').getBoundingClientRect();
  const scale = box.width / CLIENT_WIDTH;
  menu.hidden = false;
  const x = Math.min((clientX - box.left) / scale, CLIENT_WIDTH - menu.offsetWidth);
  const y = Math.min((clientY - box.top) / scale, CLIENT_HEIGHT - menu.offsetHeight);
  menu.style.left = `${Math.max(0, x)}px`;
  menu.style.top = `${Math.max(0, y)}px`;
  menuReturnFocus = document.activeElement;
  (byKeyboard ? $('Refresh1') : menu).focus({ preventScroll: true });
}
let menuReturnFocus = null;
menu.tabIndex = -1;

function closeMenu() {
  if (menu.hidden) return;
  menu.hidden = true;
  if (menuReturnFocus && document.contains(menuReturnFocus)) menuReturnFocus.focus({ preventScroll: true });
  menuReturnFocus = null;
}

function menuItems() {
  return [$('Refresh1'), $('Exit1')];
}

frame.addEventListener('pointerdown', (event) => {
  if (!menu.hidden && !menu.contains(event.target)) closeMenu();
  if (event.button === 2 && !isTextBox(event.target)) rightPressed = true;
});
frame.addEventListener('pointerup', (event) => {
  if (event.button !== 2 || !rightPressed) return;
  rightPressed = false;
  if (!menu.contains(event.target)) openMenu(event.clientX, event.clientY, false);
});
frame.addEventListener('contextmenu', (event) => {
  if (isTextBox(event.target)) return; // the browser's own text menu
  event.preventDefault();
  // Opened by the keyboard, or by a long press on a touch screen.
  if (!rightPressed) {
    const focused = document.activeElement?.getBoundingClientRect();
    // The menu key and Shift+F10 come with no button (-1), or from older
    // browsers at (0, 0); the menu then opens under the focused control with
    // its first item focused.
    const fromKeyboard = event.button !== 2 && event.pointerType !== 'touch' &&
      (event.button === -1 || (event.clientX === 0 && event.clientY === 0));
    if (fromKeyboard && focused) openMenu(focused.left, focused.bottom, true);
    else if (event.button !== 2) openMenu(event.clientX, event.clientY, fromKeyboard);
  }
});

menu.addEventListener('click', (event) => {
  const item = event.target.closest('.menuitem');
  if (item) activateMenuItem(item);
});
menu.addEventListener('keydown', (event) => {
  const items = menuItems();
  const at = items.indexOf(document.activeElement);
  if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
    const down = event.key === 'ArrowDown';
    const n = items.length;
    items[at < 0 ? (down ? 0 : n - 1) : (at + (down ? 1 : n - 1)) % n].focus();
  } else if (event.key === 'Enter' || event.key === ' ') {
    if (at >= 0) activateMenuItem(items[at]);
  } else if (event.key === 'Escape' || event.key === 'Tab') {
    closeMenu();
  } else {
    return;
  }
  event.preventDefault();
  event.stopPropagation();
});
document.addEventListener('pointerdown', (event) => {
  if (!frame.contains(event.target)) closeMenu();
});

function activateMenuItem(item) {
  closeMenu();
  if (item.id === 'Refresh1') plotCommand();
  else if (item.id === 'Exit1') exitCommand();
}

// ---- buttons and keys ----

$('Button1').addEventListener('click', plotCommand);
$('Button2').addEventListener('click', exitCommand);
$('StopPlot').addEventListener('click', stopPlotCommand);
$('Restart').addEventListener('click', () => location.reload());

// The window's controls come in the document in its tab order (Edit1,
// Button1, Edit2, Button2), then the drawing area: Tab goes on from there
// through the page, Shift+Tab from Edit1 back out of the window.

// While a command runs the window takes no input, as the desktop window
// answers nothing until its command has ended; Tab still moves on, so that
// the keyboard is never held in the window.
// Only a right-button release during a probe is kept: the desktop opens the
// menu once the probe is done, as it handles the release after the press.
// A Plot can take long on a slow machine: while one runs, the ways out work
// at once (Exit, and the menu with its Exit, by the mouse and the keyboard).
function isWayOut(kind, event) {
  if (!plotUnderWay()) return false;
  if ($('Button2').contains(event.target) || menu.contains(event.target)) return true;
  if (isTextBox(event.target)) return false;
  if (kind === 'contextmenu') return true;
  if (kind === 'pointerdown' || kind === 'pointerup' || kind === 'mousedown') return event.button === 2;
  return kind === 'keydown' && (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey));
}

for (const kind of ['pointerdown', 'pointerup', 'mousedown', 'click', 'dblclick', 'keydown', 'keypress', 'beforeinput', 'contextmenu']) {
  frame.addEventListener(kind, (event) => {
    if (isIdle() || isWayOut(kind, event)) return;
    if (kind === 'keydown' && event.key === 'Tab') return;
    if (kind === 'pointerup' && event.button === 2 && rightPressed) {
      rightPressed = false;
      menuAfterCommand = { x: event.clientX, y: event.clientY };
    }
    event.stopImmediatePropagation();
    if (event.cancelable) event.preventDefault();
  }, { capture: true });
}

// ---- the decimal separator: the browser language's ----

function decimalSeparator() {
  try {
    const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal');
    return part ? part.value : '.';
  } catch {
    return '.';
  }
}
window.addEventListener('languagechange', () => send({ kind: Message.SET_SEPARATOR, separator: decimalSeparator() }));

// ---- every screen: the window scales as a whole ----

// The page's padding around the window (style.css, #Page).
const PAGE_PADDING = 8;

// The window fits the viewport's width and height, never larger than
// designed except in full screen; the readings flow beside it or below it.
// Its picture starts on a whole device pixel. In full screen it is scaled in
// tenths, so that Shape1's edges (columns 170 and 570, rows 0 and 400 of the
// picture) stay on whole pixels too: each screen pixel of the drawing area
// then shows one pixel of the picture, and a press falls on the pixel shown
// under it.
function fitToViewport() {
  const fullScreen = isFullScreen();
  frame.style.transform = '';
  const width = frame.offsetWidth;
  const height = frame.offsetHeight;
  const margin = fullScreen ? 0 : 2 * PAGE_PADDING;
  const roomX = Math.max(1, document.documentElement.clientWidth - margin);
  const roomY = Math.max(1, document.documentElement.clientHeight - margin);
  const fit = Math.min(roomX / width, roomY / height);
  const scale = fullScreen ? Math.max(1, Math.floor(10 * fit + 1e-9)) / 10 : Math.min(1, fit);
  stage.style.width = `${Math.floor(width * scale)}px`;
  stage.style.height = `${Math.floor(height * scale)}px`;
  stage.style.left = fullScreen ? `${Math.floor((roomX - width * scale) / 2)}px` : '';
  stage.style.top = fullScreen ? `${Math.floor((roomY - height * scale) / 2)}px` : '';

  // The rest of the way to a whole device pixel in the transform, which
  // unlike the layout keeps fractions of a pixel exactly.
  const win = $('Window');
  const box = stage.getBoundingClientRect();
  const ratio = window.devicePixelRatio || 1;
  const toDevicePixel = (v) => Math.round(v * ratio) / ratio - v;
  const shiftX = toDevicePixel(box.left + (frame.clientLeft + win.offsetLeft) * scale);
  const shiftY = toDevicePixel(box.top + window.scrollY + (frame.clientTop + win.offsetTop) * scale);
  frame.style.transform = `translate(${shiftX}px, ${shiftY}px) scale(${scale})`;
  // Stop and the way out of full screen sit in the title bar, at its scale.
  $('TitleButtons').style.transform = `scale(${scale})`;
}
window.addEventListener('resize', fitToViewport);
// A scroll bar that comes or goes changes the room too; fitted a frame
// later, since fitting changes the size being watched.
let fitPending = false;
new ResizeObserver(() => {
  if (fitPending) return;
  fitPending = true;
  requestAnimationFrame(() => {
    fitPending = false;
    fitToViewport();
  });
}).observe(document.documentElement);

// ---- full screen, for projectors ----

const isFullScreen = () => document.body.dataset.fullscreen !== undefined;

// The window alone on the screen, as large as it fits. Where the browser
// does not allow full screen (a frame of a course page, say), as large as
// the page's view.
function enterFullScreen() {
  if (isFullScreen() || document.body.dataset.state === 'ended') return;
  document.documentElement.requestFullscreen?.().catch(() => {});
  document.body.dataset.fullscreen = '';
  $('LeaveFullScreen').hidden = false;
  fitToViewport();
  $('Edit1').focus();
}

function leaveFullScreen() {
  if (!isFullScreen()) return;
  const leave = $('LeaveFullScreen');
  const focusWasOnLeave = document.activeElement === leave;
  delete document.body.dataset.fullscreen;
  leave.hidden = true;
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  fitToViewport();
  if (focusWasOnLeave) $('FullScreen').focus();
}

$('FullScreen').addEventListener('click', enterFullScreen);
$('LeaveFullScreen').addEventListener('click', leaveFullScreen);
document.addEventListener('fullscreenchange', () => {
  if (!document.fullscreenElement) leaveFullScreen();
  fitToViewport();
});
// Esc stops a Plot under way, else leaves full screen; unless it closes the
// menu or a dialog.
window.addEventListener('keydown', (event) => {
  if (event.key !== 'Escape' || !menu.hidden || document.querySelector('dialog[open]')) return;
  if (plotUnderWay()) stopPlotCommand();
  else if (isFullScreen()) leaveFullScreen();
  else return;
  event.preventDefault();
}, { capture: true });

// ---- start: the window, then the first Plot with the boxes' texts ----

// A link may preset the two boxes: ?length=...&density=..., the texts as a
// user would type them. They go through the same Plot as typed texts, so a
// text that is not a number gets the same error report. A character that an
// input box cannot hold (a line break, a tab, any other control character)
// would be dropped on the way into the box, and a Plot would read another
// number than the link gave: the first Plot reads the texts exactly as
// given, and the boxes show each such character as U+FFFD, so that no later
// Plot reads a number from them either.
const NOT_IN_A_BOX = /\p{Cc}/gu;

function presetFromAddress() {
  const query = new URLSearchParams(location.search);
  const texts = [];
  for (const [name, id] of [['length', 'Edit1'], ['density', 'Edit2']]) {
    const box = $(id);
    if (query.has(name)) box.value = query.get(name).replace(NOT_IN_A_BOX, '\uFFFD');
    texts.push(query.has(name) ? query.get(name) : box.value);
  }
  return texts;
}

export function start() {
  setState('starting', 'plot');
  const [length, density] = presetFromAddress();
  fitToViewport();
  context.fillStyle = BUTTON_FACE;
  context.fillRect(0, 0, CLIENT_WIDTH, CLIENT_HEIGHT);
  $('Edit1').focus();
  startWorkers();
  sendPlot(length, density);
  placeCursor(CENTRE, CENTRE);
}

if (!globalThis.QUELVANE_DEFER_START) start();
