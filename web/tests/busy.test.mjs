// A long Plot: the page stays free, shows the busy pointer, takes no input
// until the Plot ends (though Tab still moves on), and the arrows appear as
// they are computed.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  canvasPixels, focusedId, holdFieldWorkersBack, pictureDifference, pointInShape1, readouts, startSession, typeInto,
  withPage,
} from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

test('during a long Plot: busy pointer, no input taken, the picture growing in walk order', () =>
  withPage(session, { prepare: holdFieldWorkersBack }, async (page) => {
    assert.ok(page.context().fieldWorkersHeld > 0, 'the field workers are held back');
    const before = await readouts(page);
    await typeInto(page, 'Edit1', '6000');
    await page.locator('#Button1').click();
    await page.waitForFunction(() => document.body.dataset.slow !== undefined);
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'busy');
    assert.equal(await page.locator('#Shape1').evaluate((e) => getComputedStyle(e).cursor), 'wait');

    // Part of the grid drawn: the wire is there, the last rows are not yet.
    await page.waitForFunction(() => {
      const c = document.getElementById('Form1').getContext('2d');
      const wire = c.getImageData(370, 200, 1, 1).data;
      return wire[2] === 255 && wire[0] === 0;
    });
    const partial = await canvasPixels(page);

    // A press, a click and typing while it runs are not taken.
    const point = await pointInShape1(page, 300, 100);
    await page.mouse.click(point.x, point.y);
    await page.locator('#Edit2').click({ force: true });
    await page.keyboard.type('9');
    assert.equal(await page.locator('#Edit2').inputValue(), '2');
    // The keyboard is not held: Tab still moves on from Plot.
    assert.equal(await focusedId(page), 'Button1');
    await page.keyboard.press('Tab');
    assert.equal(await focusedId(page), 'Edit2', 'Tab during the Plot');
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'busy', 'still running');

    await page.waitForFunction(() => document.body.dataset.state === 'idle');
    assert.notEqual(pictureDifference(partial, await canvasPixels(page)), '', 'the picture grew after it was read');
    assert.deepEqual(await readouts(page), before, 'the press during the Plot probed nothing');
    assert.equal(await page.locator('#Shape1').evaluate((e) => getComputedStyle(e).cursor), 'crosshair');
  }));
