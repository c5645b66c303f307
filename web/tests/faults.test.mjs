// Faults around the page: a field worker that throws, or goes away, in the
// middle of a Plot ends that Plot with the program's report and the arrows
// drawn so far; a new worker takes its place, nothing freezes, and the
// Plot runs again to its end. A request of the lesson worker that fails is
// said beside the charts or the lines, and the next one works.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  axeViolations, chartsShown, closeErrorBox, errorBoxOpen, holdFieldWorkersBack, probe, readouts, runCommand, startSession,
  typeInto, withPage,
} from './support.mjs';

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

// The lesson worker's requests: one that fails (a request for charts or
// lines that throws in the worker, or the worker itself failing once its
// module has loaded) is answered with a note in the program's words beside
// what it asked for, never the browser's text; the program goes on, the
// worker is replaced, and the next request works. The page hands the test's
// failure (QUELVANE_LESSON_FAULT) to the first lesson worker it starts.
const CHARTS_FAILED = 'The charts could not be worked out this time; the next probe or Plot asks for them again.';
const LINES_FAILED = 'The field lines and equipotentials could not be worked out this time; tick the box again, or ' +
  'Plot, to ask for them once more.';

function firstLessonWorkerFails(fault) {
  return async (context) => {
    await context.addInitScript((f) => (globalThis.QUELVANE_LESSON_FAULT = f), fault);
    context.lessonWorkers = 0;
    await context.route('**/lesson_worker.js', (route) => {
      context.lessonWorkers += 1;
      return route.continue();
    });
  };
}

const noteSays = (page, id, text) =>
  page.waitForFunction(([i, t]) => document.getElementById(i).textContent === t, [id, text]);
const linesShown = (page) => page.evaluate(() => getComputedStyle(document.getElementById('Lines')).display !== 'none');

// The page goes on: no report, a probe gives its readouts, and its charts
// come from a new lesson worker, the note gone with them.
async function goesOn(page) {
  assert.equal(await errorBoxOpen(page), false, 'no error report');
  await probe(page, 240, 140);
  assert.deepEqual((await readouts(page)).slice(0, 2), ['2.000', '3.000']);
  assert.match(await chartsShown(page), /x 2\.000 m, y 3\.000 m/, 'the next charts');
  assert.equal(await page.locator('#ChartsNote').textContent(), '', 'the note gone with them');
}

for (const fault of ['EXPLORE', 'worker']) {
  test(`${fault === 'worker' ? 'the lesson worker failing' : 'a request for charts that throws'}: a note, and the next charts come`, () =>
    withPage(session, { prepare: firstLessonWorkerFails(fault) }, async (page) => {
      await noteSays(page, 'ChartsNote', CHARTS_FAILED);
      assert.equal(await page.locator('#ChartsNote').getAttribute('role'), 'status');
      assert.equal(await page.locator('#Charts').getAttribute('aria-busy'), 'false', 'nothing awaited');
      assert.deepEqual(await axeViolations(page), [], 'axe-core with the note shown');
      await goesOn(page);
      assert.equal(page.context().lessonWorkers, 2, 'the failed worker replaced');
    }));
}

test('a request for lines that throws: a note beside the box, no lines; ticked again, they come', () =>
  withPage(session, { prepare: firstLessonWorkerFails('LINES') }, async (page) => {
    await chartsShown(page);
    await page.locator('#ShowLines').check();
    await noteSays(page, 'LinesNote', LINES_FAILED);
    assert.equal(await linesShown(page), false, 'no lines');
    await goesOn(page);

    await page.locator('#ShowLines').uncheck();
    assert.equal(await page.locator('#LinesNote').textContent(), '', 'no note while the lines are not asked for');
    await page.locator('#ShowLines').check();
    await page.waitForFunction(() => document.querySelector('#Lines path') !== null);
    assert.equal(await linesShown(page), true, 'the lines asked for again');
    assert.equal(await page.locator('#LinesNote').textContent(), '');
  }));
