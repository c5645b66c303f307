// Nothing lost: the readings table is kept in the browser's storage for the
// page's origin, back after a reload and after Exit and "Start again", and
// emptied only by Clear, which asks first when the table holds a class's
// work. A storage that throws leaves the page working, and it says once that
// the table will not be kept.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  answerClearBox, axeViolations, focusedId, pointInWindow, probe, readingsRows, startSession, typeInto, withPage,
} from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

const POINTS = [[240, 180], [300, 100], [100, 350], [200, 250]];

async function reloaded(page) {
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'idle');
}

test('the readings survive a reload, Exit during a Plot and Start again; only Clear empties them, asking first', () =>
  withPage(session, {}, async (page) => {
    for (const [X, Y] of POINTS) await probe(page, X, Y);
    const rows = await readingsRows(page);
    assert.equal(rows.length, POINTS.length);

    await reloaded(page);
    assert.deepEqual(await readingsRows(page), rows, 'after a reload');

    await typeInto(page, 'Edit1', '6000');
    await page.locator('#Button1').click();
    const point = await pointInWindow(page, 20, 300);
    await page.mouse.click(point.x, point.y, { button: 'right' });
    await page.locator('#Exit1').click();
    assert.deepEqual(await readingsRows(page), rows, 'shown after Exit, to be copied');
    await Promise.all([page.waitForEvent('load'), page.locator('#Restart').click()]);
    await page.waitForFunction(() => document.body.dataset.state === 'idle');
    assert.deepEqual(await readingsRows(page), rows, 'after Start again');

    // Clear asks; Esc keeps the rows and gives the focus back to Clear.
    const box = page.locator('#ClearBox');
    await page.locator('#ClearReadings').click();
    assert.ok(await box.evaluate((dialog) => dialog.open && dialog.matches(':modal')), 'Clear asks first');
    assert.equal(await focusedId(page), 'ClearBoxKeep', 'the focus on the button that keeps them');
    assert.match(await page.locator('#ClearBoxText').textContent(), /^Clear all 4 readings\?/);
    assert.deepEqual(await axeViolations(page), [], 'axe-core with the question open');
    await answerClearBox(page, () => page.keyboard.press('Escape'));
    assert.equal(await box.evaluate((dialog) => dialog.open), false);
    assert.equal(await focusedId(page), 'ClearReadings');
    assert.deepEqual(await readingsRows(page), rows, 'kept');

    await page.locator('#ClearReadings').click();
    await answerClearBox(page, () => page.locator('#ClearBoxClear').click());
    assert.deepEqual(await readingsRows(page), [], 'cleared');
    await reloaded(page);
    assert.deepEqual(await readingsRows(page), [], 'and still empty after a reload');
  }));

// The browser's storage replaced before the page starts: one disabled (as a
// school's policy or some private windows have it: merely asking for it
// throws), one full.
const brokenStorages = {
  disabled: () => Object.defineProperty(window, 'localStorage', {
    get() {
      throw new DOMException('The storage is disabled.', 'SecurityError');
    },
  }),
  full: () => {
    Storage.prototype.setItem = () => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  },
};

for (const [name, breakStorage] of Object.entries(brokenStorages)) {
  test(`a ${name} storage: the table works for the visit, and the page says once that it will not be kept`, () =>
    withPage(session, {}, async (page) => {
      await page.addInitScript(breakStorage);
      await reloaded(page);
      for (const [X, Y] of POINTS.slice(0, 2)) await probe(page, X, Y);
      assert.equal((await readingsRows(page)).length, 2);
      const note = await page.locator('#StorageNote').textContent();
      assert.match(note, /^This browser does not let the page keep the readings/);
      assert.equal(await page.locator('#StorageNote').getAttribute('role'), 'status');
      assert.deepEqual(await axeViolations(page), [], 'axe-core with the note shown');
      await probe(page, ...POINTS[2]);
      assert.equal(await page.locator('#StorageNote').textContent(), note, 'said once');
      assert.equal((await readingsRows(page)).length, 3);
    }));
}

test('a table kept before the potential had its column loads, an empty cell there, and is kept in the new form', () =>
  withPage(session, {}, async (page) => {
    const earlier = [
      ['2.000', '1.000', '1.363', '1.746', '2.215', '1.000', '2.215', '4', '2'],
      ['0.000', '0.050', '0.000', '71.929', '71.929', '0.050', '72.000', '100.5', '2'],
    ];
    await page.evaluate((rows) => localStorage.setItem('quelvane.readings', JSON.stringify({ version: 1, rows })), earlier);
    await reloaded(page);
    const loaded = earlier.map((row) => [...row.slice(0, 7), '', ...row.slice(7)]);
    assert.deepEqual(await readingsRows(page), loaded, 'the rows of an earlier lesson');

    await probe(page, ...POINTS[0]);
    const rows = await readingsRows(page);
    assert.deepEqual(rows.slice(0, 2), loaded);
    assert.equal(rows[2].length, loaded[0].length, 'the new row in the same columns');
    await reloaded(page);
    assert.deepEqual(await readingsRows(page), rows, 'all of them after a reload');
    assert.equal(await page.evaluate(() => JSON.parse(localStorage.getItem('quelvane.readings')).version), 3);
  }));

// Damaged, or written by something else under our key: the table starts
// empty with a note, and the text is kept aside, never overwritten by a
// later unreadable one, until Clear.
test('an unreadable kept value: an empty table, a note, the text kept aside until Clear', () =>
  withPage(session, {}, async (page) => {
    const keptAside = () => page.evaluate(() => localStorage.getItem('quelvane.readings.unreadable'));
    const note = () => page.locator('#StorageNote').textContent();
    const NOTE = 'The readings kept in this browser could not be read, so the table starts empty. Their text is ' +
      'kept aside in the browser\'s storage under \'quelvane.readings.unreadable\' until you press Clear.';
    const unreadable = [
      '{"version": 2, "rows": [["1", "2"', // cut off
      'not JSON at all',
      JSON.stringify({ version: 9, rows: [] }),
      JSON.stringify({ version: 2, rows: [[1, 2, 3, 4, 5, 6, 7, 8, 9, 10]] }),
      JSON.stringify(['a', 'list']),
      'null',
    ];
    for (const [i, text] of unreadable.entries()) {
      await page.evaluate((t) => localStorage.setItem('quelvane.readings', t), text);
      await reloaded(page);
      assert.deepEqual(await readingsRows(page), [], text);
      assert.equal(await note(), NOTE, text);
      assert.equal(await keptAside(), unreadable[0], `${text}: the first text kept aside, not overwritten`);
      if (i === 0) assert.deepEqual(await axeViolations(page), []);
    }
    await probe(page, ...POINTS[0]);
    await reloaded(page);
    assert.equal((await readingsRows(page)).length, 1, 'the new row kept as ever');
    assert.equal(await note(), '', 'no note for a readable table');
    assert.equal(await keptAside(), unreadable[0], 'still aside');
    await page.locator('#ClearReadings').click();
    assert.equal(await keptAside(), null, 'Clear removes it');
  }));
