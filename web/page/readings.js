// The readings table beside the window: one row for every successful probe,
// with the texts exactly as the program gave them, kept in the browser's
// storage so that a reload, Exit and "Start again" or a closed tab loses
// none of a class's measurements, and the ways out of the page for them
// (clipboard, CSV). The page formats nothing here: every cell is a text the
// core produced.
import { READOUTS } from './window_layout.js';
import { say } from './words.js';

// The window's readouts, each headed by its quantity and unit as the layout
// table names them, then what the program says of the point and the wire.
const POTENTIAL_COLUMN = say('readings.potential');
export const COLUMNS = [
  ...READOUTS.map(({ quantity, unit }) => say('readout.heading', { quantity, unit })),
  say('readings.distance'), say('column.exact'), POTENTIAL_COLUMN, say('readings.length'), say('readings.density'),
];

// Where the rows are kept: the storage of the page's origin (a copy of
// quelvane.html opened from a disk has an origin of its own, and so its own
// table).
const STORAGE_KEY = 'quelvane.readings';
const STORAGE_VERSION = 2;
// Where a kept text this page cannot read is put aside: damaged, or written
// by something else under our key. It may hold a class's work that a person
// can still rescue by hand, so it is never overwritten by a later one; only
// Clear removes it.
export const UNREADABLE_KEY = 'quelvane.readings.unreadable';

// Each version the rows have been kept in: a row's cells then, and the row
// it is in this table. Rows kept before the potential had its column have
// an empty cell there: nobody loses the measurements of earlier lessons.
const potentialAt = COLUMNS.indexOf(POTENTIAL_COLUMN);
const KEPT_VERSIONS = {
  1: { cells: COLUMNS.length - 1, asRow: (row) => row.toSpliced(potentialAt, 0, '') },
  [STORAGE_VERSION]: { cells: COLUMNS.length, asRow: (row) => row },
};

const isRowOf = (cells) => (row) =>
  Array.isArray(row) && row.length === cells && row.every((c) => typeof c === 'string');

// The rows in the browser's storage. Every use of the storage may throw (a
// full one, one a school's policy or a private window disables, one the
// user cleared under the page): then the table lives for this visit only, and
// `onLost` is told, once. A kept text that is not rows of ours is put aside
// (UNREADABLE_KEY) and `onUnreadable` told.
export class KeptRows {
  constructor(onLost, onUnreadable = () => {}) {
    this.onLost = onLost;
    this.onUnreadable = onUnreadable;
    this.lost = false;
  }

  // The storage itself; merely asking for it throws where it is disabled.
  storage() {
    return globalThis.localStorage;
  }

  attempt(action, fallback) {
    try {
      return action();
    } catch {
      if (!this.lost) {
        this.lost = true;
        this.onLost();
      }
      return fallback;
    }
  }

  // The kept rows, in this table's columns; none where nothing usable is
  // kept.
  load() {
    const text = this.attempt(() => this.storage().getItem(STORAGE_KEY), null);
    if (text === null) return [];
    const rows = keptRowsOf(text);
    if (rows !== null) return rows;
    // Not ours, or damaged: aside before the next row written replaces it.
    this.attempt(() => {
      const storage = this.storage();
      if (storage.getItem(UNREADABLE_KEY) === null) storage.setItem(UNREADABLE_KEY, text);
      storage.removeItem(STORAGE_KEY);
    });
    this.onUnreadable();
    return [];
  }

  // The text put aside, if any; and its removal, when the user clears the
  // table.
  unreadable() {
    return this.attempt(() => this.storage().getItem(UNREADABLE_KEY), null);
  }

  forgetUnreadable() {
    this.attempt(() => this.storage().removeItem(UNREADABLE_KEY));
  }

  save(rows) {
    this.attempt(() => this.storage().setItem(STORAGE_KEY, JSON.stringify({ version: STORAGE_VERSION, rows })));
  }

  // Calls `changed(rows)` when another tab of the same page writes the rows,
  // so that two tabs keep one table rather than overwrite each other's.
  watch(changed) {
    globalThis.addEventListener('storage', (event) => {
      if (event.key === STORAGE_KEY && event.newValue !== null) changed(this.load());
    });
  }
}

// The rows of a kept text in this table's columns, or null where it is not
// rows of any version of ours.
export function keptRowsOf(text) {
  let kept;
  try {
    kept = JSON.parse(text);
  } catch {
    return null;
  }
  const version = Object.hasOwn(KEPT_VERSIONS, kept?.version) ? KEPT_VERSIONS[kept.version] : null;
  if (version && Array.isArray(kept.rows) && kept.rows.every(isRowOf(version.cells))) return kept.rows.map(version.asRow);
  return null;
}

export class Readings {
  constructor(table, scroller, kept) {
    this.body = table.tBodies[0];
    this.scroller = scroller;
    this.kept = kept;
    this.scrollPending = false;
    const header = table.tHead.rows[0];
    for (const name of COLUMNS) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = name;
      header.append(th);
    }
    this.show(kept.load());
    kept.watch((rows) => this.show(rows));
  }

  show(rows) {
    this.rows = rows;
    this.body.replaceChildren();
    for (const cells of rows) this.appendRow(cells);
  }

  appendRow(cells) {
    const tr = this.body.insertRow();
    tr.tabIndex = -1; // picked by a click or the arrow keys, for Delete
    for (const cell of cells) tr.insertCell().textContent = cell;
  }

  // The probed points of the rows, in metres, numbered as the table numbers
  // its rows (from 1): for the figures. The cells are the readouts' texts,
  // in the decimal separator of the page's language when they were taken.
  points() {
    return this.rows.map((cells, i) => ({ number: i + 1, x: Number(cells[0].replace(',', '.')), y: Number(cells[1].replace(',', '.')) }))
      .filter(({ x, y }) => Number.isFinite(x) && Number.isFinite(y));
  }

  add(cells) {
    this.rows.push(cells);
    this.appendRow(cells);
    this.scrollToNewestSoon();
    this.kept.save(this.rows);
  }

  // The newest row scrolled into view when the browser next lays the page
  // out anyway: asking for the table's height at once would lay it out
  // before the readouts can show (several milliseconds on a long table).
  scrollToNewestSoon() {
    if (this.scrollPending) return;
    this.scrollPending = true;
    requestAnimationFrame(() => {
      this.scrollPending = false;
      this.scroller.scrollTop = this.scroller.scrollHeight;
    });
  }

  clear() {
    this.show([]);
    this.kept.save(this.rows);
  }

  // Row `index` (from 0) taken out; its cells returned, for an undo.
  remove(index) {
    const [cells] = this.rows.splice(index, 1);
    this.body.rows[index].remove();
    this.kept.save(this.rows);
    return cells;
  }

  // A removed row put back where it was.
  restore(index, cells) {
    const at = Math.min(index, this.rows.length);
    this.rows.splice(at, 0, cells);
    const tr = this.body.insertRow(at);
    tr.tabIndex = -1;
    for (const cell of cells) tr.insertCell().textContent = cell;
    this.kept.save(this.rows);
    return tr;
  }

  // Tab-separated, a header line first: pastes into any spreadsheet.
  asTabSeparated() {
    return [COLUMNS, ...this.rows].map((r) => r.map((c) => c.replace(/[\t\r\n]/g, ' ')).join('\t')).join('\r\n') + '\r\n';
  }

  asCsv(decimalSeparator) {
    return csvText([COLUMNS, ...this.rows], decimalSeparator);
  }
}

// Rows of texts (a header first) as CSV as spreadsheets read it in the
// user's language: where the decimal separator is a comma the fields are
// separated by semicolons.
export function csvText(rows, decimalSeparator) {
  const separator = decimalSeparator === ',' ? ';' : ',';
  const quote = (c) => (/["\r\n]/.test(c) || c.includes(separator) ? `"${c.replaceAll('"', '""')}"` : c);
  return rows.map((r) => r.map(quote).join(separator)).join('\r\n') + '\r\n';
}

// Offers `blob` to the user as a file called `name`, and says so in the
// tools' status line (the same words twice get a no-break space, so that
// a screen reader says them again).
export function download(blob, name) {
  const status = document.getElementById('ToolStatus');
  const said = say('file.saved', { file: name });
  status.textContent = status.textContent === said ? `${said}\u00a0` : said;
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}
