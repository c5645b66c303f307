// The readings table beside the window (readings.js keeps its rows) and
// its buttons: a probe's row added, the table copied, downloaded as CSV, or
// cleared, which asks first when it holds a class's work.
import { READOUTS } from './window_layout.js';
import { $ } from './dom.js';
import { KeptRows, Readings, download } from './readings.js';
import { decimalSeparator } from './decimal_separator.js';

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

function clearReadings() {
  readings.clear();
  toolStatus('The readings are cleared.');
}

export function initReadings() {
  readings = new Readings($('Readings'), $('ReadingsScroll'), new KeptRows(() => {
    $('StorageNote').textContent =
      'This browser does not let the page keep the readings: they last until this page is closed or reloaded. ' +
      'Copy them or download them before.';
  }));

  $('CopyReadings').addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText(readings.asTabSeparated());
      toolStatus(`Copied ${readings.rows.length} rows: paste them into a spreadsheet.`);
    } catch {
      toolStatus('This browser did not let the page copy; use Download CSV instead.');
    }
  });
  $('DownloadReadings').addEventListener('click', () => {
    download(new Blob([readings.asCsv(decimalSeparator())], { type: 'text/csv' }), 'quelvane-readings.csv');
  });

  const clearBox = $('ClearBox');
  $('ClearReadings').addEventListener('click', () => {
    if (readings.rows.length <= ROWS_CLEARED_WITHOUT_ASKING) {
      clearReadings();
      return;
    }
    $('ClearBoxText').textContent =
      `Clear all ${readings.rows.length} readings? They are kept nowhere else: copy or download them first to keep them.`;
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
