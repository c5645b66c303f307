// The page's texts where they were odd: the note beside an exact field that
// reads as zero, the canvas's description of a wire without length or
// charge, an error report too long for the screen, a preset link holding a
// character no input box can hold. One table of cases.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { closeErrorBox, errorBoxOpen, plot, probe, runCommand, startSession, withPage } from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

const description = (page) => page.locator('#Form1').getAttribute('aria-label');

// The error report in the viewport, OK on the screen, a long text scrolling
// inside it.
async function expectReportFits(page, viewport) {
  await page.setViewportSize(viewport);
  const box = await page.locator('#ErrorBox').boundingBox();
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width && box.y + box.height <= viewport.height,
    `the report inside ${viewport.width} x ${viewport.height}: ${JSON.stringify(box)}`);
  const ok = await page.locator('#ErrorBoxOK').boundingBox();
  assert.ok(ok.y + ok.height <= viewport.height, 'OK on the screen');
  const text = page.locator('#ErrorBoxText');
  assert.ok(await text.evaluate((p) => p.scrollHeight > p.clientHeight), 'the text scrolls inside the box');
  assert.equal(await text.getAttribute('tabindex'), '0', 'and the keyboard can scroll it');
}

// The cases, one table: those without a query one after another on one
// page, each preset link on a page of its own.
const cases = [
  { name: 'an exact value that reads as zero: the difference in N/C', check: async (page) => {
    await plot(page, '100', '2');
    await probe(page, 200, 199);
    assert.equal(await page.locator('#Label5').getAttribute('title'), 'Simpson, 300 intervals: 0.005 N/C below the exact 0.000');
  } },
  { name: 'a wire without length: only the axes', check: async (page) => {
    await plot(page, '0', '2');
    assert.equal(await description(page),
      'Electric field of a 0 m wire with 2 x 10^-10 C/m: only the axes; a wire without length has no field, so there are no arrows.');
  } },
  { name: 'a wire without charge: the axes and the bar, no arrows', check: async (page) => {
    await plot(page, '4', '0');
    assert.equal(await description(page),
      'Electric field of a 4 m wire with 0 x 10^-10 C/m: the axes and the wire as a blue bar on the x axis from -2 m to 2 m; a wire without charge has no field, so there are no arrows.');
  } },
  { name: 'a report of 10,000 characters: inside the viewport, OK in view, the text scrolling', check: async (page) => {
    await page.locator('#Edit1').fill('7'.repeat(5000) + 'x'.repeat(5000));
    await runCommand(page, () => page.locator('#Button1').click());
    for (const viewport of [{ width: 1280, height: 800 }, { width: 390, height: 844 }, { width: 844, height: 390 }])
      await expectReportFits(page, viewport);
    await closeErrorBox(page);
  } },
  // Presets holding characters no input box holds: the report quotes the
  // text exactly as the link gave it, and nothing is plotted from it, then
  // or later.
  ...[
    { query: '?length=4%0A5', report: '\'4\n5\' is not a valid floating point value.', boxes: ['4\uFFFD5', '2'] },
    { query: '?density=2%09', report: '\'2\t\' is not a valid floating point value.', boxes: ['4', '2\uFFFD'] },
    { query: '?length=4%7F', report: '\'4\x7F\' is not a valid floating point value.', boxes: ['4\uFFFD', '2'] },
  ].map(({ query, report, boxes }) => ({
    name: `a preset ${query}: the report for the text as given, nothing plotted`,
    query,
    check: async (page) => {
      assert.equal(await closeErrorBox(page), report);
      assert.equal(await description(page), 'The drawing area is blank: the Plot stopped with an error.');
      assert.deepEqual([await page.locator('#Edit1').inputValue(), await page.locator('#Edit2').inputValue()], boxes);
      await page.locator('#Button1').click();
      await page.waitForFunction(() => document.getElementById('ErrorBox').open);
      assert.equal(await errorBoxOpen(page), true, 'a Plot of the boxes\' texts reads no number either');
    },
  })),
];

test('texts on one page', (t) =>
  withPage(session, {}, async (page) => {
    for (const { name, check } of cases.filter((c) => !c.query)) await t.test(name, () => check(page));
  }));

for (const { name, query, check } of cases.filter((c) => c.query))
  test(name, () => withPage(session, { query }, check));
