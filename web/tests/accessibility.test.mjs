// What assistive technology finds: every control named, the picture
// described, the readouts announced politely.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { plot, startSession, withPage } from './support.mjs';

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

    const live = await page.locator('#Label20').evaluate((e) => e.closest('[aria-live]')?.getAttribute('aria-live'));
    assert.equal(live, 'polite');
  }));
