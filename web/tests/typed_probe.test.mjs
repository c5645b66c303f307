// A probe at metres typed beside the readings table: the program reads the
// two texts as it reads the wire's, probes the pixel whose point lies
// nearest (held to the drawing area) exactly as a press there would, and
// says which point it used when that reads differently from the typed one.
// A text that is not a number gets the usual report.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  closeErrorBox, errorBoxOpen, pressPixel, readouts, runCommand, startSession, withPage,
} from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

const tableRows = (page) =>
  page.evaluate(() => [...document.querySelectorAll('#Readings tbody tr')].map((tr) => tr.textContent));

// The pixel the program probed, as the keyboard's cursor now marks it.
const cursorX = async (page) => Number(await page.locator('#Shape1').getAttribute('aria-valuenow'));

async function probeTyped(page, x, y) {
  await page.locator('#ProbeX').fill(x);
  await page.locator('#ProbeY').fill(y);
  await runCommand(page, () => page.locator('#ProbeAt').click());
}

const nearestPoint = (x, y) => `Probed at x ${x} m, y ${y} m, the nearest point of the drawing area.`;

// Typed metres, the pixel they land on, and whether they lie outside the
// drawing area ([-10, 9.95] x [-9.95, 10] m), where the probe moves onto its
// edge and says so; inside, every point lands on its nearest pixel as a
// press would, without a word.
const cases = [
  { x: '2', y: '3', pixel: [240, 140], moved: false },
  { x: '9.95', y: '-9.95', pixel: [399, 399], moved: false },
  { x: '2.52', y: '0', pixel: [250, 200], moved: false },
  // Within a pixel: to the nearer one.
  { x: '1.0249', y: '0.5', pixel: [220, 190], moved: false },
  { x: '1.026', y: '0.5', pixel: [221, 190], moved: false },
  // Half a pixel from the centre column or row: away from zero.
  { x: '0.025', y: '5', pixel: [201, 100], moved: false },
  { x: '-0.075', y: '5', pixel: [198, 100], moved: false },
  { x: '5', y: '-0.025', pixel: [300, 201], moved: false },
  // Outside the area: held to its edges.
  { x: '12', y: '0', pixel: [399, 200], moved: true },
  { x: '-50', y: '-50', pixel: [0, 399], moved: true },
  { x: '9.975', y: '10.025', pixel: [399, 0], moved: true },
  { x: '-10.01', y: '0', pixel: [0, 200], moved: true },
];

test('typed metres probe the nearest pixel as a press there does, and say so when outside the area', () =>
  withPage(session, {}, async (page) => {
    for (const c of cases) {
      const what = `typed (${c.x}, ${c.y})`;
      await probeTyped(page, c.x, c.y);
      assert.equal(await errorBoxOpen(page), false, what);
      const typed = { readouts: await readouts(page), row: (await tableRows(page)).at(-1) };
      assert.equal(await cursorX(page), c.pixel[0], `${what}: the pixel's column`);
      assert.equal(await page.locator('#ProbeNote').textContent(),
        c.moved ? nearestPoint(typed.readouts[0], typed.readouts[1]) : '', `${what}: the note`);

      await pressPixel(page, ...c.pixel);
      assert.deepEqual(typed, { readouts: await readouts(page), row: (await tableRows(page)).at(-1) },
        `${what}: as a press on (${c.pixel})`);
    }
  }));

test('a text that is not a number, and a point on the wire\'s end: the usual reports, nothing else changes', () =>
  withPage(session, {}, async (page) => {
    await probeTyped(page, '12', '0');
    const before = { readouts: await readouts(page), rows: await tableRows(page) };
    for (const [x, y, report] of [
      ['abc', '1', '\'abc\' is not a valid floating point value.'],
      ['1', '', '\'\' is not a valid floating point value.'],
      ['1 m', '1', '\'1 m\' is not a valid floating point value.'],
      ['-2', '0', 'Invalid floating point operation.'],
      // Beyond the single range, as a length typed into its box.
      ['1e400', '0', 'Floating point overflow.'],
      ['1e39', '0', 'Floating point overflow.'],
      ['0', '-1e39', 'Floating point overflow.'],
    ]) {
      await probeTyped(page, x, y);
      assert.equal(await closeErrorBox(page), report, `typed (${x}, ${y})`);
      assert.deepEqual({ readouts: await readouts(page), rows: await tableRows(page) }, before, `after (${x}, ${y})`);
      assert.equal(await page.locator('#ProbeNote').textContent(), '', 'no note');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'ProbeAt', 'the focus back where it was');
    }
  }));

test('from the keyboard, in the language\'s decimal separator', () =>
  withPage(session, { locale: 'de-DE' }, async (page) => {
    await page.locator('#ProbeX').fill('2,5');
    await page.locator('#ProbeX').focus();
    await page.keyboard.press('Tab');
    await page.keyboard.type('-1');
    await runCommand(page, () => page.keyboard.press('Enter'));
    assert.deepEqual((await readouts(page)).slice(0, 2), ['2,500', '-1,000']);
    assert.equal(await page.locator('#ProbeNote').textContent(), '');

    await probeTyped(page, '2.5', '1');
    assert.equal(await closeErrorBox(page), '\'2.5\' is not a valid floating point value.');
  }));
