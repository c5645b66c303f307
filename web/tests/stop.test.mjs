// A long Plot can be stopped: Stop beside the window and Esc end it where it
// stands, with the arrows drawn so far, and what comes next is as if nothing
// had been stopped; Exit, the button and the menu's, ends the program at
// once.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  canvasPixels, desktopProbeRow, focusedId, holdFieldWorkersBack, pointInWindow, probe, readouts, runCommand, startSession,
  typeInto, withPage,
} from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

const row = desktopProbeRow('UpperRight');

// The drawing area's pixels (columns 170 to 569, rows 0 to 399) of the canvas.
async function areaPixels(page) {
  const canvas = await canvasPixels(page);
  const rows = [];
  for (let y = 0; y < 400; ++y) rows.push(canvas.subarray(4 * (y * 603 + 170), 4 * (y * 603 + 570)));
  return Buffer.concat(rows);
}

// A Plot of the 6000 m wire, under way long enough to show the busy pointer
// (the field workers held back, so that it is still under way after that).
async function startLongPlot(page) {
  await typeInto(page, 'Edit1', '6000');
  await page.locator('#Button1').click();
  await page.waitForFunction(() => document.body.dataset.slow !== undefined);
}

const description = (page) => page.locator('#Form1').getAttribute('aria-label');

test('Stop and Esc end a long Plot; the next Plot and probe are those of a session that stopped none', () =>
  withPage(session, { prepare: holdFieldWorkersBack }, async (page) => {
    assert.ok(await page.locator('#StopPlot').isDisabled(), 'Stop only while a Plot runs');
    await probe(page, row.X, row.Y);
    const uninterrupted = { area: await areaPixels(page), readouts: await readouts(page) };
    assert.deepEqual(uninterrupted.readouts, row.readouts);

    const stops = {
      'Stop': async () => {
        assert.ok(await page.locator('#StopPlot').isEnabled(), 'Stop offered during the Plot');
        await page.locator('#StopPlot').focus();
        await page.keyboard.press('Enter');
      },
      'Esc': () => page.keyboard.press('Escape'),
    };
    for (const [name, stop] of Object.entries(stops)) {
      await startLongPlot(page);
      await runCommand(page, stop);
      const stopped = /^The plot of a 6000 m wire with 2 x 10\^-10 C\/m was stopped after (\d+) field arrows\.$/
        .exec(await description(page));
      assert.ok(stopped, `${name}: the canvas says the Plot was stopped: ${await description(page)}`);
      assert.ok(await page.locator('#StopPlot').isDisabled(), `${name}: Stop no longer offered`);
      if (name === 'Stop') assert.equal(await focusedId(page), 'Button1', 'the keyboard goes on from Stop to Plot');

      await typeInto(page, 'Edit1', '4');
      await runCommand(page, () => page.locator('#Button1').click());
      assert.ok((await areaPixels(page)).equals(uninterrupted.area), `${name}: the next Plot's drawing area`);
      await probe(page, row.X, row.Y);
      assert.deepEqual(await readouts(page), uninterrupted.readouts, `${name}: the next probe`);
    }
  }));

const exits = {
  'the Exit button': (page) => page.locator('#Button2').click(),
  'the menu\'s Exit': async (page) => {
    const point = await pointInWindow(page, 20, 300);
    await page.mouse.click(point.x, point.y, { button: 'right' });
    assert.equal(await page.locator('#Refresh1').getAttribute('aria-disabled'), 'true', 'no Plot from the menu meanwhile');
    await page.locator('#Exit1').click();
  },
};

for (const [name, exit] of Object.entries(exits)) {
  test(`${name} during a long Plot ends the program at once; started again, it plots and probes as ever`, () =>
    withPage(session, { prepare: holdFieldWorkersBack }, async (page) => {
      const uninterrupted = await areaPixels(page);
      await startLongPlot(page);
      const stopped = page.workers().map((worker) => new Promise((resolve) => worker.once('close', resolve)));
      await exit(page);
      assert.equal(await page.evaluate(() => document.body.dataset.state), 'ended');
      await Promise.all(stopped);

      await Promise.all([page.waitForEvent('load'), page.locator('#Restart').click()]);
      await page.waitForFunction(() => document.body.dataset.state === 'idle');
      assert.ok((await areaPixels(page)).equals(uninterrupted), 'the first Plot\'s drawing area');
      await probe(page, row.X, row.Y);
      assert.deepEqual(await readouts(page), row.readouts);
    }));
}
