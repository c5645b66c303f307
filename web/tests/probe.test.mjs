// Presses in the drawing area through the mouse, with each of the three
// buttons, give the desktop's readouts (its probe rows on the first wire);
// presses on an integration sample report the fault and keep the readouts;
// every pixel of the square probes, its outermost ones included, and a
// press beside it probes nothing.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  closeErrorBox, desktopProbeRow, desktopProbeRows, expectNothingStarts, pressPixel, probe, readouts, startSession,
  withPage,
} from './support.mjs';

const rows = desktopProbeRows();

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
    const start = desktopProbeRow('UpperRight');
    await probe(page, start.X, start.Y);
    for (const [X, Y] of [[160, 200], [240, 200], [180, 200]]) {
      await probe(page, X, Y);
      assert.equal(await closeErrorBox(page), 'Invalid floating point operation.', `the report at ${X},${Y}`);
      assert.deepEqual(await readouts(page), start.readouts, `the readouts after ${X},${Y}`);
    }
    const next = desktopProbeRow('AboveCentre');
    await probe(page, next.X, next.Y);
    assert.deepEqual(await readouts(page), next.readouts, 'the next press');
  }));

// Pixels on the four edges and the metres the readouts give for them.
const edgePixels = [
  { X: 0, Y: 0, x: '-10.000', y: '10.000' },
  { X: 0, Y: 123, x: '-10.000', y: '3.850' },
  { X: 0, Y: 399, x: '-10.000', y: '-9.950' },
  { X: 1, Y: 399, x: '-9.950', y: '-9.950' },
  { X: 277, Y: 399, x: '3.850', y: '-9.950' },
  { X: 399, Y: 399, x: '9.950', y: '-9.950' },
  { X: 399, Y: 398, x: '9.950', y: '-9.900' },
  { X: 399, Y: 5, x: '9.950', y: '9.750' },
  { X: 399, Y: 0, x: '9.950', y: '10.000' },
  { X: 398, Y: 0, x: '9.900', y: '10.000' },
  { X: 31, Y: 0, x: '-8.450', y: '10.000' },
];

// The window at its size where the page centres it on a half pixel (1920
// wide), beside the readings (1280), and scaled down (a phone).
for (const viewport of [{ width: 1920, height: 1080 }, { width: 1280, height: 800 }, { width: 390, height: 844 }]) {
  test(`at ${viewport.width} x ${viewport.height} a press on each edge of the square probes its pixel, beside it nothing`, () =>
    withPage(session, { viewport }, async (page) => {
      const box = await page.locator('#Shape1').boundingBox();
      if (box.width === 400) assert.ok(Number.isInteger(box.x) && Number.isInteger(box.y), `on whole pixels: ${box.x}, ${box.y}`);
      for (const { X, Y, x, y } of edgePixels) {
        await pressPixel(page, X, Y);
        assert.deepEqual((await readouts(page)).slice(0, 2), [x, y], `the pixel (${X}, ${Y})`);
      }
      const step = box.width / 400;
      for (const [X, Y] of [[-1, 200], [400, 200], [200, -1], [200, 400], [-1, -1], [400, 400]]) {
        await expectNothingStarts(page, () => page.mouse.click(box.x + (X + 0.5) * step, box.y + (Y + 0.5) * step),
          `a press beside the square at (${X}, ${Y})`);
      }
    }));
}
