// The field lines and equipotentials over the drawing area, while the user
// asks for them (ShowLines): an SVG over the window, never in its picture,
// drawn from the last Plot's record (lines.js), and beside the box the
// record's sentence, which screen readers read in the overlay's place. The
// lines are asked for while wanted (lesson_requests.js). The choice is kept
// in the browser's storage, apart from the readings: where the browser keeps
// nothing, it lasts for the visit.
import { $ } from './dom.js';
import { update, watch } from './state.js';
import { LABEL_FONT, LABEL_HALO, LEADER_WIDTH, LINE_COLOURS, LINE_WIDTH, planOf } from './lines.js';

const CHOICE_KEY = 'quelvane.showLines';

function keptChoice() {
  try {
    return globalThis.localStorage.getItem(CHOICE_KEY) === 'shown';
  } catch {
    return false;
  }
}

function keepChoice(shown) {
  try {
    globalThis.localStorage.setItem(CHOICE_KEY, shown ? 'shown' : 'hidden');
  } catch {
    // Kept for this visit only.
  }
}

const SVG = 'http://www.w3.org/2000/svg';
function svgElement(name, attributes) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  return element;
}

const linePath = (d, kind, more = {}) =>
  svgElement('path', { d, 'data-lines': kind, fill: 'none', stroke: LINE_COLOURS[kind], 'stroke-width': LINE_WIDTH, ...more });

function drawOverlay(plan) {
  const labels = plan.equipotentials.map(({ volts, label, at }) => {
    const text = svgElement('text', {
      x: at.x, y: at.y, 'data-volts': volts, fill: LINE_COLOURS.equipotential,
      stroke: '#fff', 'stroke-width': 2 * LABEL_HALO, 'stroke-linejoin': 'round', 'paint-order': 'stroke',
      'text-anchor': 'middle', 'dominant-baseline': 'central', style: `font: ${LABEL_FONT}`,
    });
    text.textContent = label;
    return text;
  });
  const leaders = plan.equipotentials.filter(({ leader }) => leader).map(({ leader, volts }) =>
    linePath(leader, 'equipotential', { 'data-lines': 'leader', 'data-volts': volts, 'stroke-width': LEADER_WIDTH }));
  $('Lines').replaceChildren(
    ...plan.fieldLines.map(({ d }) => linePath(d, 'field')),
    ...plan.equipotentials.map(({ d, volts }) => linePath(d, 'equipotential', { 'data-volts': volts })),
    ...leaders,
    ...labels,
  );
}

let overlaid = null; // the record the overlay shows

function showLines(now, before) {
  if (now.showLines === before.showLines && now.lines === before.lines) return;
  const shown = now.showLines && now.lines !== null;
  if (shown && overlaid !== now.lines) {
    drawOverlay(planOf(now.lines));
    overlaid = now.lines;
    // Which wire's lines these are (its length): they come a moment after
    // its Plot.
    $('Lines').dataset.length = String(now.wire.length);
  }
  $('Lines').style.display = shown ? '' : 'none';
  $('LinesDescription').textContent = shown ? now.lines.description : '';
  $('LinesDescription').hidden = !shown;
}

export function initLinesView() {
  watch(showLines);
  const box = $('ShowLines');
  box.checked = keptChoice();
  update({ showLines: box.checked });
  // Ticked again, the box asks again for lines whose request failed.
  box.addEventListener('change', () => {
    keepChoice(box.checked);
    update({ showLines: box.checked, linesFailed: false });
  });
}
