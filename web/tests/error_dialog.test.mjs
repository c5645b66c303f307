// The error report: a modal stop box captioned "Quelvane" with the message,
// a period and one OK button; nothing else reacts while it is open, and the
// program carries on after it with nothing lost.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  accessibleNode, desktopProbeRows, expectNothingStarts, pointInShape1, probe, readouts, runCommand, startSession,
  typeInto, withPage,
} from './support.mjs';

const aboveCentre = desktopProbeRows().find((row) => row.name === 'AboveCentre');

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

test('a text that is not a number: the stop box, modal, then the program goes on', () =>
  withPage(session, {}, async (page) => {
    const upperRight = desktopProbeRows().find((row) => row.name === 'UpperRight');
    await probe(page, upperRight.X, upperRight.Y);
    const before = await readouts(page);

    await typeInto(page, 'Edit1', 'abc');
    await runCommand(page, () => page.locator('#Button1').click());

    const box = page.locator('#ErrorBox');
    assert.ok(await box.evaluate((dialog) => dialog.open && dialog.matches(':modal')), 'shown modally');
    assert.equal(await box.getAttribute('role'), 'alertdialog');
    assert.equal(await page.locator('#ErrorBoxCaption').textContent(), 'Quelvane');
    const spoken = await accessibleNode(page, '#ErrorBox');
    assert.deepEqual([spoken.name, spoken.description], ['The command stopped with an error',
      "'abc' is not a valid floating point value."], 'called by a sentence, the report its description');
    assert.equal(await page.locator('#ErrorBoxText').textContent(), "'abc' is not a valid floating point value.");
    const icon = page.locator('#ErrorBoxIcon');
    assert.ok(await icon.isVisible(), 'the stop icon is shown');
    assert.equal(await icon.getAttribute('role'), 'img');
    assert.ok((await icon.getAttribute('alt')) || (await icon.getAttribute('aria-label')), 'the icon is named');
    assert.deepEqual(await box.locator('button').allTextContents(), ['OK'], 'one button, OK');
    assert.ok(await page.evaluate(() => document.getElementById('ErrorBox').contains(document.activeElement)),
      'the focus is in the box');

    // Presses on Plot and in the drawing area reach nothing behind the box,
    // and the focus does not move to the window's controls.
    const plotButton = await page.locator('#Button1').boundingBox();
    const inShape1 = await pointInShape1(page, aboveCentre.X, aboveCentre.Y);
    await expectNothingStarts(page, async () => {
      await page.mouse.click(plotButton.x + plotButton.width / 2, plotButton.y + plotButton.height / 2);
      await page.mouse.click(inShape1.x, inShape1.y, { button: 'right' });
      await page.mouse.click(inShape1.x, inShape1.y);
    }, 'a press behind the box');
    assert.equal(await page.locator('#PopupMenu1').isVisible(), false, 'no context menu behind the box');
    for (let i = 0; i < 4; ++i) {
      await page.keyboard.press('Tab');
      assert.equal(
        await page.evaluate(() => ['Edit1', 'Button1', 'Edit2', 'Button2'].includes(document.activeElement?.id)),
        false, 'Tab reaches a control behind the box');
    }
    assert.ok(await box.evaluate((dialog) => dialog.open), 'the box stays until OK');
    assert.deepEqual(await readouts(page), before, 'the readouts while the box is open');

    await page.locator('#ErrorBoxOK').click();
    assert.equal(await box.evaluate((dialog) => dialog.open), false, 'OK closes the box');
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'idle');
    assert.deepEqual(await readouts(page), before, 'the readouts after the report');
    assert.equal(await page.locator('#Edit1').inputValue(), 'abc', 'the typed text stays');

    // The program goes on: the last wire read still answers presses.
    await probe(page, aboveCentre.X, aboveCentre.Y);
    assert.deepEqual(await readouts(page), aboveCentre.readouts);
  }));

// Tab and Shift+Tab go round the box's own controls, never out to the page
// behind it; where the text scrolls it is one of them.
test('the keyboard stays inside the error box', () =>
  withPage(session, {}, async (page) => {
    const inside = () => page.evaluate(() => document.getElementById('ErrorBox').contains(document.activeElement));
    for (const [text, stops] of [['abc', ['ErrorBoxOK']], ['7'.repeat(20000) + 'x', ['ErrorBoxText', 'ErrorBoxOK']]]) {
      await page.locator('#Edit1').fill(text);
      await runCommand(page, () => page.locator('#Button1').click());
      assert.equal(await page.evaluate(() => document.activeElement.id), 'ErrorBoxOK');
      const seen = [];
      for (const key of ['Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab', 'Shift+Tab']) {
        await page.keyboard.press(key);
        assert.ok(await inside(), `${key} stays in the box`);
        seen.push(await page.evaluate(() => document.activeElement.id));
      }
      const round = (i) => stops[((i % stops.length) + stops.length) % stops.length];
      const okAt = stops.indexOf('ErrorBoxOK');
      assert.deepEqual(seen, [1, 2, 3, 2, 1, 0].map((step) => round(okAt + step)), `${stops.length} stops`);
      await page.locator('#ErrorBoxOK').click();
      await page.waitForFunction(() => !document.getElementById('ErrorBox').open);
    }
  }));
