// The lesson's two charts as uPlot draws them, from the core's record of
// the charts (their numbers; every text a reader reads comes with it):
//   profile, "Near and far": E against the distance from the wire's line,
//     the program's numerical E as dots, the exact E as a line, the infinite
//     line's and the point charge's as dashed lines, the probed point ringed;
//   method, "How good is the method here": the relative error against the
//     number of Simpson intervals, in the program's single-precision sums and
//     in double-precision ones, a guide of slope n^-4, the program's n for
//     this wire marked.
// Both log-log, labelled in powers of ten, with a key drawn on the canvas
// below the axes, so that the canvas alone is the whole chart (a saved
// picture of it is the same drawing, chart_figure.js).
//
// Sizes are in CSS pixels times `unit`: 1 on the screen; a saved picture
// draws the same chart at a scale of its own (uPlot multiplies CSS pixels by
// the screen's device pixel ratio, which a picture must not depend on).
import uPlot from './uPlot.esm.js';
import { say } from './words.js';

const CHART_FONT = '"Liberation Sans", sans-serif';
const TEXT_COLOUR = '#222';
const GRID_COLOUR = '#e2e2e2';

// What each mark looks like: a line (dashes in pixels, [] solid), dots of a
// diameter, a ring of a diameter, a vertical line across the plot. Colours
// of 3.8:1 or more on white, told apart by their dashes and marks as well.
const MARKS = {
  numerical: { colour: '#d55e00', dot: 6 },
  exact: { colour: '#000', line: [] },
  line: { colour: '#0072b2', line: [8, 4] },
  pointCharge: { colour: '#007a5a', line: [2, 3] },
  probed: { colour: '#000', ring: 11 },
  single: { colour: '#d55e00', line: [], dot: 5 },
  double: { colour: '#0072b2', line: [], dot: 5 },
  guide: { colour: '#555', line: [6, 4] },
  programIntervals: { colour: '#000', vertical: [3, 3] },
  programError: { colour: '#000', ring: 11 },
};
const SERIES_WIDTH = 1.5;

// What each chart shows: its axes' titles, its series (values along the
// record's x; the program's own drawn last, over the others) and its marks
// at single places, each named in the key.
const KINDS = {
  profile: {
    xTitle: say('chart.profile.x-title'),
    yTitle: say('chart.profile.y-title'),
    x: (p) => p.distances,
    series: (p) => [
      ['exact', say('chart.profile.exact'), p.exact],
      ['line', say('chart.profile.line'), p.line],
      ['pointCharge', say('chart.profile.point-charge'), p.pointCharge],
      ['numerical', say('chart.profile.numerical'), p.numerical],
    ],
    marks: (p) => (p.probed ? [['probed', say('chart.profile.probed'), p.probed.d, p.probed.exact]] : []),
    // The models are drawn where they come within reach of the field; far
    // from it they would stretch the axis over decades that show nothing.
    ranged: (p) => [p.numerical, p.exact, p.probed ? [p.probed.exact] : []],
  },
  method: {
    xTitle: say('chart.method.x-title'),
    yTitle: say('chart.method.y-title'),
    x: (m) => m.intervals,
    series: (m) => [
      ['double', say('chart.method.double'), m.double],
      ['guide', say('chart.method.guide'), slopeGuide(m.intervals, m.double)],
      ['single', say('chart.method.single'), m.single],
    ],
    marks: (m) => [
      ['programIntervals', say('chart.method.program-intervals', { intervals: m.programIntervals }),
        m.programIntervals, null],
      ...(m.programError > 0
        ? [['programError', say('chart.method.program-error'), m.programIntervals, m.programError]]
        : []),
    ],
    ranged: (m) => [m.single, m.double, m.programError > 0 ? [m.programError] : []],
  },
};

// Simpson's rule's error falls as n^-4: the guide goes through the
// double-precision error at the fewest intervals it has one for.
function slopeGuide(intervals, errors) {
  const first = errors.findIndex((e) => e > 0);
  if (first < 0) return intervals.map(() => null);
  return intervals.map((n) => errors[first] * (intervals[first] / n) ** 4);
}

const shown = (values) => values.map((v) => (typeof v === 'number' && v > 0 && Number.isFinite(v) ? v : null));
const powerOfTen = (k) => Number(`1e${k}`);

// The decades that hold every value, one at least.
function decades(lists) {
  const values = lists.flat().filter((v) => typeof v === 'number' && v > 0 && Number.isFinite(v));
  if (values.length === 0) return [1, 10];
  const low = Math.floor(Math.log10(Math.min(...values)));
  const high = Math.ceil(Math.log10(Math.max(...values)));
  return [powerOfTen(low), powerOfTen(Math.max(high, low + 1))];
}

// "10⁻³": a tick's power of ten.
const SUPERSCRIPTS = { '-': '\u207b', 0: '\u2070', 1: '\u00b9', 2: '\u00b2', 3: '\u00b3', 4: '\u2074', 5: '\u2075', 6: '\u2076', 7: '\u2077', 8: '\u2078', 9: '\u2079' };
export const powerText = (v) => `10${[...String(Math.round(Math.log10(v)))].map((c) => SUPERSCRIPTS[c]).join('')}`;

// The powers of ten of a range, every one where there is room, every
// second or more where not.
function powers(min, max, room) {
  const low = Math.round(Math.log10(min));
  const high = Math.round(Math.log10(max));
  const every = Math.max(1, Math.ceil((high - low) / Math.max(1, room)));
  const ticks = [];
  for (let k = low; k <= high; ++k) if ((k - low) % every === 0) ticks.push(powerOfTen(k));
  return ticks;
}

// ---- the key below the axes ----

const KEY_FONT_PX = 12;
const KEY_ROW = 18;
const KEY_SWATCH = 28;
const KEY_GAP = 6;
const KEY_SPACING = 16;
const KEY_MARGIN = 8;

let keyMeasuring = null;
function textWidth(text) {
  keyMeasuring ??= new OffscreenCanvas(1, 1).getContext('2d');
  keyMeasuring.font = `${KEY_FONT_PX}px ${CHART_FONT}`;
  return keyMeasuring.measureText(text).width;
}

// The key's entries in rows no wider than `width`, each at its left edge:
// [[{ mark, label, left }]].
function keyRows(entries, width) {
  const rows = [[]];
  let left = KEY_MARGIN;
  for (const [mark, label] of entries) {
    const entryWidth = KEY_SWATCH + KEY_GAP + textWidth(label);
    if (rows.at(-1).length > 0 && left + entryWidth > width - KEY_MARGIN) {
      rows.push([]);
      left = KEY_MARGIN;
    }
    rows.at(-1).push({ mark, label, left });
    left += entryWidth + KEY_SPACING;
  }
  return rows;
}

// A mark's look at (x, y) on the canvas, `px` canvas pixels to a CSS pixel
// of the chart; `extent` the room a line or a vertical line takes.
function drawMark(ctx, mark, x, y, px, extent) {
  const look = MARKS[mark];
  ctx.save();
  ctx.strokeStyle = look.colour;
  ctx.fillStyle = look.colour;
  ctx.lineWidth = SERIES_WIDTH * px;
  if (look.line) {
    ctx.setLineDash(look.line.map((d) => d * px));
    ctx.beginPath();
    ctx.moveTo(x - extent / 2, y);
    ctx.lineTo(x + extent / 2, y);
    ctx.stroke();
  }
  if (look.vertical) {
    ctx.setLineDash(look.vertical.map((d) => d * px));
    ctx.beginPath();
    ctx.moveTo(x, y - extent / 2);
    ctx.lineTo(x, y + extent / 2);
    ctx.stroke();
  }
  ctx.setLineDash([]);
  if (look.dot) {
    ctx.beginPath();
    ctx.arc(x, y, (look.dot / 2) * px, 0, 2 * Math.PI);
    ctx.fill();
  }
  if (look.ring) {
    ctx.beginPath();
    ctx.arc(x, y, (look.ring / 2) * px, 0, 2 * Math.PI);
    ctx.stroke();
  }
  ctx.restore();
}

function drawKey(u, rows, px) {
  const { ctx } = u;
  const top = ctx.canvas.height - rows.length * KEY_ROW * px;
  ctx.save();
  ctx.font = `${Math.round(KEY_FONT_PX * px)}px ${CHART_FONT}`;
  ctx.textAlign = 'left';
  ctx.textBaseline = 'middle';
  ctx.fillStyle = TEXT_COLOUR;
  rows.forEach((row, r) => {
    const y = top + (r + 0.5) * KEY_ROW * px;
    for (const { mark, label, left } of row) {
      const x = left * px;
      const extent = (MARKS[mark].vertical ? KEY_ROW - 4 : KEY_SWATCH) * px;
      drawMark(ctx, mark, x + (KEY_SWATCH / 2) * px, y, px, extent);
      ctx.fillText(label, x + (KEY_SWATCH + KEY_GAP) * px, y);
    }
  });
  ctx.restore();
}

// The marks at single places: a ring at its point, a vertical line across
// the plot at its x; clipped to the plot.
function drawMarks(u, marks, px) {
  const { ctx, bbox } = u;
  ctx.save();
  ctx.beginPath();
  ctx.rect(bbox.left, bbox.top, bbox.width, bbox.height);
  ctx.clip();
  for (const [mark, , x, y] of marks) {
    const left = u.valToPos(x, 'x', true);
    const look = MARKS[mark];
    if (look.vertical) drawMark(ctx, mark, left, bbox.top + bbox.height / 2, px, bbox.height);
    else drawMark(ctx, mark, left, u.valToPos(y, 'y', true), px, 0);
  }
  ctx.restore();
}

// ---- the chart ----

const PLOT_HEIGHT = 300;
const TICK_ROOM = 48; // CSS pixels a power of ten's label wants along an axis

function axis(scale, title, unit, room, more = {}) {
  const fontPx = (size) => Math.max(1, Math.round(size * unit));
  return {
    scale,
    side: scale === 'x' ? 2 : 3,
    label: title,
    labelFont: `bold ${fontPx(12)}px ${CHART_FONT}`,
    labelSize: 22 * unit,
    labelGap: 2 * unit,
    font: `${fontPx(12)}px ${CHART_FONT}`,
    stroke: TEXT_COLOUR,
    gap: 4 * unit,
    size: (scale === 'y' ? 48 : 26) * unit,
    grid: { stroke: GRID_COLOUR, width: unit },
    ticks: { stroke: '#888', width: unit, size: 5 * unit },
    splits: (u, i, min, max) => powers(min, max, room),
    // Every power of ten chosen is labelled (uPlot would leave some out).
    filter: (u, ticks) => ticks,
    values: (u, ticks) => ticks.map(powerText),
    ...more,
  };
}

// uPlot's options and data for the chart of `kind` ('profile' or 'method')
// of a record, `width` CSS pixels wide at unit 1.
export function chart(kind, record, { width, unit = 1 }) {
  const shape = KINDS[kind];
  const part = record[kind];
  const x = shape.x(part);
  const series = shape.series(part);
  const marks = shape.marks(part);
  const rows = keyRows([...series, ...marks], width);
  const keyHeight = rows.length * KEY_ROW + 4;
  // uPlot draws at `unit` CSS pixels a pixel of the chart, each of them
  // uPlot.pxRatio canvas pixels.
  const px = unit * uPlot.pxRatio;
  const xRange = decades([x]);
  const yRange = decades(shape.ranged(part));
  const plotWidth = width - 80;
  const options = {
    width: width * unit,
    height: (PLOT_HEIGHT + keyHeight) * unit,
    legend: { show: false },
    cursor: { show: false },
    select: { show: false },
    padding: [12 * unit, 16 * unit, 0, 0],
    scales: {
      x: { distr: 3, log: 10, auto: false, range: () => xRange },
      y: { distr: 3, log: 10, auto: false, range: () => yRange },
    },
    axes: [
      axis('x', shape.xTitle, unit, plotWidth / TICK_ROOM),
      axis('y', shape.yTitle, unit, PLOT_HEIGHT / (TICK_ROOM / 1.5)),
      // The key's room, below the x axis and its title.
      axis('x', null, unit, 0, { size: keyHeight * unit, labelSize: 0, grid: { show: false }, ticks: { show: false },
        splits: () => [], values: () => [] }),
    ],
    series: [
      {},
      ...series.map(([mark, label]) => {
        const look = MARKS[mark];
        return {
          label,
          stroke: look.colour,
          width: look.line ? SERIES_WIDTH * unit : 0,
          dash: look.line?.map((d) => d * px),
          paths: look.line ? undefined : () => null,
          points: look.dot
            ? { show: true, size: look.dot * unit, width: unit, stroke: look.colour, fill: look.colour }
            : { show: false },
        };
      }),
    ],
    hooks: {
      draw: [(u) => {
        drawMarks(u, marks, px);
        drawKey(u, rows, px);
      }],
    },
  };
  const data = [x, ...series.map(([, , values]) => shown(values))];
  return { options, data };
}

// A chart drawn into `element` (uPlot's own elements inside it).
export const drawChart = (kind, record, element, size) => {
  const { options, data } = chart(kind, record, size);
  return new uPlot(options, data, element);
};
