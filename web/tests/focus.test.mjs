// The focus is always visible: wherever the keyboard is, the screen around
// that element changes, by a contrast of 3:1 or more, over at least as many
// pixels as a ring 2 pixels thick around it covers. Measured on screenshots
// with and without the focus, so that it holds however the ring is drawn.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  TAB_ORDER, answerClearBox, chartsShown, decodePng, focusedId, holdFieldWorkersBack, probe, runCommand, startSession, typeInto, withPage,
} from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

// How far around an element its ring may reach.
const MARGIN = 6;

// The screen around an element: its box, and the pixels of a screenshot of
// the box widened by MARGIN; the element first scrolled to the middle of the
// view where the page is taller than the screen, so that both shots of it
// see it alike.
async function around(page, id) {
  await page.locator(`#${id}`).evaluate((element) => element.scrollIntoView({ block: 'center', inline: 'nearest' }));
  const box = await page.locator(`#${id}`).boundingBox();
  const viewport = page.viewportSize();
  const x = Math.max(0, Math.floor(box.x) - MARGIN);
  const y = Math.max(0, Math.floor(box.y) - MARGIN);
  const clip = {
    x, y,
    width: Math.min(viewport.width, Math.ceil(box.x + box.width) + MARGIN) - x,
    height: Math.min(viewport.height, Math.ceil(box.y + box.height) + MARGIN) - y,
  };
  const { rgba } = await decodePng(page, await page.screenshot({ clip }));
  return { box, rgba };
}

// WCAG's contrast ratio of two sRGB colours.
function contrast(a, b) {
  const luminance = ([r, g, b]) => {
    const linear = (c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
    return 0.2126 * linear(r / 255) + 0.7152 * linear(g / 255) + 0.0722 * linear(b / 255);
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (light + 0.05) / (dark + 0.05);
}

// Pixels that changed by 3:1 or more between the two shots, against the
// area of a 2 pixel ring along the element's box.
function focusChange(unfocused, focused) {
  assert.equal(focused.rgba.length, unfocused.rgba.length, 'the same part of the screen');
  let changed = 0;
  for (let i = 0; i < focused.rgba.length; i += 4) {
    if (contrast(unfocused.rgba.subarray(i, i + 3), focused.rgba.subarray(i, i + 3)) >= 3) ++changed;
  }
  const { width, height } = focused.box;
  return { changed, ring: Math.round(width * height - Math.max(0, width - 4) * Math.max(0, height - 4)) };
}

function expectVisible(id, change) {
  assert.ok(change.changed >= change.ring, `${id}: ${change.changed} pixels change by 3:1, a 2 px ring covers ${change.ring}`);
}

const blur = (page) => page.evaluate(() => document.activeElement?.blur());

test('every control the Tab key reaches, the drawing area included', () =>
  withPage(session, {}, async (page) => {
    await chartsShown(page);
    await blur(page);
    const unfocused = {};
    for (const id of TAB_ORDER) unfocused[id] = await around(page, id);
    await page.locator('#Edit1').focus();
    for (const id of TAB_ORDER) {
      if (id !== 'Edit1') await page.keyboard.press('Tab');
      assert.equal(await focusedId(page), id);
      expectVisible(id, focusChange(unfocused[id], await around(page, id)));
    }
  }));

test('the error report\'s OK, the menu\'s items, the way out of full screen, Stop, the question before Clear, the restart', () =>
  // The field workers held back, so that the Plot is still under way when
  // the keys reach Stop.
  withPage(session, { prepare: holdFieldWorkersBack }, async (page) => {
    // Each reached by the keyboard, then seen with the focus and without.
    const withAndWithout = async (id, unfocus) => {
      const focused = await around(page, id);
      await unfocus();
      expectVisible(id, focusChange(await around(page, id), focused));
    };

    await typeInto(page, 'Edit1', 'abc');
    await page.locator('#Button1').focus();
    await runCommand(page, () => page.keyboard.press('Enter'));
    assert.equal(await focusedId(page), 'ErrorBoxOK');
    await withAndWithout('ErrorBoxOK', () => blur(page));
    await page.locator('#ErrorBoxOK').click();

    await page.locator('#Button1').focus();
    await page.keyboard.press('Shift+F10');
    assert.equal(await focusedId(page), 'Refresh1');
    await withAndWithout('Refresh1', () => page.keyboard.press('ArrowDown'));
    await withAndWithout('Exit1', () => page.keyboard.press('ArrowDown'));
    await page.keyboard.press('Escape');

    await page.locator('#FullScreen').focus();
    await page.keyboard.press('Enter');
    await page.locator('#Shape1').focus();
    await page.keyboard.press('Tab');
    assert.equal(await focusedId(page), 'LeaveFullScreen');
    await withAndWithout('LeaveFullScreen', () => blur(page));
    await page.keyboard.press('Escape');

    // Stop, next after the drawing area while a Plot runs.
    await typeInto(page, 'Edit1', '6000');
    await page.locator('#Button1').click();
    await page.locator('#Shape1').focus();
    await page.keyboard.press('Tab');
    assert.equal(await focusedId(page), 'StopPlot');
    await withAndWithout('StopPlot', () => blur(page));
    await runCommand(page, () => page.keyboard.press('Escape'));

    // The question before Clear empties more than a few rows.
    for (const X of [100, 150, 250, 300]) await probe(page, X, 100);
    await page.locator('#ClearReadings').focus();
    await page.keyboard.press('Enter');
    assert.equal(await focusedId(page), 'ClearBoxKeep');
    await withAndWithout('ClearBoxKeep', () => page.keyboard.press('Shift+Tab'));
    await withAndWithout('ClearBoxClear', () => page.keyboard.press('Tab'));
    // Its close handler gives the focus back to Clear: awaited, or it could
    // take the focus from Exit.
    await answerClearBox(page, () => page.keyboard.press('Escape'));

    await page.locator('#Button2').focus();
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.state === 'ended');
    assert.equal(await focusedId(page), 'Restart');
    await withAndWithout('Restart', () => blur(page));
  }));
