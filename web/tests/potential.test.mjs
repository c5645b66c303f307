// The exact potential at the probed point: beside the window after each
// probe, pressed or typed, in the sentence a screen reader says, and in the
// readings table's own column; as the program writes it (the desktop's
// quelvane --explore says the same), "undefined" on the wire.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { desktopExplore, probe, readingsRows, runCommand, startSession, withPage } from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

const POTENTIAL_CELL = 7; // x, y, Ex, Ey, E, distance, exact E, then V

const shownPotential = async (page) => ({
  shown: await page.locator('#Potential').textContent(),
  spoken: await page.locator('#ProbeSpoken').textContent(),
  cell: (await readingsRows(page)).at(-1)[POTENTIAL_CELL],
});

async function probeTyped(page, x, y) {
  await page.locator('#ProbeX').fill(x);
  await page.locator('#ProbeY').fill(y);
  await runCommand(page, () => page.locator('#ProbeAt').click());
}

test('after each probe, beside the readouts, spoken with them and in the table', async (t) => {
  const desktop = desktopExplore('4', '2', '0', '1').potential;
  const cases = [
    { name: 'a press at (0, 1) m', reach: (page) => probe(page, 200, 180), shown: 'V 5.197 V', cell: '5.197' },
    { name: 'typed (0, 1) m', reach: (page) => probeTyped(page, '0', '1'), shown: 'V 5.197 V', cell: '5.197' },
    { name: 'a press on the wire', reach: (page) => probe(page, 201, 200), shown: 'V undefined', cell: 'undefined' },
  ];
  assert.deepEqual({ shown: cases[0].shown, cell: cases[0].cell }, { shown: desktop.shown, cell: desktop.cell },
    'as the desktop writes it');
  await withPage(session, {}, async (page) => {
    assert.equal(await page.locator('#PotentialLine').isVisible(), false, 'nothing before a probe');
    for (const c of cases) {
      await t.test(c.name, async () => {
        await c.reach(page);
        const { shown, spoken, cell } = await shownPotential(page);
        assert.equal(shown, c.shown);
        assert.ok(spoken.trimEnd().endsWith(`, ${c.shown}`), `the sentence: ${spoken}`);
        assert.equal(cell, c.cell);
        assert.equal(await page.locator('#PotentialLine').textContent(), `Potential at the probed point: ${c.shown}`);
      });
    }
  });
});
