// The readings table beside the window (state.readings, kept by
// readings_store.js) and its buttons: the table copied, downloaded as CSV,
// or cleared, which asks first when it holds a class's work; a row picked
// and removed, and put back once.
import { $ } from './dom.js';
import { state, update, watch } from './state.js';
import { COLUMNS, tabSeparated, withHeader } from './readings.js';
import { KeptRows, UNREADABLE_KEY } from './readings_store.js';
import { READINGS_FILE, csvText, download } from './files.js';
import { decimalSeparator } from './decimal_separator.js';
import { keepFocusInside } from './dialog_focus.js';
import { say } from './words.js';

// A table of more rows than this is a class's work: Clear asks first.
const ROWS_CLEARED_WITHOUT_ASKING = 3;

let kept = null;
// The rows as the storage last gave them: not written back.
let rowsFromStorage = null;

const tableBody = () => $('Readings').tBodies[0];
const status = (text, undo = false) => Object.freeze({ text, undo });

function rowElement(row, at = -1) {
  const tr = tableBody().insertRow(at);
  tr.tabIndex = -1; // picked by a click or the arrow keys, for Delete
  for (const cell of row.cells) tr.insertCell().textContent = cell;
  return tr;
}

// The newest row scrolled into view when the browser next lays the page
// out anyway: asking for the table's height at once would lay it out
// before the readouts can show (several milliseconds on a long table).
let scrollPending = false;
function scrollToNewestSoon() {
  if (scrollPending) return;
  scrollPending = true;
  requestAnimationFrame(() => {
    scrollPending = false;
    const scroller = $('ReadingsScroll');
    scroller.scrollTop = scroller.scrollHeight;
  });
}

// Where `after` differs from `before` by one row: { added: index } or
// { removed: index }; else null.
function oneRowChanged(before, after) {
  const [longer, shorter] = after.length > before.length ? [after, before] : [before, after];
  if (longer.length !== shorter.length + 1) return null;
  let at = 0;
  while (at < shorter.length && shorter[at] === longer[at]) ++at;
  for (let i = at; i < shorter.length; ++i) if (shorter[i] !== longer[i + 1]) return null;
  return after === longer ? { added: at } : { removed: at };
}

// A row added or removed changes that row alone (a probe's row is added on
// every probe, and the focus stays on the rows the user picks); any other
// change shows the table anew.
function showRows(now, before) {
  if (now.readings === before.readings) return;
  const change = oneRowChanged(before.readings, now.readings);
  if (change?.removed !== undefined) {
    tableBody().rows[change.removed].remove();
  } else if (change?.added !== undefined) {
    rowElement(now.readings[change.added], change.added);
    if (change.added === now.readings.length - 1) scrollToNewestSoon();
  } else {
    tableBody().replaceChildren();
    for (const row of now.readings) rowElement(row);
  }
}

function keepRows(now, before) {
  if (now.readings !== before.readings && now.readings !== rowsFromStorage) kept.save(now.readings);
}

function showStorageNote(now, before) {
  if (now.storageNote !== before.storageNote) $('StorageNote').textContent = now.storageNote;
}

function removeRow(tr) {
  const index = tr.sectionRowIndex;
  const row = state.readings[index];
  // The Undo button stands where the next sentence would: the joiner's text
  // up to it.
  const removedText = say('sentences.join', { first: say('readings.row-removed', { row: index + 1 }), next: '' });
  update({
    readings: Object.freeze(state.readings.toSpliced(index, 1)),
    removedReading: Object.freeze({ index, row }),
    toolStatus: status(removedText, true),
  });
  const rows = tableBody().rows;
  (rows[index] ?? rows[index - 1] ?? $('ReadingsScroll')).focus();
}

export function undoRemove() {
  const removed = state.removedReading;
  if (!removed) return;
  const at = Math.min(removed.index, state.readings.length);
  update({
    readings: Object.freeze(state.readings.toSpliced(at, 0, removed.row)),
    removedReading: null,
    toolStatus: status(say('readings.row-back', { row: at + 1 })),
  });
  tableBody().rows[at].focus();
}

// In the table the arrow keys pick a row (from the table itself, the first
// or the last), and Delete or Backspace removes the row picked.
function tableKeys(event) {
  const rows = tableBody().rows;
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

function clearReadings() {
  kept.forgetUnreadable();
  update({
    readings: Object.freeze([]), removedReading: null, storageNote: '', toolStatus: status(say('readings.cleared')),
  });
}

async function copyReadings() {
  try {
    await navigator.clipboard.writeText(tabSeparated(state.readings));
    update({ toolStatus: status(say('readings.copied', { rows: state.readings.length })) });
  } catch {
    update({ toolStatus: status(say('readings.copy-refused')) });
  }
}

function initClearBox() {
  const clearBox = $('ClearBox');
  keepFocusInside(clearBox);
  $('ClearReadings').addEventListener('click', () => {
    const rows = state.readings.length;
    if (rows <= ROWS_CLEARED_WITHOUT_ASKING) {
      clearReadings();
      return;
    }
    $('ClearBoxText').textContent = say('readings.clear-question', { rows });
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

function showHeader() {
  $('Readings').tHead.rows[0].append(...COLUMNS.map((name) => {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = name;
    return th;
  }));
}

// The rows the storage holds, shown as the table; another tab's, when it
// writes them.
function loadKeptRows() {
  kept = new KeptRows(
    () => update({ storageNote: say('readings.not-kept') }),
    () => update({ storageNote: say('readings.unreadable', { key: UNREADABLE_KEY }) }),
  );
  const fromStorage = (rows) => {
    rowsFromStorage = Object.freeze(rows);
    update({ readings: rowsFromStorage });
  };
  fromStorage(kept.load());
  kept.watch(fromStorage);
}

export function initReadingsView() {
  showHeader();
  watch(showRows);
  watch(keepRows);
  watch(showStorageNote);
  loadKeptRows();
  $('ReadingsScroll').addEventListener('keydown', tableKeys);
  $('CopyReadings').addEventListener('click', copyReadings);
  $('DownloadReadings').addEventListener('click', () => {
    download(new Blob([csvText(withHeader(state.readings), decimalSeparator())], { type: 'text/csv' }), READINGS_FILE);
  });
  initClearBox();
}
