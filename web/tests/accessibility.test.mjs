// What assistive technology finds: every control named, the picture
// described, the readouts named by quantity and unit and announced politely
// in one sentence, the page's heading and landmark.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { accessibleNode, desktopProbeRow, plot, pressPixel, startSession, withPage } from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

test('controls by role and name, the picture\'s description, the readouts in a polite live region', () =>
  withPage(session, {}, async (page) => {
    const idOf = (locator) => locator.evaluate((element) => element.id);
    assert.equal(await idOf(page.getByRole('textbox', { name: 'Length of wire in meter:' })), 'Edit1');
    assert.equal(await idOf(page.getByRole('textbox', { name: 'Charge Density in C/m :' })), 'Edit2');
    assert.equal(await idOf(page.getByRole('button', { name: 'Plot', exact: true })), 'Button1');
    assert.equal(await idOf(page.getByRole('button', { name: 'Exit', exact: true })), 'Button2');

    const picture = page.getByRole('img', { name: /^Electric field of a 4 m wire with 2 x 10\^-10 C\/m/ });
    assert.match(await picture.getAttribute('aria-label'), / and 176 field arrows\. The field is strongest at /);
    assert.equal(await idOf(picture), 'Form1');

    await plot(page, 'abc', '2');
    await page.locator('#ErrorBoxOK').click();
    assert.equal(await page.locator('#Form1').getAttribute('aria-label'),
      'The drawing area is blank: the Plot stopped with an error.');

    // A fault half-way through the grid: what was drawn until then.
    await plot(page, '4', '1e36');
    await page.locator('#ErrorBoxOK').click();
    const stopped = /^The plot of a 4 m wire with 1E36 x 10\^-10 C\/m stopped with an error after (\d+) field arrows\.$/
      .exec(await page.locator('#Form1').getAttribute('aria-label'));
    assert.ok(stopped && Number(stopped[1]) > 0, 'the description of a Plot that stopped half-way');

    const live = await page.locator('#ProbeSpoken').evaluate((e) => e.closest('[aria-live]')?.getAttribute('aria-live'));
    assert.equal(live, 'polite');
  }));

test('the readouts as a screen reader reads them from Chromium\'s tree: quantity and unit, the number, the note', () =>
  withPage(session, {}, async (page) => {
    const row = desktopProbeRow('UpperRight');
    await pressPixel(page, row.X, row.Y);
    const names = ['x (m)', 'y (m)', 'Ex (N/C)', 'Ey (N/C)', 'E (N/C)'];
    const ids = ['Label9', 'Label10', 'Label5', 'Label6', 'Label20'];
    for (const [i, id] of ids.entries()) {
      const node = await accessibleNode(page, `#${id}`);
      const note = i < 2 ? '' : await page.locator(`#${id}`).getAttribute('title');
      assert.deepEqual(node, { role: 'status', name: names[i], description: note, value: undefined, text: row.readouts[i] }, id);
      if (i >= 2) assert.match(note, /^Simpson, 300 intervals: /, `${id}: the exact-field note as the description`);
      // Read out once, in the sentence below, not number by number.
      assert.equal(await page.locator(`#${id}`).getAttribute('aria-live'), 'off', id);
    }
    assert.equal((await accessibleNode(page, '#ProbeSpoken')).text,
      'x 5.000 m, y 5.000 m, Ex 0.099 N/C, Ey 0.108 N/C, E 0.147 N/C, V 1.024 V', 'the sentence of the polite region, the potential last');

    const drawingArea = await accessibleNode(page, '#Shape1');
    assert.deepEqual([drawingArea.role, drawingArea.name], ['slider', 'Field plot']);
    assert.equal(drawingArea.description, await page.locator('#KeyboardHelp').innerText(), 'the keys, as its description');
    assert.equal(await page.locator('#Shape1').getAttribute('aria-valuetext'), 'x 5.000 m, y 5.000 m', 'the cursor\'s point');

    assert.deepEqual(await page.getByRole('heading', { level: 1 }).allTextContents(), ['Quelvane'], 'the window title');
    assert.equal(await page.getByRole('main').count(), 1);
    for (const [id, name] of [['ProbeX', 'x (m)'], ['ProbeY', 'y (m)'], ['ProbeAt', 'Probe'], ['FullScreen', 'Full screen']])
      assert.equal((await accessibleNode(page, `#${id}`)).name, name, id);
    assert.equal((await accessibleNode(page, '#ReadingsScroll')).role, 'region');
  }));
