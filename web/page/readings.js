// The readings as values: one row for every successful probe, its cells the
// texts exactly as the program gave them (the page formats nothing here),
// with the probed point as numbers beside them for the figures. The storage
// keeps them (readings_store.js), the table shows them (readings_view.js).
import { READOUTS } from './window_layout.js';
import { say } from './words.js';

// The window's readouts, each headed by its quantity and unit as the layout
// table names them, then what the program says of the point and the wire.
export const POTENTIAL_COLUMN = say('readings.potential');
export const COLUMNS = [
  ...READOUTS.map(({ quantity, unit }) => say('readout.heading', { quantity, unit })),
  say('readings.distance'), say('column.exact'), POTENTIAL_COLUMN, say('readings.length'), say('readings.density'),
];

// A row: { cells, point: { x, y } in metres, or null }, frozen, as the
// state holds it.
export const readingRow = (cells, point) =>
  Object.freeze({ cells: Object.freeze([...cells]), point: point && Object.freeze({ x: point.x, y: point.y }) });

// A probe's row from its record: the readouts in the table's order, then
// what the program says of the point (its distance to the wire, the exact E
// and potential) and of the wire it probed; and the probed point.
export function probeReading({ readouts, reading, point }) {
  return readingRow([
    ...READOUTS.map(({ quantity }) => readouts[quantity]),
    reading.distance, reading.exactE, reading.potential, reading.length, reading.density,
  ], point);
}

// The rows' points, numbered as the table numbers its rows (from 1): for
// the figures. A row without one keeps its number all the same.
export const readingPoints = (rows) =>
  rows.flatMap(({ point }, i) => (point ? [{ number: i + 1, x: point.x, y: point.y }] : []));

// Tab-separated, a header line first: pastes into any spreadsheet.
export const tabSeparated = (rows) =>
  [COLUMNS, ...rows.map(({ cells }) => cells)].map((r) => r.map((c) => c.replace(/[\t\r\n]/g, ' ')).join('\t')).join('\r\n') +
  '\r\n';

// The rows with a header line, for a CSV file.
export const withHeader = (rows) => [COLUMNS, ...rows.map(({ cells }) => cells)];
