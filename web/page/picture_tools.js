// The picture files: the drawing area with its axis numbers and names and
// the caption below, as a figure for a worksheet (figure.js); twice the size
// for print, the area's pixels doubled and the text drawn at that size. The
// field lines and equipotentials go in while they are shown.
import { $ } from './dom.js';
import { drawFigure, figureCanvas } from './figure.js';
import { download } from './readings.js';
import { readingPoints } from './readings_tools.js';
import { state } from './state.js';

const shownLines = () => (state.showLines ? state.lines : null);

// What the user chose to have in the figures besides the window's picture.
const figureOptions = () => ({
  points: $('NumberPoints').checked ? readingPoints() : [],
  white: $('WhiteFigures').checked,
});

// A figure's file, named by the wire it shows: quelvane-6m-3.png,
// quelvane-6m-3-2x.png (quelvane.png before a wire is plotted).
export const figureFileName = (base, scale) =>
  `${base}${state.fileStem ? `-${state.fileStem}` : ''}${scale === 1 ? '' : `-${scale}x`}.png`;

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

export function initPictureTools() {
  $('SavePicture').addEventListener('click', () => saveFigure(1));
  $('SavePicture2x').addEventListener('click', () => saveFigure(2));
  window.addEventListener('beforeprint', showPrintedFigure);
}
