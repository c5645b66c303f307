// The context menu: a right press and release over the window opens it at
// the pointer with Plot, a separator and Exit; its Plot plots.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  canvasPixels, desktopProbeRows, pictureDifference, plot, pointInShape1, pointInWindow, readouts, runCommand,
  startSession, typeInto, withPage,
} from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

const menu = (page) => page.locator('#PopupMenu1');

async function expectMenuAt(page, point) {
  assert.ok(await menu(page).isVisible(), 'the menu is open');
  const box = await menu(page).boundingBox();
  assert.ok(Math.abs(box.x - point.x) <= 1 && Math.abs(box.y - point.y) <= 1,
    `the menu at ${box.x},${box.y}, the pointer at ${point.x},${point.y}`);
}

test('a right click opens Plot, separator, Exit at the pointer', () =>
  withPage(session, {}, async (page) => {
    assert.equal(await menu(page).isVisible(), false, 'closed at start');
    assert.equal(await menu(page).getAttribute('role'), 'menu');
    const items = await menu(page).evaluate((element) =>
      [...element.children].map((child) => [child.id, child.getAttribute('role'), child.textContent.trim()]));
    assert.deepEqual(items.map(([id]) => id), ['Refresh1', 'N1', 'Exit1']);
    assert.deepEqual(items[0].slice(1), ['menuitem', 'Plot']);
    assert.equal(items[1][2], '', 'the separator has no text');
    assert.deepEqual(items[2].slice(1), ['menuitem', 'Exit']);

    // Over the outputs box: the menu, no probe.
    const before = await readouts(page);
    const overOutputs = await pointInWindow(page, 20, 300);
    await page.mouse.click(overOutputs.x, overOutputs.y, { button: 'right' });
    await expectMenuAt(page, overOutputs);
    assert.deepEqual(await readouts(page), before);
    await page.keyboard.press('Escape');
    assert.equal(await menu(page).isVisible(), false, 'Escape closes it');

    // Over the drawing area: the probe on the press, the menu on the release.
    const row = desktopProbeRows().find((r) => r.name === 'UpperRight');
    const inShape1 = await pointInShape1(page, row.X, row.Y);
    await page.mouse.move(inShape1.x, inShape1.y);
    await runCommand(page, () => page.mouse.down({ button: 'right' }));
    assert.deepEqual(await readouts(page), row.readouts);
    assert.equal(await menu(page).isVisible(), false, 'not open before the release');
    await page.mouse.up({ button: 'right' });
    await expectMenuAt(page, inShape1);
    await page.keyboard.press('Escape');
  }));

test('the menu\'s Plot plots the typed texts', () =>
  withPage(session, {}, async (page) => {
    await plot(page, '100.5', '2');
    const byButton = await canvasPixels(page);
    await plot(page, '4', '2');
    await typeInto(page, 'Edit1', '100.5');
    const point = await pointInWindow(page, 20, 300);
    await page.mouse.click(point.x, point.y, { button: 'right' });
    await runCommand(page, () => page.locator('#Refresh1').click());
    assert.equal(await menu(page).isVisible(), false, 'the menu closes');
    assert.equal(pictureDifference(byButton, await canvasPixels(page)), '', 'the same picture as Plot\'s');
  }));

test('a right click whose release comes while the probe runs still opens the menu after it', () =>
  withPage(session, {}, async (page) => {
    const inShape1 = await pointInShape1(page, 300, 100);
    // Press and release in one task of the page: the release surely comes
    // before the worker's answer.
    await runCommand(page, () =>
      page.evaluate(({ x, y }) => {
        const shape = document.getElementById('Shape1');
        const init = { bubbles: true, cancelable: true, composed: true, clientX: x, clientY: y, button: 2,
          pointerType: 'mouse', isPrimary: true };
        shape.dispatchEvent(new PointerEvent('pointerdown', { ...init, buttons: 2 }));
        shape.dispatchEvent(new PointerEvent('pointerup', { ...init, buttons: 0 }));
      }, inShape1));
    assert.deepEqual((await readouts(page)).slice(0, 2), ['5.000', '5.000']);
    await expectMenuAt(page, inShape1);
    await page.keyboard.press('Escape');
  }));
