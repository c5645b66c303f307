// A chart as a picture for a worksheet: its title and point above, the chart
// as uPlot draws it (the axes with their titles and units, the key), and
// below a caption, the wire and the chart's sentence. Drawn anew at the
// picture's scale, with the same plan as the chart on the screen, whatever
// the screen's pixel ratio: at 2 everything is twice the size and as sharp.
import uPlot from './uPlot.esm.js';
import { chart } from './charts.js';
import { captionLines } from './figure.js';

const CHART_WIDTH = 640;
const MARGIN = 12;
const PICTURE_FONT = '"Liberation Sans", sans-serif';
const TITLE = { font: `bold 15px ${PICTURE_FONT}`, height: 20 };
const TEXT = { font: `13px ${PICTURE_FONT}`, height: 17 };
const GAP = 6;

// The chart of `kind` drawn by uPlot on a canvas of its own, `scale` canvas
// pixels to a pixel of the chart; resolves once drawn, with the canvas.
function drawnChart(kind, record, scale) {
  const { options, data } = chart(kind, record, { width: CHART_WIDTH, unit: scale / uPlot.pxRatio });
  return new Promise((resolve) => {
    const holder = document.createElement('div');
    options.hooks.ready = [(u) => resolve(u)];
    new uPlot(options, data, holder);
  });
}

// The picture: a canvas. `title` and `heading` above the chart, `caption`
// below it.
export async function chartPicture(kind, record, { title, heading, caption }, scale) {
  const u = await drawnChart(kind, record, scale);
  const chartCanvas = u.ctx.canvas;
  const target = document.createElement('canvas');
  const context = target.getContext('2d', { alpha: false });
  context.font = TEXT.font;
  const lines = captionLines(context, caption, CHART_WIDTH);
  const chartTop = MARGIN + TITLE.height + TEXT.height + GAP;
  const chartHeight = chartCanvas.height / scale;
  const width = CHART_WIDTH + 2 * MARGIN;
  const height = chartTop + chartHeight + GAP + lines.length * TEXT.height + MARGIN;
  target.width = width * scale;
  target.height = height * scale;
  context.fillStyle = '#fff';
  context.fillRect(0, 0, target.width, target.height);
  context.drawImage(chartCanvas, MARGIN * scale, chartTop * scale);
  u.destroy();
  context.setTransform(scale, 0, 0, scale, 0, 0);
  context.fillStyle = '#000';
  context.textBaseline = 'top';
  const texts = [
    { text: title, top: MARGIN, ...TITLE },
    { text: heading, top: MARGIN + TITLE.height, ...TEXT },
    ...lines.map((text, i) => ({ text, top: chartTop + chartHeight + GAP + i * TEXT.height, ...TEXT })),
  ];
  for (const { text, top, font } of texts) {
    context.font = font;
    context.fillText(text, MARGIN, top);
  }
  return target;
}
