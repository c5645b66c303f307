// Presses in the drawing area through the mouse, with each of the three
// buttons, give the desktop's readouts (its probe rows on the first wire);
// presses on an integration sample report the fault and keep the readouts.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { closeErrorBox, desktopProbeRows, probe, readouts, startSession, withPage } from './support.mjs';

const rows = desktopProbeRows();
const rowNamed = (name) => rows.find((row) => row.name === name);

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

test('each probe row through a real press of each button', () =>
  withPage(session, {}, async (page) => {
    for (const button of ['left', 'right', 'middle']) {
      // One row after another: each press changes what the readouts show.
      for (const row of rows) {
        await probe(page, row.X, row.Y, button);
        if (button === 'right') {
          // The right release opens the context menu; it closes without a command.
          assert.ok(await page.locator('#PopupMenu1').isVisible(), 'the menu after the right release');
          await page.keyboard.press('Escape');
          assert.equal(await page.locator('#PopupMenu1').isVisible(), false, 'the menu after Escape');
        }
        assert.deepEqual(await readouts(page), row.readouts, `${row.name} with the ${button} button`);
      }
    }
  }));

test('a press on an integration sample reports the fault and keeps the readouts', () =>
  withPage(session, {}, async (page) => {
    const start = rowNamed('UpperRight');
    await probe(page, start.X, start.Y);
    for (const [X, Y] of [[160, 200], [240, 200], [180, 200]]) {
      await probe(page, X, Y);
      assert.equal(await closeErrorBox(page), 'Invalid floating point operation.', `the report at ${X},${Y}`);
      assert.deepEqual(await readouts(page), start.readouts, `the readouts after ${X},${Y}`);
    }
    const next = rowNamed('AboveCentre');
    await probe(page, next.X, next.Y);
    assert.deepEqual(await readouts(page), next.readouts, 'the next press');
  }));
