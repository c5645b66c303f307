// The keyboard: Tab goes through the window's controls in its order (Edit1,
// Button1, Edit2, Button2), on to the drawing area and the page's own
// controls, and round again through the browser; Shift+Tab the other way.
// Enter and Esc in an input box start nothing.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { TAB_ORDER, errorBoxOpen, expectNothingStarts, focusedId, startSession, typeInto, withPage } from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

// The ids that `key` reaches from Edit1 until it is back on Edit1 (null
// where the focus is outside the page's controls).
async function walk(page, key) {
  await page.locator('#Edit1').focus();
  const reached = [];
  for (let i = 0; i < 3 * TAB_ORDER.length; ++i) {
    await page.keyboard.press(key);
    const id = await focusedId(page);
    if (id === 'Edit1') return reached;
    reached.push(id);
  }
  assert.fail(`${key} never came back to Edit1: ${reached.join(', ')}`);
}

test('Tab and Shift+Tab walk the whole page and come back: no trap', () =>
  withPage(session, {}, async (page) => {
    const forward = await walk(page, 'Tab');
    assert.deepEqual(forward.filter(Boolean), TAB_ORDER.slice(1));
    const backward = await walk(page, 'Shift+Tab');
    assert.ok(!TAB_ORDER.slice(0, 5).includes(backward[0]), `Shift+Tab from Edit1 leaves the window: ${backward[0]}`);
    assert.deepEqual(backward.filter(Boolean), TAB_ORDER.slice(1).reverse());
  }));

test('Enter and Esc in an input box start nothing', () =>
  withPage(session, {}, async (page) => {
    // A Plot of these texts would report an error.
    await typeInto(page, 'Edit1', 'abc');
    await typeInto(page, 'Edit2', 'xyz');
    for (const id of ['Edit1', 'Edit2']) {
      await page.locator(`#${id}`).focus();
      await expectNothingStarts(page, async () => {
        await page.keyboard.press('Enter');
        await page.keyboard.press('Escape');
      }, `Enter and Esc in ${id}`);
      assert.equal(await errorBoxOpen(page), false);
      assert.equal(await focusedId(page), id, 'the focus stays');
    }
    assert.deepEqual([await page.locator('#Edit1').inputValue(), await page.locator('#Edit2').inputValue()],
      ['abc', 'xyz'], 'the texts stay');
  }));
