// The picture files: the drawing area with its axis numbers and names and
// the caption below, as a figure for a worksheet (figure.js); twice the size
// for print, the area's pixels doubled and the text drawn at that size. The
// field lines and equipotentials go in while they are shown.
import { $ } from './dom.js';
import { drawFigure, figureCanvas } from './figure.js';
import { download } from './readings.js';
import { state } from './state.js';

const shownLines = () => (state.showLines ? state.lines : null);

function saveFigure(scale, name) {
  figureCanvas($('Form1'), state.caption, scale, shownLines()).toBlob((blob) => blob && download(blob, name), 'image/png');
}

// What a printed page shows in the window's place: the figure at twice the
// size, drawn when the browser is about to print.
function showPrintedFigure() {
  const printed = $('PrintFigure');
  drawFigure(printed, $('Form1'), state.caption, 2, shownLines());
  printed.setAttribute('aria-label', state.caption);
}

export function initPictureTools() {
  $('SavePicture').addEventListener('click', () => saveFigure(1, 'quelvane.png'));
  $('SavePicture2x').addEventListener('click', () => saveFigure(2, 'quelvane-2x.png'));
  window.addEventListener('beforeprint', showPrintedFigure);
}
