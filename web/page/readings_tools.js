// The readings table beside the window (readings.js keeps its rows) and
// its buttons: a probe's row added, the table copied, downloaded as CSV, or
// cleared, which asks first when it holds a class's work.
import { READOUTS } from './window_layout.js';
import { $ } from './dom.js';
import { KeptRows, Readings, UNREADABLE_KEY, download } from './readings.js';
import { decimalSeparator } from './decimal_separator.js';
import { keepFocusInside } from './dialog_focus.js';
import { say } from './words.js';

// A table of more rows than this is a class's work: Clear asks first.
const ROWS_CLEARED_WITHOUT_ASKING = 3;

let readings = null;

// A probe's row: the readouts in the table's order, then what the program
// says of the point (its distance to the wire, the exact E and potential)
// and of the wire it probed.
export function addReading(readouts, reading) {
  readings.add([
    ...READOUTS.map(({ quantity }) => readouts[quantity]),
    reading.distance, reading.exactE, reading.potential, reading.length, reading.density,
  ]);
}

function toolStatus(text) {
  $('ToolStatus').textContent = text;
}

// The last row removed, { index, cells }, until it is put back or another
// one goes: one undo.
let removed = null;

function removeRow(tr) {
  const index = tr.sectionRowIndex;
  const next = tr.nextElementSibling ?? tr.previousElementSibling;
  removed = { index, cells: readings.remove(index) };
  (next ?? $('ReadingsScroll')).focus();
  const undo = document.createElement('button');
  undo.id = 'UndoRemove';
  undo.type = 'button';
  undo.textContent = say('readings.undo');
  undo.addEventListener('click', undoRemove);
  // The Undo button stands where the next sentence would: the joiner's text
  // up to it.
  const removedText = say('sentences.join', { first: say('readings.row-removed', { row: index + 1 }), next: '' });
  $('ToolStatus').replaceChildren(removedText, undo);
}

function undoRemove() {
  if (!removed) return;
  const tr = readings.restore(removed.index, removed.cells);
  toolStatus(say('readings.row-back', { row: tr.sectionRowIndex + 1 }));
  removed = null;
  tr.focus();
}

// In the table the arrow keys pick a row (from the table itself, the first
// or the last), and Delete or Backspace removes the row picked.
function tableKeys(event) {
  const rows = $('Readings').tBodies[0].rows;
  const row = event.target.closest?.('#Readings tbody tr');
  if ((event.key === 'Delete' || event.key === 'Backspace') && row) {
    event.preventDefault();
    removeRow(row);
    return;
  }
  if ((event.key !== 'ArrowDown' && event.key !== 'ArrowUp') || rows.length === 0) return;
  const down = event.key === 'ArrowDown';
  const target = row ? (down ? row.nextElementSibling : row.previousElementSibling) : rows[down ? 0 : rows.length - 1];
  event.preventDefault();
  target?.focus();
}

// The rows' points, numbered as the table's rows, for the figures.
export const readingPoints = () => readings.points();

function clearReadings() {
  readings.clear();
  removed = null;
  readings.kept.forgetUnreadable();
  $('StorageNote').textContent = '';
  toolStatus(say('readings.cleared'));
}

export function initReadings() {
  readings = new Readings($('Readings'), $('ReadingsScroll'), new KeptRows(() => {
    $('StorageNote').textContent = say('readings.not-kept');
  }, () => {
    $('StorageNote').textContent = say('readings.unreadable', { key: UNREADABLE_KEY });
  }));

  $('ReadingsScroll').addEventListener('keydown', tableKeys);

  $('CopyReadings').addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText(readings.asTabSeparated());
      toolStatus(say('readings.copied', { rows: readings.rows.length }));
    } catch {
      toolStatus(say('readings.copy-refused'));
    }
  });
  $('DownloadReadings').addEventListener('click', () => {
    download(new Blob([readings.asCsv(decimalSeparator())], { type: 'text/csv' }), 'quelvane-readings.csv');
  });

  const clearBox = $('ClearBox');
  keepFocusInside(clearBox);
  $('ClearReadings').addEventListener('click', () => {
    if (readings.rows.length <= ROWS_CLEARED_WITHOUT_ASKING) {
      clearReadings();
      return;
    }
    $('ClearBoxText').textContent = say('readings.clear-question', { rows: readings.rows.length });
    clearBox.returnValue = '';
    clearBox.showModal();
    $('ClearBoxKeep').focus();
  });
  // OK, Keep or Esc: the focus goes back to Clear.
  clearBox.addEventListener('close', () => {
    if (clearBox.returnValue === 'clear') clearReadings();
    $('ClearReadings').focus();
  });
}
