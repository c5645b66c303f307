// The field lines and equipotentials over the drawing area: off until the
// box beside the window is ticked, the choice kept over a reload; an SVG
// exactly over the area that leaves the window's pixels (still the desktop's
// picture) and its presses alone; every equipotential with its volts and its
// label inside the area, on a short wire and a long one, and on wires far
// shorter than a pixel and as long as a float holds; in the saved and
// printed figures only while shown, and there only inside the area.

import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import {
  accessibleNode, canvasPixels, decodePng, desktopExplore, desktopPictures, desktopProbeRow, downloaded, figureShows,
  inFigure, inside, pictureDifference, plot, probe, readouts, startSession, windowLayout, withPage,
} from './support.mjs';

let session;
let folder;
let layout;
before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'quelvane-lines-'));
  layout = await windowLayout();
  session = await startSession();
});
after(async () => {
  await session?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// What the overlay shows: whether it is shown, its equipotentials' volts,
// its labels (volts, text, whether inside the area) and its field lines.
const overlay = (page) =>
  page.evaluate(() => {
    const svg = document.getElementById('Lines');
    const area = svg.getBoundingClientRect();
    const within = (r) => r.left >= area.left && r.right <= area.right && r.top >= area.top && r.bottom <= area.bottom;
    return {
      shown: getComputedStyle(svg).display !== 'none',
      volts: [...svg.querySelectorAll('path[data-lines="equipotential"]')].map((path) => path.dataset.volts),
      labels: [...svg.querySelectorAll('text')].map((text) => ({
        volts: text.dataset.volts, text: text.textContent, inside: within(text.getBoundingClientRect()),
      })),
      fieldLines: svg.querySelectorAll('path[data-lines="field"]').length,
    };
  });

// Ticked, the box shows the last Plot's lines once the lesson worker has
// worked them out, a moment after the Plot or the tick.
const linesDrawn = (page) => page.waitForFunction(() => {
  const svg = document.getElementById('Lines');
  return getComputedStyle(svg).display !== 'none' && svg.dataset.length === String(Number(document.getElementById('Edit1').value));
});
const showLines = async (page, shown) => {
  await page.locator('#ShowLines').setChecked(shown);
  if (shown) await linesDrawn(page);
};
const reloaded = async (page) => {
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'idle');
};

test('off at first; on, exactly over the drawing area, the window\'s pixels and presses untouched; kept over a reload', () =>
  withPage(session, {}, async (page) => {
    const [desktop] = desktopPictures(folder, ['default']);
    assert.equal(await page.locator('#ShowLines').isChecked(), false, 'off at first');
    assert.equal((await overlay(page)).shown, false);
    assert.equal(pictureDifference(desktop.rgba, await canvasPixels(page)), '', 'the window without the lines');

    await showLines(page, true);
    assert.equal((await overlay(page)).shown, true);
    assert.deepEqual(await page.locator('#Lines').boundingBox(), await page.locator('#Shape1').boundingBox(), 'over the area');
    assert.equal(await page.locator('#Lines').getAttribute('viewBox'), '0 0 400 400');
    assert.equal(pictureDifference(desktop.rgba, await canvasPixels(page)), '', 'the window with the lines over it');
    const row = desktopProbeRow('UpperRight');
    await probe(page, row.X, row.Y);
    assert.deepEqual(await readouts(page), row.readouts, 'a press through the lines probes');
    // Screen readers read the lines' sentence beside the box, not the drawing.
    assert.equal(await page.locator('#LinesDescription').textContent(), desktopExplore('4', '2', '0', '1').lines.description);
    assert.equal(await page.locator('#Lines').getAttribute('aria-hidden'), 'true');
    assert.equal((await accessibleNode(page, '#ShowLines')).name, 'Field lines and equipotentials');

    await reloaded(page);
    assert.equal(await page.locator('#ShowLines').isChecked(), true, 'kept over a reload');
    assert.equal((await overlay(page)).shown, true);
    await showLines(page, false);
    await reloaded(page);
    assert.equal(await page.locator('#ShowLines').isChecked(), false, 'and so is taking it off');
  }));

test('every equipotential carries its volts and its label inside the area, on wires of every length', async (t) => {
  for (const [length, density] of [['4', '2'], ['6000', '2'], ['1e-30', '2'], ['3e38', '2']]) {
    await t.test(`${length} m`, () =>
      withPage(session, {}, async (page) => {
        await showLines(page, true);
        if (length !== '4') {
          await plot(page, length, density);
          await linesDrawn(page);
        }
        const labels = new Map(desktopExplore(length, density, '0', '1').lines.equipotentials
          .map(({ volts, label }) => [String(volts), label]));
        const shown = await overlay(page);
        assert.ok(shown.volts.length >= 3, `equipotentials: ${shown.volts}`);
        assert.ok(shown.fieldLines >= 3, `field lines: ${shown.fieldLines}`);
        for (const volts of shown.volts) {
          assert.ok(labels.has(volts), `an equipotential of the program's: ${volts}`);
          assert.deepEqual(shown.labels.filter((label) => label.volts === volts),
            [{ volts, text: labels.get(volts), inside: true }], `the label of ${volts}`);
        }
        assert.equal(shown.labels.length, shown.volts.length);
      }));
  }
});

// The pixels where two pictures of the same size differ, as [x, y].
function differing(a, b) {
  assert.deepEqual([a.width, a.height], [b.width, b.height], 'the same size');
  const places = [];
  for (let i = 0; i < a.rgba.length; i += 4) {
    if (a.rgba.readUInt32BE(i) !== b.rgba.readUInt32BE(i)) places.push([(i / 4) % a.width, Math.floor(i / 4 / a.width)]);
  }
  return places;
}

// The figure a print shows, as Save picture 2x would save it.
async function printedFigure(page) {
  await page.pdf({ format: 'A4' });
  const url = await page.locator('#PrintFigure').evaluate((canvas) => canvas.toDataURL('image/png'));
  return decodePng(page, Buffer.from(url.split(',')[1], 'base64'));
}

test('the saved and printed figures have the lines while they are shown, only inside the area', () =>
  withPage(session, {}, async (page) => {
    const saved = async () => ({
      1: await decodePng(page, (await downloaded(page, 'SavePicture')).bytes),
      2: await decodePng(page, (await downloaded(page, 'SavePicture2x')).bytes),
      print: await printedFigure(page),
    });
    const without = await saved();
    await showLines(page, true);
    const withLines = await saved();
    await showLines(page, false);
    assert.equal(differing(without[2], (await saved())[2]).length, 0, 'gone again once taken off');

    const shown = figureShows(layout);
    for (const [which, scale] of [[1, 1], [2, 2], ['print', 2]]) {
      const area = inFigure(shown, layout.SHAPE1, scale);
      const places = differing(without[which], withLines[which]);
      assert.ok(places.length > 1000 * scale, `${which}: the lines drawn, ${places.length} pixels`);
      assert.deepEqual(places.filter(([x, y]) => !inside(area, x, y)), [], `${which}: nothing outside the area`);
    }
    assert.equal(differing(withLines[2], withLines.print).length, 0, 'the print shows what Save picture 2x saves');
  }));
