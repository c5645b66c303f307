// A figure for a worksheet, composed from the window's picture: the drawing
// area's pixels, its axis numbers and names where the window shows them,
// and the caption below. Nothing else of the picture goes in: what a Plot
// drew under the panels, hidden in the window, stays hidden.
//
// `layout` says what to take, in client pixels:
//   { area: {left, top, width, height},
//     labels: [{text, left, top, width, height, font: {css, colour}}],
//     captionFont: {css, colour, lineHeight}, background }
// At `scale` 2 the area's pixels are doubled (each one a 2 x 2 block) and
// the text is drawn at twice the size, so that a print stays sharp.

// Room around the drawing area and its labels, and between them and the
// caption, in the figure's pixels at scale 1.
const FIGURE_MARGIN = 8;
const CAPTION_GAP = 6;

const union = (boxes) => {
  const left = Math.min(...boxes.map((b) => b.left));
  const top = Math.min(...boxes.map((b) => b.top));
  const right = Math.max(...boxes.map((b) => b.left + b.width));
  const bottom = Math.max(...boxes.map((b) => b.top + b.height));
  return { left, top, width: right - left, height: bottom - top };
};

// Where a text's baseline lies in a box of `height` pixels, as a line box of
// that height places it: half the room left by the font's ascent and
// descent (whole pixels) above them.
function baseline(context, height) {
  const metrics = context.measureText('0');
  const ascent = Math.round(metrics.fontBoundingBoxAscent);
  const descent = Math.round(metrics.fontBoundingBoxDescent);
  return Math.floor((height - ascent - descent) / 2) + ascent;
}

// The caption in lines no wider than `width`, broken between words.
function captionLines(context, text, width) {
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
function plan(context, layout, caption) {
  const shown = union([layout.area, ...layout.labels]);
  const width = shown.width + 2 * FIGURE_MARGIN;
  const inFigure = (box) => ({ ...box, left: box.left - shown.left + FIGURE_MARGIN, top: box.top - shown.top + FIGURE_MARGIN });
  context.font = layout.captionFont.css;
  const lines = captionLines(context, caption, shown.width);
  const captionTop = FIGURE_MARGIN + shown.height + CAPTION_GAP;
  return {
    width,
    height: captionTop + lines.length * layout.captionFont.lineHeight + FIGURE_MARGIN,
    area: inFigure(layout.area),
    labels: layout.labels.map(inFigure),
    lines: lines.map((text, i) => ({ text, left: FIGURE_MARGIN, top: captionTop + i * layout.captionFont.lineHeight })),
  };
}

function drawText(context, text, box, font, scale) {
  context.font = font.css;
  context.fillStyle = font.colour;
  context.fillText(text, box.left, box.top + baseline(context, box.height ?? font.lineHeight));
}

// Draws the figure on `target` (a canvas, resized to it).
export function drawFigure(target, source, layout, caption, scale) {
  const context = target.getContext('2d', { alpha: false });
  const figure = plan(context, layout, caption);
  target.width = figure.width * scale;
  target.height = figure.height * scale;
  target.style.width = `${figure.width}px`;
  context.fillStyle = layout.background;
  context.fillRect(0, 0, target.width, target.height);
  context.setTransform(scale, 0, 0, scale, 0, 0);
  // Each pixel of the area a block of scale x scale pixels, none blended
  // with its neighbours.
  context.imageSmoothingEnabled = false;
  const { left, top, width, height } = layout.area;
  context.drawImage(source, left, top, width, height, figure.area.left, figure.area.top, width, height);
  context.textBaseline = 'alphabetic';
  for (const [i, label] of figure.labels.entries()) drawText(context, layout.labels[i].text, label, layout.labels[i].font, scale);
  for (const line of figure.lines) drawText(context, line.text, line, layout.captionFont, scale);
  context.setTransform(1, 0, 0, 1, 0, 0);
}

// The figure on a canvas of its own.
export function figureCanvas(source, layout, caption, scale) {
  const target = document.createElement('canvas');
  drawFigure(target, source, layout, caption, scale);
  return target;
}
