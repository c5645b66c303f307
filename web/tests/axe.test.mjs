// axe-core (pinned in package-lock.json) finds nothing, of any impact, in
// every state the page can be in, on a laptop and on a phone: the lesson's
// lines, charts and tables shown too.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { axeViolations, chartsShown, pressPixel, runCommand, startSession, typeInto, withPage } from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

const state = (page) => page.evaluate(() => document.body.dataset.state);

// Each state, reached from the one before it.
const states = [
  ['at start', async () => {}],
  ['after a Plot', (page) => runCommand(page, () => page.locator('#Button1').click())],
  ['after a probe', (page) => pressPixel(page, 300, 100)],
  ['with the lines over the area, the charts and their tables', async (page) => {
    await page.locator('#ShowLines').check();
    await page.waitForFunction(() => document.querySelector('#Lines path') !== null);
    await chartsShown(page);
    for (const id of ['ProfileNumbers', 'MethodNumbers']) await page.locator(`#${id}`).click();
    assert.ok(await page.locator('#MethodTableScroll').isVisible());
  }],
  ['with the keyboard\'s probe cursor', async (page) => {
    await page.locator('#Button2').focus();
    await page.keyboard.press('Tab');
    await page.keyboard.press('Shift+ArrowLeft');
  }],
  ['after a typed probe that says where it landed', async (page) => {
    await page.locator('#ProbeX').fill('12');
    await page.locator('#ProbeY').fill('0');
    await runCommand(page, () => page.locator('#ProbeAt').click());
  }],
  ['with the question before Clear open', async (page) => {
    for (const X of [100, 250]) await pressPixel(page, X, 100);
    await page.locator('#ClearReadings').click();
    assert.ok(await page.locator('#ClearBox').evaluate((box) => box.open));
  }],
  ['with the error report open', async (page) => {
    await page.locator('#ClearBoxKeep').click();
    await typeInto(page, 'Edit1', 'abc');
    await runCommand(page, () => page.locator('#Button1').click());
    assert.ok(await page.locator('#ErrorBox').evaluate((box) => box.open));
  }],
  ['with the menu open', async (page) => {
    await page.locator('#ErrorBoxOK').click();
    await page.locator('#Label11').click({ button: 'right' });
    assert.ok(await page.locator('#PopupMenu1').isVisible());
  }],
  ['during a long Plot', async (page) => {
    await page.keyboard.press('Escape');
    await typeInto(page, 'Edit1', '6000');
    await page.locator('#Button1').click();
    await page.waitForFunction(() => document.body.dataset.slow !== undefined);
    assert.equal(await state(page), 'busy');
    assert.ok(await page.locator('#StopPlot').isEnabled(), 'Stop offered');
  }],
  ['in full screen', async (page) => {
    await page.waitForFunction(() => document.body.dataset.state === 'idle');
    await page.locator('#FullScreen').click();
    assert.equal(await page.evaluate(() => document.body.dataset.fullscreen), '');
  }],
  ['after Exit', async (page) => {
    await page.locator('#Button2').click();
    await page.waitForFunction(() => document.body.dataset.state === 'ended');
  }],
];

for (const viewport of [{ width: 1280, height: 800 }, { width: 390, height: 844 }]) {
  test(`no violations in any state at ${viewport.width} x ${viewport.height}`, (t) =>
    withPage(session, { viewport }, async (page) => {
      for (const [name, reach] of states) {
        await reach(page);
        await t.test(name, async () => assert.deepEqual(await axeViolations(page), []));
      }
    }));
}
