// The readings kept in the browser's storage, so that a reload, Exit and
// "Start again" or a closed tab loses none of a class's measurements; and
// the rows of every version they have been kept in read back.
import { COLUMNS, POTENTIAL_COLUMN, readingRow } from './readings.js';

// Where the rows are kept: the storage of the page's origin (a copy of
// quelvane.html opened from a disk has an origin of its own, and so its own
// table).
const STORAGE_KEY = 'quelvane.readings';
const STORAGE_VERSION = 3;
// Where a kept text this page cannot read is put aside: damaged, or written
// by something else under our key. It may hold a class's work that a person
// can still rescue by hand, so it is never overwritten by a later one; only
// Clear removes it.
export const UNREADABLE_KEY = 'quelvane.readings.unreadable';

const isCells = (cells, count) =>
  Array.isArray(cells) && cells.length === count && cells.every((c) => typeof c === 'string');
const isPoint = (point) =>
  point === null || (typeof point === 'object' && Number.isFinite(point.x) && Number.isFinite(point.y));

// The point of a row kept before rows carried it: read from its x and y
// cells, in the decimal separator of the page's language when they were
// taken; null where they do not read as numbers.
function pointOfCells(cells) {
  const x = Number(cells[0].replace(',', '.'));
  const y = Number(cells[1].replace(',', '.'));
  return Number.isFinite(x) && Number.isFinite(y) ? { x, y } : null;
}

// Each version the rows have been kept in: whether a kept row is one of
// it, and the row it is in this table. Version 1 kept the cells alone,
// before the potential had its column (an empty cell there: nobody loses
// the measurements of earlier lessons); version 2 the cells alone; version
// 3 the cells and the probed point.
const potentialAt = COLUMNS.indexOf(POTENTIAL_COLUMN);
const KEPT_VERSIONS = {
  1: {
    isRow: (row) => isCells(row, COLUMNS.length - 1),
    asRow: (row) => readingRow(row.toSpliced(potentialAt, 0, ''), pointOfCells(row)),
  },
  2: { isRow: (row) => isCells(row, COLUMNS.length), asRow: (row) => readingRow(row, pointOfCells(row)) },
  [STORAGE_VERSION]: {
    isRow: (row) => typeof row === 'object' && row !== null && isCells(row.cells, COLUMNS.length) && isPoint(row.point),
    asRow: ({ cells, point }) => readingRow(cells, point),
  },
};

// The rows of a kept text in this table's form, or null where it is not
// rows of any version of ours.
export function keptRowsOf(text) {
  let kept;
  try {
    kept = JSON.parse(text);
  } catch {
    return null;
  }
  const version = Object.hasOwn(KEPT_VERSIONS, kept?.version) ? KEPT_VERSIONS[kept.version] : null;
  if (version && Array.isArray(kept.rows) && kept.rows.every(version.isRow)) return kept.rows.map(version.asRow);
  return null;
}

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

  // The kept rows, in this table's form; none where nothing usable is kept.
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

  // Rows of this table's form ({ cells, point }), in the newest version.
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
