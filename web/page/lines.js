// Field lines and equipotentials over the drawing area: the core's record
// for the last Plot's wire (points in metres) as paths in the area's pixels,
// each equipotential labelled with its volts where it shows. One plan draws
// both the overlay over the window (lines_view.js) and a figure's lines
// (figure.js), so that a saved or printed figure shows what the screen does.
import { PROBE_CURSOR, SHAPE1 } from './window_layout.js';

// Two colours of 5.5:1 or more on the area's white, apart from the black
// arrows and the blue wire and from each other in every common kind of
// colour vision.
export const LINE_COLOURS = Object.freeze({ field: '#a33b8f', equipotential: '#00775a' });
export const LINE_WIDTH = 1;
export const LEADER_WIDTH = 0.75;
export const LABEL_FONT = '11px "Liberation Sans", sans-serif';
// A label's box: its text's width and this height, with this much white
// around its letters so that it reads over arrows and lines.
const LABEL_HEIGHT = 13;
export const LABEL_HALO = 3;

const SIZE = SHAPE1.width; // a square
// Metres to the area's pixels: the plot's origin at the cursor's home, a
// leap of the cursor per metre.
const toPixels = ([x, y]) => [PROBE_CURSOR.home + PROBE_CURSOR.leap * x, PROBE_CURSOR.home - PROBE_CURSOR.leap * y];
const pathData = (pixels) => pixels.map(([x, y], i) => `${i ? 'L' : 'M'}${x.toFixed(2)} ${y.toFixed(2)}`).join('');

// The part of a segment inside the area, as the fractions of its length
// where it enters and leaves it; null where it does not cross it.
function spanInArea([x0, y0], [x1, y1]) {
  let enters = 0;
  let leaves = 1;
  const dx = x1 - x0;
  const dy = y1 - y0;
  for (const [p, q] of [[-dx, x0], [dx, SIZE - x0], [-dy, y0], [dy, SIZE - y0]]) {
    if (p === 0) {
      if (q < 0) return null;
    } else if (p < 0) {
      enters = Math.max(enters, q / p);
    } else {
      leaves = Math.min(leaves, q / p);
    }
  }
  return enters <= leaves ? [enters, leaves] : null;
}

// The places along a line, in pixels, that lie in the area, a few pixels
// apart: a line that crosses the area between two far points has some too.
const STEP = 6;
function placesInArea(pixels) {
  const places = [];
  for (let i = 0; i < pixels.length; ++i) {
    const from = pixels[i];
    const to = pixels[i + 1] ?? from;
    const span = spanInArea(from, to);
    if (!span) continue;
    const length = Math.hypot(to[0] - from[0], to[1] - from[1]) * (span[1] - span[0]);
    const steps = Math.max(1, Math.ceil(length / STEP));
    for (let s = 0; s <= steps; ++s) {
      const t = span[0] + ((span[1] - span[0]) * s) / steps;
      places.push([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]);
    }
  }
  return places;
}

// A label's box centred on a place, moved into the area where it would
// stick out of it.
function labelBox([x, y], width) {
  const held = (v, half) => Math.min(SIZE - half, Math.max(half, v));
  const cx = held(x, width / 2 + LABEL_HALO);
  const cy = held(y, LABEL_HEIGHT / 2 + LABEL_HALO);
  return { x: cx, y: cy, left: cx - width / 2, top: cy - LABEL_HEIGHT / 2, right: cx + width / 2, bottom: cy + LABEL_HEIGHT / 2 };
}

const overlap = (a, b) =>
  a.left < b.right + LABEL_HALO && b.left < a.right + LABEL_HALO && a.top < b.bottom + LABEL_HALO && b.top < a.bottom + LABEL_HALO;

// Labels go up and to the right of the wire where they can, so that they
// read as a scale along one line rather than scattered, each clear of those
// placed before it and of the wire's axis, where the wire and the arrows are
// densest.
const PREFERRED_ANGLE = Math.PI / 4;
function preference([x, y]) {
  const angle = Math.atan2(PROBE_CURSOR.home - y, x - PROBE_CURSOR.home);
  return Math.abs(Math.atan2(Math.sin(angle - PREFERRED_ANGLE), Math.cos(angle - PREFERRED_ANGLE)));
}

const AXIS = { left: 0, right: SIZE, top: PROBE_CURSOR.home - 4, bottom: PROBE_CURSOR.home + 4 };
const isClear = (box, placed) => !overlap(box, AXIS) && !placed.some((other) => overlap(box, other));

// Where lines crowd (close to the wire, where the potential changes
// fastest), a label that finds no clear place on its line goes to the
// nearest clear place around it, a short leader joining it to its line.
const LEADER_REACH = [12, 18, 24, 30, 36, 42, 48];
const DIRECTIONS = Array.from({ length: 12 }, (_, i) => (i * Math.PI) / 6);

// The label's box, and the leader's ends (from the line to the box's edge)
// or null.
function placeLabel(places, width, placed) {
  const ranked = places.map((place) => ({ place, rank: preference(place) })).sort((a, b) => a.rank - b.rank);
  for (const { place } of ranked) {
    const box = labelBox(place, width);
    if (isClear(box, placed)) return { box, leader: null };
  }
  for (const reach of LEADER_REACH) {
    for (const { place } of ranked) {
      for (const direction of DIRECTIONS) {
        const box = labelBox([place[0] + reach * Math.cos(direction), place[1] - reach * Math.sin(direction)], width);
        if (isClear(box, placed)) return { box, leader: { from: place, to: nearestEdge(box, place) } };
      }
    }
  }
  return { box: labelBox(ranked[0].place, width), leader: null };
}

// The point of a box's edge nearest to a point outside it.
function nearestEdge(box, [x, y]) {
  return [Math.min(box.right, Math.max(box.left, x)), Math.min(box.bottom, Math.max(box.top, y))];
}

// The plan of a record: { fieldLines: [{ d }], equipotentials: [{ volts,
// label, d, at: { x, y }, leader: d or null }], description }, only the
// lines that show in the area. `measure(text)` is a label's width in pixels in LABEL_FONT.
function linesPlan(record, measure) {
  const fieldLines = record.fieldLines
    .map(({ points }) => points.map(toPixels))
    .filter((pixels) => placesInArea(pixels).length > 0)
    .map((pixels) => ({ d: pathData(pixels) }));
  const placed = [];
  const equipotentials = [];
  for (const { volts, label, points } of record.equipotentials) {
    const pixels = points.map(toPixels);
    const places = placesInArea(pixels);
    if (places.length === 0) continue;
    const { box, leader } = placeLabel(places, measure(label), placed);
    placed.push(box);
    equipotentials.push({
      volts, label, d: pathData(pixels), at: { x: box.x, y: box.y }, leader: leader && pathData([leader.from, leader.to]),
    });
  }
  return { fieldLines, equipotentials, description: record.description };
}

// Each record's plan, made once: the overlay and the figures share it.
const plans = new WeakMap();
let labelMeasuring = null;
export function planOf(record) {
  if (!plans.has(record)) {
    labelMeasuring ??= new OffscreenCanvas(1, 1).getContext('2d');
    labelMeasuring.font = LABEL_FONT;
    plans.set(record, linesPlan(record, (text) => labelMeasuring.measureText(text).width));
  }
  return plans.get(record);
}

// The plan drawn on a 2D context whose origin is the area's top-left
// corner, clipped to the area.
export function drawLines(context, plan) {
  context.save();
  context.beginPath();
  context.rect(0, 0, SIZE, SIZE);
  context.clip();
  context.lineWidth = LINE_WIDTH;
  for (const [kind, lines] of [['field', plan.fieldLines], ['equipotential', plan.equipotentials]]) {
    context.strokeStyle = LINE_COLOURS[kind];
    for (const { d } of lines) context.stroke(new Path2D(d));
  }
  context.strokeStyle = LINE_COLOURS.equipotential;
  context.lineWidth = LEADER_WIDTH;
  for (const { leader } of plan.equipotentials) if (leader) context.stroke(new Path2D(leader));
  context.font = LABEL_FONT;
  context.textAlign = 'center';
  context.textBaseline = 'middle';
  context.lineJoin = 'round';
  for (const { label, at } of plan.equipotentials) {
    context.lineWidth = 2 * LABEL_HALO;
    context.strokeStyle = '#fff';
    context.strokeText(label, at.x, at.y);
    context.fillStyle = LINE_COLOURS.equipotential;
    context.fillText(label, at.x, at.y);
  }
  context.restore();
}
