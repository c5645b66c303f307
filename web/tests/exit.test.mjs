// Exit, from the button and from the context menu, ends the program: the
// worker stops and the page says that Quelvane has ended.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { pointInWindow, startSession, withPage } from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

const exits = {
  'the Exit button': (page) => page.locator('#Button2').click(),
  'the menu\'s Exit': async (page) => {
    const point = await pointInWindow(page, 20, 300);
    await page.mouse.click(point.x, point.y, { button: 'right' });
    await page.locator('#Exit1').click();
  },
};

for (const [name, exit] of Object.entries(exits)) {
  test(`${name} ends the program`, () =>
    withPage(session, {}, async (page) => {
      const workers = page.workers();
      assert.ok(workers.length > 0, 'the core runs in a worker');
      const stopped = workers.map((worker) => new Promise((resolve) => worker.once('close', resolve)));
      await exit(page);
      await Promise.all(stopped);
      await page.waitForFunction(() => document.body.dataset.state === 'ended');
      assert.ok(await page.locator('#Ended').isVisible(), 'the page says Quelvane has ended');
      assert.match(await page.locator('#Ended').textContent(), /Quelvane/);
      assert.equal(await page.locator('#Window').isVisible(), false, 'the window is gone');
    }));
}
