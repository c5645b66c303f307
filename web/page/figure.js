// A figure for a worksheet, composed from the window's picture: the drawing
// area's pixels, its axis numbers and names where the window shows them,
// and the caption below. Nothing else of the picture goes in: what a Plot
// drew under the panels, hidden in the window, stays hidden.
//
// The area and the labels' places, texts and fonts come from the window's
// layout table (window_layout.js), as the window's own controls do.
// At `scale` 2 the area's pixels are doubled (each one a 2 x 2 block) and
// the text is drawn at twice the size, so that a print stays sharp.
// Where the field lines and equipotentials are shown over the window, they
// are drawn over the area too, at the figure's scale.
import { AXIS_LABELS, BUTTON_FACE, CAPTION_GAP, FIGURE_MARGIN, PROBE_CURSOR, SHAPE1, WINDOW_FONT } from './window_layout.js';
import { drawLines, planOf } from './lines.js';

// The caption's lines as far apart as the window's labels in that font.
const CAPTION_LINE_HEIGHT = 13;

// Where a text's baseline lies in a box of `height` pixels, as a line box of
// that height places it: half the room left by the font's ascent and
// descent (whole pixels) above them.
function baseline(context, height) {
  const metrics = context.measureText('0');
  const ascent = Math.round(metrics.fontBoundingBoxAscent);
  const descent = Math.round(metrics.fontBoundingBoxDescent);
  return Math.floor((height - ascent - descent) / 2) + ascent;
}

// The axis labels in client pixels; each at least as wide as the table says
// and as wide as its text in whole pixels, as the window's labels grow to
// the right.
function shownLabels(context) {
  return AXIS_LABELS.map((label) => {
    context.font = label.font;
    const width = Math.max(label.width, Math.round(context.measureText(label.text).width));
    return { ...label, left: SHAPE1.left + label.left, top: SHAPE1.top + label.top, width };
  });
}

const union = (boxes) => {
  const left = Math.min(...boxes.map((b) => b.left));
  const top = Math.min(...boxes.map((b) => b.top));
  const right = Math.max(...boxes.map((b) => b.left + b.width));
  const bottom = Math.max(...boxes.map((b) => b.top + b.height));
  return { left, top, width: right - left, height: bottom - top };
};

// The caption in lines no wider than `width`, broken between words.
export function captionLines(context, text, width) {
  const lines = [];
  let line = '';
  for (const word of text.split(' ')) {
    const longer = line ? `${line} ${word}` : word;
    if (line && context.measureText(longer).width > width) {
      lines.push(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (line) lines.push(line);
  return lines;
}

// Where everything goes, in the figure's pixels at scale 1.
function plan(context, caption) {
  const labels = shownLabels(context);
  const shown = union([SHAPE1, ...labels]);
  const inFigure = (box) => ({ ...box, left: box.left - shown.left + FIGURE_MARGIN, top: box.top - shown.top + FIGURE_MARGIN });
  context.font = WINDOW_FONT.font;
  const lines = captionLines(context, caption, shown.width);
  const captionTop = FIGURE_MARGIN + shown.height + CAPTION_GAP;
  return {
    width: shown.width + 2 * FIGURE_MARGIN,
    height: captionTop + lines.length * CAPTION_LINE_HEIGHT + FIGURE_MARGIN,
    area: inFigure(SHAPE1),
    labels: labels.map(inFigure),
    lines: lines.map((text, i) => ({
      text, left: FIGURE_MARGIN, top: captionTop + i * CAPTION_LINE_HEIGHT, height: CAPTION_LINE_HEIGHT, ...WINDOW_FONT,
    })),
  };
}

function drawText(context, { text, left, top, height, font, colour }) {
  context.font = font;
  context.fillStyle = colour;
  context.fillText(text, left, top + baseline(context, height));
}

// A point in metres at the middle of its pixel of the area, as the layout
// table places the plot (and lines.js its lines): the origin at the probe
// cursor's home, a leap of the cursor per metre.
const pixelMiddle = (home, leap, metres) => Math.round(home + leap * metres) + 0.5;

// The readings' points over the area, each a ring at its pixel's middle
// with its row's number beside it, kept inside the area.
const POINT_COLOUR = '#b0006a';
function drawPoints(context, points) {
  context.save();
  context.beginPath();
  context.rect(0, 0, SHAPE1.width, SHAPE1.height);
  context.clip();
  context.font = 'bold 11px "Liberation Sans", sans-serif';
  context.textBaseline = 'middle';
  context.lineJoin = 'round';
  for (const { number, x, y } of points) {
    const px = pixelMiddle(PROBE_CURSOR.home, PROBE_CURSOR.leap, x);
    const py = pixelMiddle(PROBE_CURSOR.home, -PROBE_CURSOR.leap, y);
    context.beginPath();
    context.arc(px, py, 3.5, 0, 2 * Math.PI);
    context.lineWidth = 3;
    context.strokeStyle = '#fff';
    context.stroke();
    context.lineWidth = 1.5;
    context.strokeStyle = POINT_COLOUR;
    context.stroke();
    const label = String(number);
    const width = context.measureText(label).width;
    // Right of the ring, or left of it at the area's right edge.
    const left = px + 6 + width <= SHAPE1.width - 2 ? px + 6 : px - 6 - width;
    context.lineWidth = 3;
    context.strokeStyle = '#fff';
    context.strokeText(label, left, py);
    context.fillStyle = POINT_COLOUR;
    context.fillText(label, left, py);
  }
  context.restore();
}

// Draws the figure on `target` (a canvas, resized to it), with the lines of
// `lines` (the core's record) over the area unless it is null. `points`:
// the readings' points to number over the area ({ number, x, y }, metres);
// `white`: the figure's background white rather than the window's colour
// (the area's own pixels are the window's either way).
export function drawFigure(target, source, caption, scale, lines = null, { points = [], white = false } = {}) {
  const context = target.getContext('2d', { alpha: false });
  const figure = plan(context, caption);
  target.width = figure.width * scale;
  target.height = figure.height * scale;
  target.style.width = `${figure.width}px`;
  context.fillStyle = white ? '#ffffff' : BUTTON_FACE;
  context.fillRect(0, 0, target.width, target.height);
  context.setTransform(scale, 0, 0, scale, 0, 0);
  // Each pixel of the area a block of scale x scale pixels, none blended
  // with its neighbours.
  context.imageSmoothingEnabled = false;
  const { left, top, width, height } = SHAPE1;
  context.drawImage(source, left, top, width, height, figure.area.left, figure.area.top, width, height);
  if (lines) {
    context.translate(figure.area.left, figure.area.top);
    drawLines(context, planOf(lines));
    context.setTransform(scale, 0, 0, scale, 0, 0);
  }
  if (points.length > 0) {
    context.translate(figure.area.left, figure.area.top);
    drawPoints(context, points);
    context.setTransform(scale, 0, 0, scale, 0, 0);
  }
  context.textBaseline = 'alphabetic';
  for (const label of figure.labels) drawText(context, label);
  for (const line of figure.lines) drawText(context, line);
  context.setTransform(1, 0, 0, 1, 0, 0);
}

// The figure on a canvas of its own.
export function figureCanvas(source, caption, scale, lines = null, options = {}) {
  const target = document.createElement('canvas');
  drawFigure(target, source, caption, scale, lines, options);
  return target;
}
