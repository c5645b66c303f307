// Faults around the page: a field worker that throws, or goes away, in the
// middle of a Plot ends that Plot with the program's report and the arrows
// drawn so far; a new worker takes its place, nothing freezes, and the
// Plot runs again to its end.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { closeErrorBox, holdFieldWorkersBack, runCommand, startSession, typeInto, withPage } from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

const REPORT = 'The arrows could not all be worked out: a worker computing them failed. Press Plot to run the Plot again.';
const description = (page) => page.locator('#Form1').getAttribute('aria-label');

// The first field worker the page starts throws on its third batch; the
// ones after it are as ever.
async function firstFieldWorkerThrows(context) {
  await holdFieldWorkersBack(context);
  let served = 0;
  await context.unroute('**/field_worker.js');
  await context.route('**/field_worker.js', async (route) => {
    context.fieldWorkersHeld += 1;
    if (served++ > 0) return route.continue();
    const response = await route.fetch();
    const body = (await response.text()).replace('const until =',
      'globalThis.batches = (globalThis.batches ?? 0) + 1;\n' +
      '    if (globalThis.batches === 3) throw new Error(\'a field worker failed\');\n    const until =');
    return route.fulfill({ response, body });
  });
}

// Field workers given up after 1.5 s of silence rather than the page's 10.
async function quickToGiveUp(context) {
  await holdFieldWorkersBack(context);
  await context.addInitScript(() => (globalThis.QUELVANE_FIELD_SILENCE_MS = 1500));
}

// A field worker closed from inside, as a browser ends one: no event at all.
async function closeAFieldWorker(page) {
  await page.waitForFunction(() => document.body.dataset.slow !== undefined);
  const worker = page.workers().find((w) => w.url().endsWith('/field_worker.js'));
  await worker.evaluate(() => setTimeout(() => close(), 0));
}

const cases = [
  { name: 'a field worker that throws', prepare: firstFieldWorkerThrows, during: async () => {} },
  { name: 'a field worker that goes away', prepare: quickToGiveUp, during: closeAFieldWorker },
];

for (const c of cases) {
  test(`${c.name} mid-Plot: the program's report, the arrows so far, and the Plot runs again`, () =>
    withPage(session, { prepare: c.prepare }, async (page) => {
      await typeInto(page, 'Edit1', '6000');
      await runCommand(page, async () => {
        await page.locator('#Button1').click();
        await c.during(page);
      });
      assert.equal(await closeErrorBox(page), REPORT);
      assert.match(await description(page),
        /^The plot of a 6000 m wire with 2 x 10\^-10 C\/m stopped with an error after \d+ field arrows\.$/);
      assert.equal(await page.evaluate(() => document.body.dataset.state), 'idle', 'the program goes on');

      await runCommand(page, () => page.locator('#Button1').click());
      assert.equal(await page.evaluate(() => document.getElementById('ErrorBox').open), false, 'no report');
      assert.match(await description(page), /^Electric field of a 6000 m wire with 2 x 10\^-10 C\/m: /);
    }));
}
