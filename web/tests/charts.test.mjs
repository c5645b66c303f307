// The lesson's charts beside the window: after a Plot at the program's own
// point, after a probe at the probed one, their numbers, sentences and
// headings the program's (the desktop's quelvane --explore says the same);
// each table opened from the keyboard and downloaded as CSV in the
// language's separators, each chart saved as a picture at one and two times
// the size; the readouts never wait for the charts, a newer probe replaces
// the charts asked for before it, and a command ends those under way. The
// offline page draws them too.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import process from 'node:process';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import {
  accessibleNode, chartsShown, closeErrorBox, decodePng, desktopExplore, downloaded, focusedId, pressPixel, probe, readouts, runCommand,
  startSession, withPage,
} from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

const CHARTS = [
  { kind: 'profile', prefix: 'Profile', title: 'Near and far', file: 'quelvane-near-and-far' },
  { kind: 'method', prefix: 'Method', title: 'How good is the method here', file: 'quelvane-method' },
];

// A chart's table as the page shows it: { columns, rows } of texts.
const shownTable = (page, prefix) =>
  page.evaluate((id) => {
    const table = document.getElementById(id);
    return {
      columns: [...table.tHead.rows[0].cells].map((cell) => cell.textContent),
      rows: [...table.tBodies[0].rows].map((row) => [...row.cells].map((cell) => cell.textContent)),
    };
  }, `${prefix}Table`);

test('after a Plot at the program\'s point, after a probe at the probed one, with the program\'s texts', () =>
  withPage(session, {}, async (page) => {
    assert.match(await chartsShown(page), /x 0\.000 m, y 1\.000 m/, 'after the first Plot');
    await probe(page, 240, 140);
    assert.match(await chartsShown(page), /x 2\.000 m, y 3\.000 m/, 'at the probed point');

    await probe(page, 200, 180);
    assert.match(await chartsShown(page), /x 0\.000 m, y 1\.000 m/);
    const desktop = desktopExplore('4', '2', '0', '1');
    for (const { kind, prefix, title } of CHARTS) {
      assert.deepEqual(await shownTable(page, prefix), { columns: desktop[kind].columns, rows: desktop[kind].rows }, kind);
      assert.equal(await page.locator(`#${prefix}Sentence`).textContent(), desktop[kind].sentence);
      const chart = await accessibleNode(page, `#${prefix}Chart`);
      assert.equal(chart.role, 'image');
      assert.ok(chart.name.startsWith(title), `named by its heading: ${chart.name}`);
      assert.equal(chart.description, desktop[kind].sentence, 'described by its sentence');
    }
  }));

test('Show the numbers opens each table from the keyboard, and the keyboard reaches it', () =>
  withPage(session, {}, async (page) => {
    await chartsShown(page);
    for (const { prefix } of CHARTS) {
      const toggle = page.locator(`#${prefix}Numbers`);
      const table = page.locator(`#${prefix}TableScroll`);
      assert.equal(await table.isVisible(), false, 'closed at first');
      await toggle.focus();
      await page.keyboard.press('Enter');
      assert.equal(await toggle.getAttribute('aria-expanded'), 'true');
      assert.ok(await table.isVisible());
      for (const next of ['Csv', 'Png', 'Png2x', 'TableScroll']) {
        await page.keyboard.press('Tab');
        assert.equal(await focusedId(page), `${prefix}${next}`);
      }
      assert.equal((await accessibleNode(page, `#${prefix}TableScroll`)).role, 'region');
      await toggle.focus();
      await page.keyboard.press('Space');
      assert.equal(await toggle.getAttribute('aria-expanded'), 'false');
      assert.equal(await table.isVisible(), false, 'closed again');
    }
  }));

test('Download CSV gives the table\'s texts, separated as the language\'s spreadsheets expect', async (t) => {
  for (const { locale, separator } of [{ locale: 'en-US', separator: ',' }, { locale: 'de-DE', separator: ';' }]) {
    await t.test(locale, () =>
      withPage(session, { locale }, async (page) => {
        await probe(page, 200, 180);
        await chartsShown(page);
        for (const { prefix, file } of CHARTS) {
          const { columns, rows } = await shownTable(page, prefix);
          const csv = await downloaded(page, `${prefix}Csv`);
          assert.equal(csv.name, `${file}.csv`);
          const quoted = (cell) => (cell.includes(separator) || cell.includes('"') ? `"${cell.replaceAll('"', '""')}"` : cell);
          const expected = [columns, ...rows].map((row) => row.map(quoted).join(separator)).join('\r\n') + '\r\n';
          assert.equal(csv.bytes.toString('utf8'), expected, prefix);
        }
      }));
  }
});

test('Save PNG and Save PNG 2x: each chart as a picture, twice the size and as sharp', () =>
  withPage(session, {}, async (page) => {
    await probe(page, 200, 180);
    await chartsShown(page);
    for (const { prefix, file } of CHARTS) {
      const once = await downloaded(page, `${prefix}Png`);
      const twice = await downloaded(page, `${prefix}Png2x`);
      // Named by the wire, as the window's figures are.
      assert.deepEqual([once.name, twice.name], [`${file}-4m-2.png`, `${file}-4m-2-2x.png`]);
      const [small, large] = [await decodePng(page, once.bytes), await decodePng(page, twice.bytes)];
      assert.deepEqual([large.width, large.height], [2 * small.width, 2 * small.height], prefix);
      assert.ok(small.width >= 600 && small.height >= 400, `${prefix}: ${small.width} x ${small.height}`);
      // Drawn anew at twice the size, not its pixels doubled.
      let uneven = 0;
      for (let y = 0; y < large.height; y += 2)
        for (let x = 0; x < large.width; x += 2) {
          const at = (dx, dy) => large.rgba.readUInt32BE(4 * ((y + dy) * large.width + x + dx));
          uneven += at(0, 0) !== at(1, 1) || at(0, 0) !== at(1, 0) ? 1 : 0;
        }
      assert.ok(uneven > 2000, `${prefix}: ${uneven} uneven 2 x 2 blocks`);
    }
  }));

// The lesson worker's answers held back a second, as a long wire's charts
// take: each probe's readouts are shown while its charts are still to come,
// and of the probes made meanwhile only the last one's charts are drawn.
const holdLessonWorkerBack = (context) => context.addInitScript(() => (globalThis.QUELVANE_LESSON_WORK_DELAY_MS = 1000));

test('the readouts never wait for the charts; a newer probe replaces the charts asked for before it', () =>
  withPage(session, { prepare: holdLessonWorkerBack }, async (page) => {
    await chartsShown(page);
    await page.evaluate(() => {
      window.headings = [];
      new MutationObserver(() => window.headings.push(document.getElementById('ProfileAt').textContent))
        .observe(document.getElementById('ProfileAt'), { childList: true, characterData: true, subtree: true });
    });
    for (const [X, Y, x, y] of [[200, 180, '0.000', '1.000'], [240, 180, '2.000', '1.000'], [240, 140, '2.000', '3.000']]) {
      await probe(page, X, Y);
      assert.deepEqual((await readouts(page)).slice(0, 2), [x, y], 'the readouts at once');
      assert.equal(await page.locator('#Charts').getAttribute('aria-busy'), 'true', 'the charts still to come');
    }
    assert.match(await chartsShown(page), /x 2\.000 m, y 3\.000 m/);
    assert.deepEqual(await page.evaluate(() => window.headings.filter((h, i, all) => h !== all[i - 1])),
      ['At x 2.000 m, y 3.000 m'], 'only the last probe\'s charts drawn');
  }));

// A command that starts while charts are being worked out ends that work
// (the lesson worker is replaced: it would only take cores from the
// command); the request goes again once the command has ended, here a probe
// on the wire that asks for no charts of its own.
test('a command ends the charts under way, and they are asked for again after it', () =>
  withPage(session, {
    prepare: async (context) => {
      await holdLessonWorkerBack(context);
      context.lessonWorkers = 0;
      await context.route('**/lesson_worker.js', (route) => {
        context.lessonWorkers += 1;
        return route.continue();
      });
    },
  }, async (page) => {
    await chartsShown(page);
    const started = page.context().lessonWorkers;
    await probe(page, 240, 180);
    assert.equal(await page.locator('#Charts').getAttribute('aria-busy'), 'true', 'the charts still to come');
    await probe(page, 160, 200); // the wire's end: an integration sample
    await closeErrorBox(page);
    assert.match(await chartsShown(page), /x 2\.000 m, y 1\.000 m/);
    assert.equal(page.context().lessonWorkers, started + 1, 'the charts\' work ended by the probe');
  }));

test('quelvane.html from a file draws the charts with the library it carries', () =>
  withPage(session, { url: pathToFileURL(join(process.env.QUELVANE_SITE, 'quelvane.html')).href }, async (page) => {
    const requests = [];
    page.on('request', (request) => requests.push(request.url()));
    await runCommand(page, () => page.locator('#Button1').click());
    await pressPixel(page, 200, 180);
    assert.match(await chartsShown(page), /x 0\.000 m, y 1\.000 m/);
    assert.deepEqual(requests.filter((url) => !/^(file|blob|data):/.test(url)), [], 'nothing fetched from elsewhere');
  }));
