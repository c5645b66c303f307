// The probe without a mouse: the drawing area takes the focus after Exit, a
// cursor drawn over the window (never into its picture) marks a pixel, the
// arrow keys move it and Enter or Space probes there exactly as a press on
// that pixel does: the same readouts, the same report of a fault, a row of
// the readings table.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  canvasPixels, closeErrorBox, desktopProbeRow, desktopProbeRows, errorBoxOpen, focusedId, moveProbeCursor,
  pictureDifference, plot, pressPixel, readouts, runCommand, startSession, withPage,
} from './support.mjs';

const rows = desktopProbeRows();
// Where the rows on the wire and the edges lie, said after their point.
const placeOf = {
  TopLeftCorner: ', top left corner', BottomRightCorner: ', bottom right corner', MiddleOfTheWire: ', on the wire',
};

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

async function focusDrawingArea(page) {
  await page.locator('#Button2').focus();
  await page.keyboard.press('Tab');
  assert.equal(await focusedId(page), 'Shape1', 'Tab from Exit reaches the drawing area');
}

// The pixel the cursor marks, as the drawing area says it and as it is drawn.
const cursorPixel = (page) =>
  page.evaluate(() => {
    const mark = document.getElementById('ProbeCursor');
    const half = mark.width.baseVal.value >> 1;
    return {
      X: Number(document.getElementById('Shape1').getAttribute('aria-valuenow')),
      drawnAt: [parseFloat(mark.style.left) + half, parseFloat(mark.style.top) + half],
      shown: !document.getElementById('ProbeOverlay').hidden,
    };
  });

// What a screen reader says of the cursor: the program's words for its point.
async function expectCursorSaid(page, text) {
  await page.waitForFunction((said) => document.getElementById('Shape1').getAttribute('aria-valuetext') === said, text);
}

const tableRows = (page) => page.locator('#Readings tbody tr').count();
const lastTableRow = (page) => page.evaluate(() => [...document.querySelectorAll('#Readings tbody tr')].at(-1)?.textContent);

// What a probe left: the readouts, the error report's text ('' for none)
// and the last row of the readings table.
async function outcome(page) {
  const report = (await errorBoxOpen(page)) ? await closeErrorBox(page) : '';
  return { readouts: await readouts(page), report, lastRow: await lastTableRow(page) };
}

test('the desktop\'s probe rows through the keys: Enter, or Space, at the cursor', () =>
  withPage(session, {}, async (page) => {
    const picture = await canvasPixels(page);
    await focusDrawingArea(page);
    assert.deepEqual(await cursorPixel(page), { X: 200, drawnAt: [200, 200], shown: true }, 'the cursor starts at the centre');
    await expectCursorSaid(page, 'x 0.000 m, y 0.000 m, on the wire');
    assert.equal(pictureDifference(picture, await canvasPixels(page)), '', 'the cursor is not drawn into the picture');
    for (const [i, row] of rows.entries()) {
      await moveProbeCursor(page, row.X, row.Y);
      assert.deepEqual((await cursorPixel(page)).drawnAt, [row.X, row.Y], `the cursor drawn at ${row.name}`);
      await expectCursorSaid(page, `x ${row.readouts[0]} m, y ${row.readouts[1]} m${placeOf[row.name] ?? ''}`);
      await runCommand(page, () => page.keyboard.press(i % 2 ? 'Space' : 'Enter'));
      assert.deepEqual(await readouts(page), row.readouts, row.name);
      assert.equal(await tableRows(page), i + 1, `a row of the readings table for ${row.name}`);
    }
    await page.locator('#Edit1').focus();
    assert.equal((await cursorPixel(page)).shown, false, 'the cursor goes with the focus');
  }));

// R says the program's last reading, word for word as the desktop's R key
// says it (Program::LastReading; its own test holds the first two): after a
// good probe the readouts and the notes worth saying, after a failed one
// what it found or why it found nothing, never an older reading. Said
// again, the same words are said again.
test('R says the program\'s last reading again, after a failed probe too, and before any probe how to take one', () =>
  withPage(session, {}, async (page) => {
    const spoken = () => page.locator('#ProbeSpoken').evaluate((e) => e.textContent);
    const pressR = async () => {
      await focusDrawingArea(page);
      await page.keyboard.press('r');
      return spoken();
    };
    assert.equal(await pressR(), 'No reading yet: Enter reads the field at the cursor.');
    const cases = [
      { X: 300, Y: 100, said: 'x 5.000 m, y 5.000 m, Ex 0.099 N/C, Ey 0.108 N/C, E 0.147 N/C.' },
      { X: 240, Y: 200, said: 'x 2.000 m, y 0.000 m: the field is undefined on the wire\'s end.', report: true },
      // Off the wire, where the field overflows: the error box says it, and
      // R the point and the report.
      { density: '1e36', X: 200, Y: 199, said: 'x 0.000 m, y 0.050 m. Floating point overflow.', report: true },
    ];
    for (const c of cases) {
      if (c.density) {
        await plot(page, '4', c.density);
        assert.equal(await closeErrorBox(page), 'Floating point overflow.', 'the arrows overflow too');
      }
      await pressPixel(page, c.X, c.Y);
      if (c.report) await closeErrorBox(page);
      assert.equal(await pressR(), c.said, `after the probe at (${c.X}, ${c.Y})`);
      assert.equal(await pressR(), `${c.said}\u00a0`, 'said again');
    }
  }));

test('corners, edges, the wire\'s ends and its middle: a key probe gives what a press on the pixel gives', () =>
  withPage(session, {}, async (page) => {
    const away = desktopProbeRow('UpperRight');
    const targets = [
      [0, 0], [399, 0], [0, 399], [399, 399],
      [200, 0], [0, 200], [399, 200], [200, 399],
      [160, 200], [240, 200], [200, 200],
    ];
    for (const [X, Y] of targets) {
      await pressPixel(page, away.X, away.Y);
      await pressPixel(page, X, Y);
      const pressed = await outcome(page);
      await pressPixel(page, away.X, away.Y);
      await focusDrawingArea(page);
      await moveProbeCursor(page, X, Y);
      await runCommand(page, () => page.keyboard.press('Enter'));
      const keyed = await outcome(page);
      assert.deepEqual(keyed, pressed, `the pixel (${X}, ${Y})`);
      assert.equal(await focusedId(page), 'Shape1', 'the focus is back on the drawing area after the probe');
    }
  }));

// On a screen where the page scrolls, so that a key that scrolled it would show.
test('the cursor starts at the last pressed pixel and stops at the edges', () =>
  withPage(session, { viewport: { width: 1024, height: 768 } }, async (page) => {
    const start = desktopProbeRow('UpperRight');
    await pressPixel(page, start.X, start.Y);
    await focusDrawingArea(page);
    assert.deepEqual((await cursorPixel(page)).drawnAt, [start.X, start.Y], 'at the pressed pixel');
    await runCommand(page, () => page.keyboard.press('Space'));
    assert.deepEqual(await readouts(page), start.readouts);

    // Far past each corner, by leaps and by a pixel.
    for (const [leaps, step, corner, name] of [
      [['Shift+ArrowRight', 'Shift+ArrowDown'], 'ArrowRight', [399, 399], 'BottomRightCorner'],
      [['Shift+ArrowLeft', 'Shift+ArrowUp'], 'ArrowUp', [0, 0], 'TopLeftCorner'],
    ]) {
      for (const key of leaps) for (let i = 0; i < 25; ++i) await page.keyboard.press(key);
      await page.keyboard.press(step);
      assert.deepEqual((await cursorPixel(page)).drawnAt, corner, `held at ${name}`);
      await runCommand(page, () => page.keyboard.press('Enter'));
      assert.deepEqual(await readouts(page), desktopProbeRow(name).readouts);
    }

    await page.keyboard.press('Home');
    assert.deepEqual((await cursorPixel(page)).drawnAt, [200, 200], 'Home: the centre');
    assert.equal(await page.evaluate(() => window.scrollY), 0, 'the keys do not scroll the page');
  }));
