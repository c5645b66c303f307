// On a screen narrower than the window it scales as a whole, its canvas
// keeps the same pixels, and a press still probes the pixel under it.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { canvasPixels, desktopProbeRows, pictureDifference, readouts, runCommand, startSession, withPage } from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

test('a phone-sized screen shows the whole window, scaled, and probes where it is pressed', async () => {
  let widePicture;
  await withPage(session, {}, async (page) => (widePicture = await canvasPixels(page)));
  await withPage(session, { viewport: { width: 360, height: 640 } }, async (page) => {
    const box = await page.locator('#Window').boundingBox();
    assert.ok(box.x >= 0 && box.x + box.width <= 360, `the window within the screen's width: ${JSON.stringify(box)}`);
    const scale = box.width / 603;
    assert.ok(scale < 0.6, `scaled down: ${scale}`);
    assert.ok(Math.abs(box.height / 432 - scale) < 0.01, 'the same scale both ways: not relaid out');
    assert.equal(pictureDifference(widePicture, await canvasPixels(page)), '');
    // A press in the middle of the pressed pixel's scaled square.
    const row = desktopProbeRows().find((r) => r.name === 'UpperRight');
    const shape = await page.locator('#Shape1').boundingBox();
    const step = shape.width / 400;
    await runCommand(page, () => page.mouse.click(shape.x + (row.X + 0.5) * step, shape.y + (row.Y + 0.5) * step));
    assert.deepEqual(await readouts(page), row.readouts);
  });
});
