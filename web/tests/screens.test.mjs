// Every classroom screen: a projector, a laptop, a desktop, a phone upright
// and sideways, and browser zoom at 200 %: no sideways scrolling, every
// control on the screen, the whole window with Exit in view, the readings
// beside the window where they fit and below it where not, and presses
// still probing the pixel under them. Full screen for projectors: the
// window as large as it fits, each screen pixel of the drawing area one
// pixel of the picture, probes on target, Esc leaves.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  TAB_ORDER, WIDTH, axeViolations, canvasPixels, decodePng, desktopProbeRow, desktopProbeRows, focusedId, pictureDifference,
  pressPixel, readouts, startSession, withPage,
} from './support.mjs';

const rows = desktopProbeRows();
// The widest readouts, and a row of plain ones.
const probed = ['MiddleOfTheWire', 'UpperRight'].map(desktopProbeRow);

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

const screens = [
  { name: 'a projector', viewport: { width: 1024, height: 768 }, beside: false },
  { name: 'a laptop', viewport: { width: 1280, height: 800 }, beside: true },
  { name: 'a desktop', viewport: { width: 1920, height: 1080 }, beside: true },
  { name: 'a phone upright', viewport: { width: 390, height: 844 }, beside: false },
  { name: 'a phone sideways', viewport: { width: 844, height: 390 }, beside: false },
  { name: 'a laptop at 200 % zoom', viewport: { width: 640, height: 400 }, deviceScaleFactor: 2, beside: false },
  { name: 'a projector at 200 % zoom', viewport: { width: 512, height: 384 }, deviceScaleFactor: 2, beside: false },
];

const boxOf = (page, id) => page.locator(`#${id}`).boundingBox();
const within = (box, width, height) =>
  box.x >= 0 && box.y >= 0 && box.x + box.width <= width + 0.01 && box.y + box.height <= height + 0.01;

for (const { name, viewport, deviceScaleFactor, beside } of screens) {
  test(`${name} (${viewport.width} x ${viewport.height} CSS pixels): nothing cut off, nothing sideways`, () =>
    withPage(session, { viewport, deviceScaleFactor }, async (page) => {
      for (const row of probed) {
        await pressPixel(page, row.X, row.Y);
        assert.deepEqual(await readouts(page), row.readouts, `a press on ${row.name}`);
      }
      const frame = await boxOf(page, 'Frame');
      assert.ok(within(frame, viewport.width, viewport.height), `the whole window in view: ${JSON.stringify(frame)}`);

      const sizes = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
      assert.ok(sizes[0] <= sizes[1], `no sideways scrolling: ${sizes}`);
      for (const id of TAB_ORDER) {
        await page.locator(`#${id}`).scrollIntoViewIfNeeded();
        const box = await boxOf(page, id);
        assert.ok(within(box, viewport.width, viewport.height), `${id} on the screen: ${JSON.stringify(box)}`);
      }
      await page.evaluate(() => window.scrollTo(0, 0));

      const tools = await boxOf(page, 'Tools');
      const where = tools.x >= frame.x + frame.width ? 'beside' : tools.y >= frame.y + frame.height ? 'below' : 'over';
      assert.equal(where, beside ? 'beside' : 'below', 'the readings and the window');
      // A table wider than its room scrolls in its own region, which the
      // keyboard can reach.
      assert.equal(await page.locator('#ReadingsScroll').getAttribute('tabindex'), '0');
    }));
}

// The picture as the screen shows it over the drawing area: each screen
// pixel against the picture pixel under its centre. Returns the count of
// pixels that differ, the first few, and how many were compared.
async function screenAgainstPicture(page) {
  const shape = await boxOf(page, 'Shape1');
  const picture = await boxOf(page, 'Form1');
  const clip = { x: Math.round(shape.x), y: Math.round(shape.y), width: Math.round(shape.width), height: Math.round(shape.height) };
  const shown = await decodePng(page, await page.screenshot({ clip }));
  const source = await canvasPixels(page);
  const scale = picture.width / WIDTH;
  let count = 0;
  const first = [];
  for (let y = 0; y < shown.height; ++y) {
    for (let x = 0; x < shown.width; ++x) {
      const X = Math.floor((clip.x + x + 0.5 - picture.x) / scale);
      const Y = Math.floor((clip.y + y + 0.5 - picture.y) / scale);
      const i = 4 * (y * shown.width + x);
      const j = 4 * (Y * WIDTH + X);
      if (shown.rgba.subarray(i, i + 3).equals(source.subarray(j, j + 3))) continue;
      if (++count <= 3) first.push(`screen (${x}, ${y}) for picture (${X}, ${Y})`);
    }
  }
  return { count, first, pixels: shown.width * shown.height };
}

for (const viewport of [{ width: 1280, height: 800 }, { width: 1024, height: 768 }]) {
  test(`full screen at ${viewport.width} x ${viewport.height}: as large as it fits, pixel for pixel, probes on target, Esc leaves`, () =>
    withPage(session, { viewport }, async (page) => {
      const picture = await canvasPixels(page);
      await page.locator('#FullScreen').click();
      assert.ok(await page.evaluate(() => document.fullscreenElement !== null), 'the browser in full screen');

      const frame = await boxOf(page, 'Frame');
      assert.ok(within(frame, viewport.width, viewport.height), `the window on the screen: ${JSON.stringify(frame)}`);
      const scale = frame.width / 607;
      const fits = Math.min(viewport.width / 607, viewport.height / 456);
      assert.ok(scale > 1 && scale > fits - 0.1, `as large as it fits, in tenths: ${scale} of ${fits}`);
      assert.equal(await page.locator('#Tools').isVisible(), false, 'the window alone');

      const shown = await screenAgainstPicture(page);
      assert.equal(shown.count, 0, `screen pixels not their picture pixel: ${shown.first.join('; ')}`);
      assert.ok(shown.pixels > 400 * 400 * 2, 'the drawing area enlarged');
      assert.equal(pictureDifference(picture, await canvasPixels(page)), '', 'the picture itself unchanged');

      for (const row of rows) {
        await pressPixel(page, row.X, row.Y);
        assert.deepEqual(await readouts(page), row.readouts, `a press on ${row.name}`);
      }

      // The keyboard goes round the window and the way out, and out again.
      const reached = [];
      await page.locator('#Edit1').focus();
      for (let i = 0; i < 8 && (i === 0 || reached.at(-1) !== 'Edit1'); ++i) {
        await page.keyboard.press('Tab');
        reached.push(await focusedId(page));
      }
      assert.deepEqual(reached.filter(Boolean), ['Button1', 'Edit2', 'Button2', 'Shape1', 'LeaveFullScreen', 'Edit1']);

      await page.keyboard.press('Escape');
      assert.equal(await page.evaluate(() => document.body.dataset.fullscreen), undefined, 'Esc leaves');
      assert.ok(await page.evaluate(() => document.fullscreenElement === null), 'the browser too');
      assert.equal((await boxOf(page, 'Frame')).width, 607, 'the window at its size again');

      await page.locator('#FullScreen').click();
      await page.locator('#LeaveFullScreen').click();
      assert.equal(await page.evaluate(() => document.body.dataset.fullscreen), undefined, 'the button leaves');
      assert.ok(await page.locator('#Tools').isVisible(), 'the readings back');
    }));
}

// A large screen: the window grown in whole tenths with the readings beside
// it, back to 1:1 on request; in full screen the readings stay where they
// fit beside the window at nearly its largest size. An upright phone hints
// at turning it.
test('1920 x 1080: the window grown in tenths beside the readings, Actual size, full screen with the readings', () =>
  withPage(session, { viewport: { width: 1920, height: 1080 } }, async (page) => {
    const scale = async () => (await boxOf(page, 'Frame')).width / 607;
    const beside = async () => (await boxOf(page, 'Tools')).x >= (await boxOf(page, 'Frame')).x + (await boxOf(page, 'Frame')).width;
    assert.ok(Math.abs(await scale() - 2.1) < 1e-6, `grown to 2.1: ${await scale()}`);
    assert.ok(await beside(), 'the readings beside it');
    let shown = await screenAgainstPicture(page);
    assert.equal(shown.count, 0, `each screen pixel its picture pixel: ${shown.first.join('; ')}`);
    const row = desktopProbeRow('UpperRight');
    await pressPixel(page, row.X, row.Y);
    assert.deepEqual(await readouts(page), row.readouts, 'a press probes the pixel under it');

    const actual = page.locator('#ActualSize');
    await actual.click();
    assert.equal(await scale(), 1, 'Actual size: 1:1');
    assert.equal(await actual.getAttribute('aria-pressed'), 'true');
    assert.ok(await beside());
    await actual.click();
    assert.ok(Math.abs(await scale() - 2.1) < 1e-6, 'and back');

    await page.locator('#FullScreen').click();
    assert.ok(Math.abs(await scale() - 2.2) < 1e-6, `full screen with the readings: ${await scale()}`);
    assert.ok(await page.locator('#Tools').isVisible() && await beside(), 'the readings kept beside it');
    assert.ok(within(await boxOf(page, 'Tools'), 1920, 1080), 'on the screen');
    shown = await screenAgainstPicture(page);
    assert.equal(shown.count, 0, `full screen pixel for pixel: ${shown.first.join('; ')}`);
    assert.deepEqual(await axeViolations(page), []);
    await page.keyboard.press('Escape');
    assert.ok(Math.abs(await scale() - 2.1) < 1e-6, 'out of full screen as before');
  }));

test('an upright phone hints at turning it sideways; sideways and on a laptop there is no hint', async () => {
  for (const [viewport, hint] of [[{ width: 390, height: 844 }, true], [{ width: 844, height: 390 }, false],
    [{ width: 1280, height: 800 }, false]]) {
    await withPage(session, { viewport }, async (page) => {
      const what = `${viewport.width} x ${viewport.height}`;
      assert.equal(await page.locator('#TurnHint').isVisible(), hint, what);
      if (hint) {
        assert.equal(await page.locator('#TurnHint').textContent(), 'Turn the phone sideways to see the window larger.');
        assert.ok(within(await boxOf(page, 'Frame'), viewport.width, viewport.height), `${what}: the window in view`);
      }
      assert.equal(await page.locator('#ActualSize').isVisible(), false, `${what}: nothing to return to 1:1 from`);
    });
  }
});
