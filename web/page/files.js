// The files the page offers: their names, the CSV text of a table, and the
// download itself, said in the tools' status line.
import { state, update } from './state.js';
import { say } from './words.js';

export const READINGS_FILE = 'quelvane-readings.csv';

// A figure's file, named by the wire it shows: quelvane-6m-3.png,
// quelvane-6m-3-2x.png (quelvane.png before a wire is plotted).
export const figureFileName = (base, scale) =>
  `${base}${state.fileStem ? `-${state.fileStem}` : ''}${scale === 1 ? '' : `-${scale}x`}.png`;

// Rows of texts (a header first) as CSV as spreadsheets read it in the
// user's language: where the decimal separator is a comma the fields are
// separated by semicolons.
export function csvText(rows, decimalSeparator) {
  const separator = decimalSeparator === ',' ? ';' : ',';
  const quote = (c) => (/["\r\n]/.test(c) || c.includes(separator) ? `"${c.replaceAll('"', '""')}"` : c);
  return rows.map((r) => r.map(quote).join(separator)).join('\r\n') + '\r\n';
}

// Offers `blob` to the user as a file called `name`, and says so in the
// tools' status line.
export function download(blob, name) {
  update({ toolStatus: Object.freeze({ text: say('file.saved', { file: name }), undo: false }) });
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}
