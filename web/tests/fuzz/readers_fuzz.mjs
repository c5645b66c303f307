// The page's readers of outside text, fed random inputs by Node: the link's
// preset parser, the loader of the readings kept in the browser's storage,
// and the CSV writer, each against properties that must hold for every
// input. A small seeded generator rather than a library: an input that
// fails is printed with its seed and becomes a row of the table below
// (REGRESSIONS), run first every time.
//
//   node readers_fuzz.mjs [--seconds N | --runs N] [--seed S]
//
// QUELVANE_SITE names the built site, whose modules are the ones tested.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import process from 'node:process';
import { pathToFileURL } from 'node:url';

const site = process.env.QUELVANE_SITE;
if (!site) throw new Error('QUELVANE_SITE is not set: it names the built site folder (<build>/site)');
const load = (name) => import(pathToFileURL(join(site, name)).href);
const { COLUMNS } = await load('readings.js');
const { KeptRows, UNREADABLE_KEY, keptRowsOf } = await load('readings_store.js');
const { csvText } = await load('files.js');
const { readPreset, spaceLikeCharacters } = await load('link_preset.js');

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(`--${name}`);
  return at >= 0 ? Number(args[at + 1]) : fallback;
};
const seconds = option('seconds', 0);
const runs = option('runs', seconds > 0 ? Infinity : 3000);
const firstSeed = option('seed', Date.now() % 2 ** 31);

// ---- random inputs ----

// Mulberry32: small, seeded, good enough to pick characters.
function generator(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (n) => Math.floor(next() * n);
  const pick = (list) => list[int(list.length)];
  // Characters that matter to the readers, and any others.
  const interesting = [
    ' ', '\u00a0', '\u202f', '\u2009', '\u3000', '\u200b', '\ufeff', '\t', '\n', '\r', '"', ',', ';', '.', '=', '&',
    '?', '%', '+', '-', 'e', 'E', '0', '1', '5', '9', 'length', 'density', 'lenght', '%20', '%E2%80%AF', '%0A', '%',
    '{', '}', '[', ']', ':', '\\', 'version', 'rows', 'null', 'true', '\u0000', '\ud83d\ude00', '\ud800',
  ];
  const character = () => {
    const r = next();
    if (r < 0.6) return pick(interesting);
    if (r < 0.85) return String.fromCharCode(0x20 + int(0x5f));
    return String.fromCodePoint(int(0x30000));
  };
  const text = (max = 12) => Array.from({ length: int(max + 1) }, character).join('');
  return { next, int, pick, text };
}

// ---- the properties ----

const ASCII_SPACE = 0x20;
const isSpaceLike = (c) => /[\p{Zs}\u200b-\u200d\u2028\u2029\u2060\ufeff]/u.test(c) && c.codePointAt(0) !== ASCII_SPACE;

// The preset parser: never throws; the texts are the query's first values
// of its two names; a note names every other parameter; every space-like
// character of a text is named, and nothing else.
function presetHolds(search) {
  const { texts, notes } = readPreset(search);
  const query = new URLSearchParams(search);
  for (const name of ['length', 'density']) {
    assert.equal(texts[name], query.has(name) ? query.get(name) : undefined, `${name} of ${JSON.stringify(search)}`);
    const named = spaceLikeCharacters(texts[name] ?? '').map((n) => String.fromCodePoint(parseInt(n.slice(2), 16)));
    const expected = [...new Set([...(texts[name] ?? '')].filter(isSpaceLike))];
    assert.deepEqual(named, expected, `the spaces of ${JSON.stringify(texts[name])}`);
    if (expected.length > 0) assert.ok(notes.some((n) => n.startsWith(`The link's ${name} `)), 'a note names them');
  }
  const others = [...query.keys()].filter((n) => n !== 'length' && n !== 'density');
  assert.equal(notes.some((n) => n.includes(' ignored: ')), others.length > 0, 'a note for other parameters');
  for (const name of others) assert.ok(notes.some((n) => n.includes(`'${name}`)), `the note names ${name}`);
}

// A storage in memory, as the browser's.
function memoryStorage(entries = {}) {
  const map = new Map(Object.entries(entries));
  return {
    getItem: (k) => (map.has(k) ? map.get(k) : null),
    setItem: (k, v) => map.set(k, String(v)),
    removeItem: (k) => map.delete(k),
    map,
  };
}
function keptWith(storage) {
  const kept = new KeptRows(() => { throw new Error('the storage reported lost'); }, () => (kept.unreadableSaid = true));
  kept.storage = () => storage;
  return kept;
}

// The loader: never throws; rows of ours or nothing, each with its point
// as numbers or none; the points of rows kept before rows carried them are
// those their cells were written from; an unreadable text is put aside, and
// one put aside before is never overwritten; rows saved read back equal.
function loaderHolds(text, rows, earlierAside, cellPoints = null) {
  const loaded = keptRowsOf(text);
  if (loaded !== null) {
    assert.ok(Array.isArray(loaded));
    for (const { cells, point } of loaded) {
      assert.equal(cells.length, COLUMNS.length);
      assert.ok(cells.every((c) => typeof c === 'string'));
      assert.ok(point === null || (Number.isFinite(point.x) && Number.isFinite(point.y)), JSON.stringify(point));
    }
    if (cellPoints) assert.deepEqual(loaded.map(({ point }) => point), cellPoints, `the points of ${text}`);
  }
  const storage = memoryStorage({ 'quelvane.readings': text, ...(earlierAside === null ? {} : { [UNREADABLE_KEY]: earlierAside }) });
  const kept = keptWith(storage);
  const shown = kept.load();
  assert.deepEqual(shown, loaded ?? []);
  assert.equal(kept.unreadableSaid === true, loaded === null, 'the note exactly for an unreadable text');
  if (loaded === null) assert.equal(storage.getItem(UNREADABLE_KEY), earlierAside ?? text, 'aside, never overwritten');
  else assert.equal(storage.getItem(UNREADABLE_KEY), earlierAside, 'nothing put aside');

  kept.save(rows);
  assert.deepEqual(keptWith(storage).load(), rows, 'saved rows read back');
}

// An independent reader of CSV (RFC 4180, with the writer's separator):
// what the writer writes must read back as the rows it was given.
function readCsv(text, separator) {
  const rows = [];
  let row = [];
  let cell = '';
  let i = 0;
  let quoted = false;
  while (i < text.length) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { cell += '"'; i += 2; continue; }
      if (c === '"') { quoted = false; i += 1; continue; }
      cell += c;
      i += 1;
      continue;
    }
    if (c === '"' && cell === '') { quoted = true; i += 1; continue; }
    if (c === separator) { row.push(cell); cell = ''; i += 1; continue; }
    if (c === '\r' && text[i + 1] === '\n') { row.push(cell); rows.push(row); row = []; cell = ''; i += 2; continue; }
    if (c === '"' || c === '\r' || c === '\n') throw new Error(`an unquoted ${JSON.stringify(c)} at ${i}`);
    cell += c;
    i += 1;
  }
  if (quoted || cell !== '' || row.length > 0) throw new Error('the text ends inside a row');
  return rows;
}

function csvHolds(rows, decimalSeparator) {
  const separator = decimalSeparator === ',' ? ';' : ',';
  const text = csvText(rows, decimalSeparator);
  assert.deepEqual(readCsv(text, separator), rows, `CSV of ${JSON.stringify(rows)}`);
}

// ---- one input of each reader from a seed ----

function randomRows(g, columns) {
  return Array.from({ length: g.int(4) }, () => Array.from({ length: columns }, () => g.text(8)));
}

// A probed point's coordinate: as the area has them, or any number.
function randomCoordinate(g) {
  const r = g.next();
  if (r < 0.5) return (g.int(400) - 200) * 0.05;
  if (r < 0.8) return (g.next() - 0.5) * 10 ** g.int(40);
  return g.pick([0, 1e-45, 3e38, -3e38, Number.MIN_VALUE, Number.MAX_VALUE]);
}

// Rows as this table keeps them: cells and a point, or none.
const rowsWithPoints = (g, cellRows) =>
  cellRows.map((cells) => ({ cells, point: g.next() < 0.2 ? null : { x: randomCoordinate(g), y: randomCoordinate(g) } }));

// Rows of cells as earlier versions kept them, x and y written as the
// readouts show them, with either decimal separator; and the points they
// were written from.
function cellsWithPoints(g, cellRows) {
  const points = cellRows.map((cells) => {
    const point = { x: Number(randomCoordinate(g).toFixed(3)), y: Number(randomCoordinate(g).toFixed(3)) };
    const separator = g.pick(['.', ',']);
    [cells[0], cells[1]] = [point.x, point.y].map((v) => v.toFixed(3).replace('.', separator));
    return point;
  });
  return { cellRows, points };
}

function oneRound(seed) {
  const g = generator(seed);
  // A query of known and unknown names, encoded or not.
  const parts = Array.from({ length: g.int(5) }, () => {
    const name = g.next() < 0.5 ? g.pick(['length', 'density', 'lenght', 'unit', 'Density', '']) : g.text(5);
    const value = g.text(8);
    return g.next() < 0.5 ? `${encodeURIComponent(name.toWellFormed())}=${encodeURIComponent(value.toWellFormed())}` : `${name}=${value}`;
  });
  presetHolds(`${g.next() < 0.7 ? '?' : ''}${parts.join(g.pick(['&', '&', ';', '&&']))}`);

  // A kept text: ours of any version, then maybe damaged; or anything.
  const rows = rowsWithPoints(g, randomRows(g, COLUMNS.length));
  let text;
  let cellPoints = null;
  const r = g.next();
  if (r < 0.25) text = JSON.stringify({ version: 3, rows });
  else if (r < 0.5) {
    const earlier = cellsWithPoints(g, randomRows(g, COLUMNS.length));
    cellPoints = earlier.points;
    const version = g.pick([1, 2]);
    const kept = version === 1 ? earlier.cellRows.map((cells) => cells.toSpliced(7, 1)) : earlier.cellRows;
    text = JSON.stringify({ version, rows: kept });
  } else if (r < 0.8) {
    const cellRows = randomRows(g, g.pick([9, 10, 11]));
    const good = JSON.stringify({ version: g.pick([1, 2, 3, 4, '3']), rows: g.next() < 0.5 ? cellRows : rowsWithPoints(g, cellRows) });
    const at = g.int(good.length + 1);
    text = good.slice(0, at) + (g.next() < 0.5 ? g.text(3) : '') + good.slice(at + g.int(4));
  } else text = g.text(30);
  loaderHolds(text, rows, g.next() < 0.3 ? g.text(10) : null, cellPoints);

  csvHolds([COLUMNS, ...randomRows(g, g.int(6) + 1)], g.pick(['.', ',']));
}

// Inputs that once failed, run first: each a seed or a direct case.
const REGRESSIONS = [];

for (const run of REGRESSIONS) run();

const started = Date.now();
let count = 0;
let seed = firstSeed;
for (; count < runs && (seconds === 0 || Date.now() - started < seconds * 1000); ++count, ++seed) {
  try {
    oneRound(seed);
  } catch (error) {
    console.error(`Failed at seed ${seed} (node readers_fuzz.mjs --runs 1 --seed ${seed}):`);
    throw error;
  }
}
console.log(`${count} inputs to each of 3 readers, seeds ${firstSeed} to ${seed - 1}, in ${((Date.now() - started) / 1000).toFixed(1)} s: ` +
  `${count * 3} passed, 0 failed`);
