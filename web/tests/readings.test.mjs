// Around the window: the readings table and its copies (clipboard, CSV in
// the user's language), links that preset the wire.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  axeViolations, closeErrorBox, downloaded, errorBoxOpen, plot, probe, readouts, readingsRows, startSession, withPage,
} from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

const HEADER = [
  'x (m)', 'y (m)', 'Ex (N/C)', 'Ey (N/C)', 'E (N/C)',
  'Distance to wire (m)', 'Exact E (N/C)', 'V (V)', 'Length (m)', 'Density (10^-10 C/m)',
];

// A press on the default wire, a failed press, a new Plot and a press on it:
// the rows of the two good presses, each with the wire it used.
async function probeTwoWires(page, lengthText) {
  await probe(page, 240, 180);
  await probe(page, 160, 200);
  await closeErrorBox(page);
  await plot(page, lengthText, '2');
  await probe(page, 200, 199);
}

test('every good probe adds a row of the texts the program shows', () =>
  withPage(session, {}, async (page) => {
    assert.deepEqual(await readingsRows(page), []);
    await probeTwoWires(page, '100.5');
    assert.deepEqual(await readouts(page), ['0.000', '0.050', '0.000', '71.929', '71.929']);
    assert.deepEqual(await readingsRows(page), [
      ['2.000', '1.000', '1.363', '1.746', '2.215', '1.000', '2.215', '3.770', '4', '2'],
      ['0.000', '0.050', '0.000', '71.929', '71.929', '0.050', '72.000', '27.381', '100.5', '2'],
    ]);
    // A press on the wire between samples: no exact field there.
    await probe(page, 201, 200);
    assert.equal((await readingsRows(page)).at(-1)[6], 'undefined');

    await page.locator('#ClearReadings').click();
    assert.deepEqual(await readingsRows(page), []);
  }));

test('the table copies tab-separated with a header line', () =>
  withPage(session, { permissions: ['clipboard-read', 'clipboard-write'] }, async (page) => {
    await probe(page, 240, 180);
    await page.locator('#CopyReadings').click();
    await page.waitForFunction(() => document.getElementById('ToolStatus').textContent !== '');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, `${HEADER.join('\t')}\r\n2.000\t1.000\t1.363\t1.746\t2.215\t1.000\t2.215\t3.770\t4\t2\r\n`);
  }));

test('the CSV file follows the language: commas, or semicolons beside a decimal comma', async (t) => {
  const cases = [
    { locale: 'en-US', length: '100.5', separator: ',', row: '0.000,0.050,0.000,71.929,71.929,0.050,72.000,27.381,100.5,2' },
    { locale: 'de-DE', length: '100,5', separator: ';', row: '0,000;0,050;0,000;71,929;71,929;0,050;72,000;27,381;100,5;2' },
  ];
  for (const c of cases) {
    await t.test(c.locale, () =>
      withPage(session, { locale: c.locale }, async (page) => {
        await probeTwoWires(page, c.length);
        const csv = await downloaded(page, 'DownloadReadings');
        assert.equal(csv.name, 'quelvane-readings.csv');
        const lines = csv.bytes.toString('utf8').split('\r\n');
        assert.equal(lines[0], HEADER.map((h) => (h.includes(c.separator) ? `"${h}"` : h)).join(c.separator));
        assert.equal(lines.length, 4, 'header, two rows, and the final line end');
        assert.equal(lines[2], c.row);
      }));
  }
});

test('a link presets the boxes before the first Plot; other parameters are ignored', () =>
  withPage(session, { query: '?length=100.5&density=2&unit=cm' }, async (page) => {
    assert.equal(await page.locator('#Edit1').inputValue(), '100.5');
    assert.equal(await page.locator('#Edit2').inputValue(), '2');
    assert.equal(await errorBoxOpen(page), false);
    await probe(page, 200, 199);
    assert.deepEqual(await readouts(page), ['0.000', '0.050', '0.000', '71.929', '71.929']);
  }));

test('a preset that is not a number gets the typed text\'s report, and the program goes on', () =>
  withPage(session, { query: '?length=4%20m' }, async (page) => {
    assert.equal(await closeErrorBox(page), '\'4 m\' is not a valid floating point value.');
    await plot(page, '4', '2');
    assert.equal(await errorBoxOpen(page), false);
    await probe(page, 240, 180);
    assert.deepEqual(await readouts(page), ['2.000', '1.000', '1.363', '1.746', '2.215']);
  }));

// What a link holds that the program does not read, said beside the window:
// a parameter of another name, and a space-like character that the
// program's report quotes but that looks like an ordinary space there. The
// report itself is the program's, as ever.
const IGNORED = 'a link presets only length and density, as in ?length=6&density=3.';
const presetNotes = [
  { query: '?lenght=6', note: `The link's 'lenght=6' was ignored: ${IGNORED}`, report: null, boxes: ['4', '2'] },
  { query: '?length=6&unit=cm&Density=3', note: `The link's 'unit=cm' and 'Density=3' were ignored: ${IGNORED}`,
    report: null, boxes: ['6', '2'] },
  { query: '?length=%E2%80%AF5', report: '\'\u202f5\' is not a valid floating point value.', boxes: ['\u202f5', '2'],
    note: 'The link\'s length \'\u202f5\' holds U+202F NARROW NO-BREAK SPACE, which the program does not read as a ' +
      'blank: only the ordinary space is one.' },
  { query: '?density=2%C2%A0%E3%80%80&length=4', report: '\'2\u00a0\u3000\' is not a valid floating point value.',
    boxes: ['4', '2\u00a0\u3000'],
    note: 'The link\'s density \'2\u00a0\u3000\' holds U+00A0 NO-BREAK SPACE and U+3000 IDEOGRAPHIC SPACE, which the ' +
      'program does not read as a blank: only the ordinary space is one.' },
  { query: '?length=%204%20', report: null, boxes: [' 4 ', '2'], note: '' },
];
for (const c of presetNotes) {
  test(`a link ${c.query}: ${c.note ? 'a note beside the window' : 'no note'}`, () =>
    withPage(session, { query: c.query }, async (page) => {
      assert.equal(await errorBoxOpen(page) ? await closeErrorBox(page) : null, c.report);
      const note = page.locator('#PresetNote');
      assert.equal(await note.isVisible() ? await note.textContent() : '', c.note);
      assert.deepEqual([await page.locator('#Edit1').inputValue(), await page.locator('#Edit2').inputValue()], c.boxes);
      if (c.note) assert.deepEqual(await axeViolations(page), []);
    }));
}
