// The drawing area, Shape1: a press of any button probes the pixel under
// it; with the focus, the keyboard's probe cursor moves over it and probes
// where it stands, a cross drawn over the window (never into its picture).
import { Message } from './protocol.js';
import { PROBE_CURSOR, SHAPE1 } from './window_layout.js';
import { $ } from './dom.js';
import { state, update, watch } from './state.js';
import { send } from './workers.js';

const SHAPE_SIZE = SHAPE1.width; // a square
const insideShape = (v) => v >= 0 && v < SHAPE_SIZE;
const heldInShape = (v) => Math.min(SHAPE_SIZE - 1, Math.max(0, v));

// The pixel of Shape1 under a press, however the window is scaled; null for
// a press beside the square (its hit area reaches a little beyond it).
function pressPosition(event) {
  const r = $('Shape1').getBoundingClientRect();
  const X = Math.floor(((event.clientX - r.left) * SHAPE_SIZE) / r.width);
  const Y = Math.floor(((event.clientY - r.top) * SHAPE_SIZE) / r.height);
  return insideShape(X) && insideShape(Y) ? { X, Y } : null;
}

// The cursor at a pixel of Shape1 (held inside it), and the program asked
// for that point in words, unless the command that moves it brings them
// (`describe` false: a probe's answer does).
// The cursor at a pixel of Shape1, held inside it, as the state holds it.
export const cursorAt = (X, Y) => Object.freeze({ X: heldInShape(X), Y: heldInShape(Y) });

export function placeCursor(X, Y, describe = true) {
  const cursor = cursorAt(X, Y);
  update({ cursor });
  if (describe) send({ kind: Message.DESCRIBE_POINT, X: cursor.X, Y: cursor.Y });
}

export const placeCursorHome = () => placeCursor(PROBE_CURSOR.home, PROBE_CURSOR.home);

function showCursor(now, before) {
  if (now.cursor === before.cursor) return;
  const { X, Y } = now.cursor;
  const mark = $('ProbeCursor');
  const half = mark.width.baseVal.value >> 1;
  mark.style.left = `${X - half}px`;
  mark.style.top = `${Y - half}px`;
  $('Shape1').setAttribute('aria-valuenow', String(X));
}

// The program's words for the cursor's point, the drawing area's value,
// unless the cursor has moved on before they came.
function showCursorPlace(now, before) {
  const place = now.cursorPlace;
  if (place === before.cursorPlace || place === null) return;
  if (place.X === now.cursor.X && place.Y === now.cursor.Y) $('Shape1').setAttribute('aria-valuetext', place.text);
}

// The arrow keys move the cursor by a pixel (0.05 m), with Shift by a leap
// (1 m); Home takes it home, Enter or Space probes it as a press there would.
const cursorMoves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

// `probe(X, Y)` probes a pixel of Shape1; `repeat()` says the last reading
// again (R).
export function initDrawingAreaView({ probe, repeat }) {
  watch(showCursor);
  watch(showCursorPlace);
  const shape = $('Shape1');
  shape.addEventListener('pointerdown', (event) => {
    if (event.button > 2) return;
    event.preventDefault(); // no focus change, no middle-button scrolling
    const pixel = pressPosition(event);
    if (pixel) probe(pixel.X, pixel.Y);
  });
  shape.addEventListener('mousedown', (event) => event.preventDefault());
  shape.addEventListener('keydown', (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const { X, Y } = state.cursor;
    if (event.key in cursorMoves) {
      const [dx, dy] = cursorMoves[event.key];
      const step = event.shiftKey ? PROBE_CURSOR.leap : 1;
      placeCursor(X + dx * step, Y + dy * step);
    } else if (event.key === 'Home') {
      placeCursorHome();
    } else if (event.key === 'Enter' || event.key === ' ') {
      if (!event.repeat) probe(X, Y);
    } else if (event.key === 'r' || event.key === 'R') {
      repeat();
    } else {
      return;
    }
    event.preventDefault(); // no scrolling of the page
  });
  shape.addEventListener('focus', () => ($('ProbeOverlay').hidden = false));
  shape.addEventListener('blur', () => ($('ProbeOverlay').hidden = true));
}
