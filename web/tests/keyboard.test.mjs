// The keyboard: Tab goes round Edit1, Button1, Edit2, Button2 and Shift+Tab
// back; Enter and Esc in an input box start nothing.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { errorBoxOpen, expectNothingStarts, startSession, typeInto, withPage } from './support.mjs';

const cycle = ['Edit1', 'Button1', 'Edit2', 'Button2'];

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

const focused = (page) => page.evaluate(() => document.activeElement?.id ?? null);

test('Tab and Shift+Tab go round the four controls', () =>
  withPage(session, {}, async (page) => {
    await page.locator('#Edit1').click();
    const forward = [];
    for (let i = 0; i < 2 * cycle.length; ++i) {
      await page.keyboard.press('Tab');
      forward.push(await focused(page));
    }
    assert.deepEqual(forward, [...cycle.slice(1), ...cycle, cycle[0]]);
    const backward = [];
    for (let i = 0; i < 2 * cycle.length; ++i) {
      await page.keyboard.press('Shift+Tab');
      backward.push(await focused(page));
    }
    assert.deepEqual(backward, ['Button2', 'Edit2', 'Button1', 'Edit1', 'Button2', 'Edit2', 'Button1', 'Edit1']);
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
      assert.equal(await focused(page), id, 'the focus stays');
    }
    assert.deepEqual([await page.locator('#Edit1').inputValue(), await page.locator('#Edit2').inputValue()],
      ['abc', 'xyz'], 'the texts stay');
  }));
