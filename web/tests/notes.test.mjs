// What the picture and the readouts alone do not say, beside the window and
// in the polite live region: a Plot's end or stop said once, with its
// picture's sentence; a sign the program dropped; which wire the probes use
// after a Plot that left the area blank; an integrated E far from the exact
// one, with the way to the chart of the method; which way the arrows point
// and how E falls off. The sentences are the program's.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  axeViolations, canvasPixels, closeErrorBox, holdFieldWorkersBack, plot, pressPixel, readingsRows, runCommand,
  startSession, typeInto, withPage,
} from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

const description = (page) => page.locator('#Form1').getAttribute('aria-label');
const spoken = (page) => page.locator('#ProbeSpoken').textContent();
const shownNote = async (page, id) => ((await page.locator(`#${id}`).isVisible()) ? page.locator(`#${id}`).innerText() : '');

// Every text the polite region takes from now on.
async function recordSpoken(page) {
  await page.evaluate(() => {
    const region = document.getElementById('ProbeSpoken');
    window.__quelvaneSpokenObserver?.disconnect();
    window.__quelvaneSpoken = [];
    window.__quelvaneSpokenObserver = new MutationObserver(() => window.__quelvaneSpoken.push(region.textContent));
    window.__quelvaneSpokenObserver.observe(region, { childList: true, characterData: true, subtree: true });
  });
}
const spokenSince = (page) => page.evaluate(() => window.__quelvaneSpoken.map((t) => t.trimEnd()));

const AWAY_4M = 'The arrows point away from the wire: the program takes the density\'s magnitude, so the charge is ' +
  'positive. E falls with distance along the wire\'s perpendicular bisector: 3.220 N/C at 1 m, 0.267 N/C at 5 m, ' +
  '0.071 N/C at 10 m.';
const MAGNITUDE = 'the program takes the magnitude.';

test('a Plot\'s end is said once with its picture\'s sentence and notes; the window is that of the magnitudes', () =>
  withPage(session, {}, async (page) => {
    assert.ok((await description(page)).endsWith(` ${AWAY_4M}`), 'the arrows\' direction and fall-off');
    const positive = await canvasPixels(page);
    const cases = [
      { length: '-4', density: '2', notes: `Length -4 is drawn as 4 m: ${MAGNITUDE}` },
      { length: '4', density: '-2', notes: `Density -2 is drawn as 2 x 10^-10 C/m: ${MAGNITUDE}` },
      { length: '-4', density: '-2',
        notes: `Length -4 is drawn as 4 m: ${MAGNITUDE} Density -2 is drawn as 2 x 10^-10 C/m: ${MAGNITUDE}` },
      { length: '4', density: '2', notes: '' },
    ];
    for (const c of cases) {
      const what = `${c.length}, ${c.density}`;
      await recordSpoken(page);
      await plot(page, c.length, c.density);
      const picture = await description(page);
      assert.equal(await shownNote(page, 'PlotNote'), c.notes, what);
      assert.deepEqual(await spokenSince(page), [c.notes ? `${picture} ${c.notes}` : picture], `${what}: said once`);
      assert.deepEqual(await canvasPixels(page), positive, `${what}: the window as for 4, 2`);
      if (c.notes) assert.deepEqual(await axeViolations(page), [], `${what}: axe`);
    }
  }));

test('a long Plot says nothing while it draws, then its end; a stopped one says where it stopped', () =>
  withPage(session, { prepare: holdFieldWorkersBack }, async (page) => {
    await typeInto(page, 'Edit1', '6000');
    await recordSpoken(page);
    await runCommand(page, () => page.locator('#Button1').click());
    const complete = await description(page);
    assert.match(complete, /^Electric field of a 6000 m wire with 2 x 10\^-10 C\/m: /);
    assert.deepEqual(await spokenSince(page), [complete]);

    await recordSpoken(page);
    await runCommand(page, async () => {
      await page.locator('#Button1').click();
      await page.waitForFunction(() => document.body.dataset.slow !== undefined);
      await page.locator('#StopPlot').click();
    });
    const stopped = await description(page);
    assert.match(stopped, /^The plot of a 6000 m wire with 2 x 10\^-10 C\/m was stopped after \d+ field arrows\.$/);
    assert.deepEqual(await spokenSince(page), [stopped]);
  }));

test('after a failed Plot: the area blank, and which wire the probes now use', () =>
  withPage(session, {}, async (page) => {
    await plot(page, '4', '3');
    const cases = [
      { length: '8', density: 'x', wire: ['8', '3'],
        notes: 'The drawing area is blank; probes use a 8 m wire with 3 x 10^-10 C/m, the last values read.' },
      { length: '-6', density: '?', wire: ['6', '3'],
        notes: `Length -6 is taken as 6 m: ${MAGNITUDE} The drawing area is blank; probes use a 6 m wire with ` +
          '3 x 10^-10 C/m, the last values read.' },
      { length: 'abc', density: '5', wire: ['6', '3'],
        notes: 'The drawing area is blank; probes use a 6 m wire with 3 x 10^-10 C/m, the last values read.' },
    ];
    for (const c of cases) {
      await recordSpoken(page);
      await plot(page, c.length, c.density);
      await closeErrorBox(page);
      assert.equal(await shownNote(page, 'PlotNote'), c.notes, c.length);
      assert.deepEqual(await spokenSince(page), [`${await description(page)} ${c.notes}`]);
      await pressPixel(page, 300, 100);
      assert.deepEqual((await readingsRows(page)).at(-1).slice(-2), c.wire, `${c.length}: the probe's wire`);
    }
    assert.deepEqual(await axeViolations(page), []);
    await plot(page, '4', '2');
    assert.equal(await shownNote(page, 'PlotNote'), '', 'gone after a Plot that drew');
  }));

test('a probe on the wire says why it found no field before the error box; elsewhere the box says it', () =>
  withPage(session, {}, async (page) => {
    const cases = [
      { X: 240, Y: 200, said: ['x 2.000 m, y 0.000 m: the field is undefined on the wire\'s end'] },
      { X: 164, Y: 200, said: ['x -1.800 m, y 0.000 m: the field is undefined on the wire'] },
    ];
    for (const c of cases) {
      await recordSpoken(page);
      await pressPixel(page, c.X, c.Y);
      assert.deepEqual(await spokenSince(page), c.said, `(${c.X}, ${c.Y})`);
      assert.equal(await closeErrorBox(page), 'Invalid floating point operation.');
    }
  }));

test('a probe says when the input boxes hold a wire not plotted yet', () =>
  withPage(session, {}, async (page) => {
    await typeInto(page, 'Edit1', '12');
    await pressPixel(page, 300, 100);
    assert.ok((await spoken(page)).trimEnd().endsWith('. Probes use the 4 m wire of the last Plot; press Plot for 12 m.'),
      await spoken(page));
    await plot(page, '12', '2');
    await pressPixel(page, 300, 100);
    assert.ok(!(await spoken(page)).includes('Probes use'), 'nothing once plotted');
  }));

test('E far from the exact value: a note beside the readouts, spoken, with a link to the method\'s chart', () =>
  withPage(session, {}, async (page) => {
    await plot(page, '100', '2');
    const cases = [
      { X: 200, Y: 199, note: 'E is 125.5 % above the exact 72.000: too few intervals for this wire at this distance.' },
      { X: 200, Y: 189, note: 'E is 1.1 % below the exact 6.545: too few intervals for this wire at this distance.' },
      { X: 300, Y: 100, note: '' },
      { X: 201, Y: 200, note: '' }, // on the wire: nothing to hold E against
    ];
    for (const c of cases) {
      await pressPixel(page, c.X, c.Y);
      const what = `(${c.X}, ${c.Y})`;
      assert.equal(await shownNote(page, 'AccuracyNote'), c.note && `${c.note} How good is the method here`, what);
      if (c.note) assert.ok((await spoken(page)).trimEnd().endsWith(`. ${c.note}`), `${what}: spoken`);
      else assert.ok(!(await spoken(page)).includes('too few intervals'), `${what}: nothing spoken`);
    }
    await pressPixel(page, 200, 199);
    assert.deepEqual(await axeViolations(page), []);
    const link = page.locator('#AccuracyLink');
    assert.equal(await link.getAttribute('href'), '#MethodChart');
    await link.focus();
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => location.hash === '#MethodChart');
    const chart = await page.locator('#MethodChart').boundingBox();
    assert.ok(chart.y >= 0 && chart.y < 800, 'the chart scrolled into view');
    await plot(page, '4', '2');
    assert.equal(await shownNote(page, 'AccuracyNote'), '', 'gone with the next Plot');
  }));
