// The lesson's charts beside the window (below it on a narrow screen), each
// with what the program says of it: the point it is drawn for, its sentence
// (which also describes the chart to screen readers), its numbers as a table
// on demand, and its ways out of the page (CSV, PNG at one and two times the
// size). They show the newest charts the lesson worker has answered; while
// newer ones are being worked out the section says it is busy. Which tables
// are shown is the state's (numbersShown).
import { $ } from './dom.js';
import { chartsAwaited, state, update, watch } from './state.js';
import { drawChart } from './charts.js';
import { chartPicture } from './chart_figure.js';
import { csvText, download, figureFileName } from './files.js';
import { decimalSeparator } from './decimal_separator.js';
import { joinSentences, say } from './words.js';

// Each chart's elements are named by its prefix: ProfileChart, ProfileTable...
const CHARTS = [
  { kind: 'profile', prefix: 'Profile', title: say('chart.profile.title'), file: 'quelvane-near-and-far' },
  { kind: 'method', prefix: 'Method', title: say('chart.method.title'), file: 'quelvane-method' },
];

const element = (chart, part) => $(`${chart.prefix}${part}`);

// A chart's section from the page's template, its ids and the references
// to them made its own.
const ID_ATTRIBUTES = ['id', 'aria-labelledby', 'aria-describedby', 'aria-controls'];
function chartSection(chart) {
  const section = $('ChartTemplate').content.firstElementChild.cloneNode(true);
  for (const node of [section, ...section.querySelectorAll('*')]) {
    for (const name of ID_ATTRIBUTES) {
      const value = node.getAttribute(name);
      if (value !== null) node.setAttribute(name, value.replaceAll('@', chart.prefix));
    }
  }
  return section;
}

const onScreen = new Map(); // kind -> the uPlot on the screen

function drawOnScreen(chart, record) {
  const holder = element(chart, 'Chart');
  onScreen.get(chart.kind)?.destroy();
  onScreen.set(chart.kind, drawChart(chart.kind, record, holder, { width: Math.max(240, holder.clientWidth) }));
}

function fillTable(chart, { columns, rows }, heading) {
  const table = element(chart, 'Table');
  element(chart, 'TableCaption').textContent = say('chart.table-caption', { title: chart.title, heading });
  const header = table.tHead.rows[0];
  header.replaceChildren(...columns.map((name) => {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = name;
    return th;
  }));
  const body = table.tBodies[0];
  body.replaceChildren();
  for (const cells of rows) {
    const tr = body.insertRow();
    for (const cell of cells) tr.insertCell().textContent = cell;
  }
}

function showCharts(now, before) {
  const awaited = chartsAwaited(now);
  if (awaited !== chartsAwaited(before)) $('Charts').setAttribute('aria-busy', String(awaited));
  if (now.charts === before.charts || !now.charts) return;
  const record = now.charts;
  for (const chart of CHARTS) {
    const part = record[chart.kind];
    element(chart, 'At').textContent = record.heading;
    element(chart, 'Sentence').textContent = part.sentence;
    fillTable(chart, part, record.heading);
    drawOnScreen(chart, record);
  }
}

// A chart's width follows its room: drawn anew, its key laid out again,
// when the room changes (a frame later, since drawing changes the room).
function followRoom() {
  let pending = false;
  const widths = new Map();
  const observer = new ResizeObserver(() => {
    if (pending) return;
    pending = true;
    requestAnimationFrame(() => {
      pending = false;
      for (const chart of CHARTS) {
        const width = element(chart, 'Chart').clientWidth;
        if (state.charts && widths.get(chart.kind) !== width) drawOnScreen(chart, state.charts);
        widths.set(chart.kind, element(chart, 'Chart').clientWidth);
      }
    });
  });
  for (const chart of CHARTS) observer.observe(element(chart, 'Chart'));
}

function toggleNumbers(chart) {
  const { numbersShown } = state;
  update({ numbersShown: Object.freeze({ ...numbersShown, [chart.kind]: !numbersShown[chart.kind] }) });
}

function showNumbers(now, before) {
  if (now.numbersShown === before.numbersShown) return;
  for (const chart of CHARTS) {
    const shown = now.numbersShown[chart.kind] === true;
    element(chart, 'Numbers').setAttribute('aria-expanded', String(shown));
    element(chart, 'TableScroll').hidden = !shown;
  }
}

function downloadCsv(chart) {
  const part = state.charts?.[chart.kind];
  if (!part) return;
  download(new Blob([csvText([part.columns, ...part.rows], decimalSeparator())], { type: 'text/csv' }), `${chart.file}.csv`);
}

async function savePicture(chart, scale) {
  const record = state.charts;
  if (!record) return;
  const caption = joinSentences(state.wireCaption, record[chart.kind].sentence);
  const picture = await chartPicture(chart.kind, record, { title: chart.title, heading: record.heading, caption }, scale);
  const name = figureFileName(chart.file, scale);
  picture.toBlob((blob) => blob && download(blob, name), 'image/png');
}

export function initChartsView() {
  $('Charts').append(...CHARTS.map(chartSection));
  for (const chart of CHARTS) element(chart, 'Title').textContent = chart.title;
  watch(showCharts);
  watch(showNumbers);
  followRoom();
  for (const chart of CHARTS) {
    element(chart, 'Numbers').addEventListener('click', () => toggleNumbers(chart));
    element(chart, 'Csv').addEventListener('click', () => downloadCsv(chart));
    element(chart, 'Png').addEventListener('click', () => savePicture(chart, 1));
    element(chart, 'Png2x').addEventListener('click', () => savePicture(chart, 2));
  }
}
