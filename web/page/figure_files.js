// The window's figure as files and on paper: the drawing area with its axis
// numbers and names and the caption below (figure.js), saved as a PNG at
// the window's size and twice that for print, the area's pixels doubled
// and the text drawn at that size; and drawn in the window's place when the
// browser prints. The field lines and equipotentials go in while they are
// shown, the readings' points on request.
import { $ } from './dom.js';
import { drawFigure, figureCanvas } from './figure.js';
import { download, figureFileName } from './files.js';
import { readingPoints } from './readings.js';
import { state } from './state.js';

const shownLines = () => (state.showLines ? state.lines : null);

// What the user chose to have in the figures besides the window's picture.
const figureOptions = () => ({
  points: $('NumberPoints').checked ? readingPoints(state.readings) : [],
  white: $('WhiteFigures').checked,
});

function saveFigure(scale) {
  const name = figureFileName('quelvane', scale);
  figureCanvas($('Form1'), state.caption, scale, shownLines(), figureOptions())
    .toBlob((blob) => blob && download(blob, name), 'image/png');
}

// What a printed page shows in the window's place: the figure at twice the
// size, drawn when the browser is about to print.
function showPrintedFigure() {
  const printed = $('PrintFigure');
  drawFigure(printed, $('Form1'), state.caption, 2, shownLines(), figureOptions());
  printed.setAttribute('aria-label', state.caption);
}

export function initFigureFiles() {
  $('SavePicture').addEventListener('click', () => saveFigure(1));
  $('SavePicture2x').addEventListener('click', () => saveFigure(2));
  window.addEventListener('beforeprint', showPrintedFigure);
}
