// Pictures for worksheets: Save picture and Save picture 2x give the drawing
// area with its axis numbers and names and a caption, never what a Plot drew
// under the panels; a print gives that figure and the readings table on one
// page, without anything to press.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  FIGURE_MARGIN as MARGIN, HEIGHT, WIDTH, axeViolations, canvasPixels, decodePng, downloaded, figureShows, inFigure, inside,
  plot, probe, readingsRows, startSession, windowLayout, withPage,
} from './support.mjs';

let session;
let AREA;
let AXIS_LABELS;
before(async () => {
  ({ SHAPE1: AREA, AXIS_LABELS } = await windowLayout());
  session = await startSession();
});
after(() => session?.close());

const BACKGROUND = [0xef, 0xef, 0xef];
const CAPTION = 'Wire 4 m, 2 x 10^-10 C/m. Arrows: 1 m per N/C, shortened by 1/1.2 above 2 N/C.';

// What the figure shows of the client area: the drawing area and its axis
// labels, as the layout table places them.
const layoutRegion = () => figureShows({ SHAPE1: AREA, AXIS_LABELS });

// Each axis label's box in the client area, and its pixels as the window
// shows it on the screen (the window at scale 1).
async function shownLabels(page) {
  const window = await page.locator('#Window').boundingBox();
  const labels = [];
  for (const { name: id } of AXIS_LABELS) {
    // Whole pixels: a label is as wide as its text, which may end part-way
    // through one; its pixels are taken up to the end of that one.
    const box = await page.locator(`#${id}`).boundingBox();
    const clip = { x: box.x, y: box.y, width: Math.ceil(box.width), height: Math.ceil(box.height) };
    const { rgba } = await decodePng(page, await page.screenshot({ clip }));
    const left = box.x - window.x, top = box.y - window.y;
    labels.push({ id, box: { left, top, width: clip.width, height: clip.height }, width: Math.round(box.width), rgba });
  }
  return labels;
}

const pixel = (picture, width, x, y) => picture.subarray(4 * (y * width + x), 4 * (y * width + x) + 3);
const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

test('Save picture: the area as the canvas has it, the axis labels as the window shows them, nothing from under the panels', () =>
  withPage(session, {}, async (page) => {
    // Arrows of a density of 1e9 reach far beyond the drawing area; the next
    // Plot blanks only the area, and the picture keeps them under the panels.
    await plot(page, '4', '1e9');
    await plot(page, '4', '2');
    const canvas = await canvasPixels(page);
    let hidden = 0;
    for (let y = 0; y < HEIGHT; ++y)
      for (let x = 0; x < WIDTH; ++x) hidden += !inside(AREA, x, y) && same(pixel(canvas, WIDTH, x, y), [0, 0, 0]);
    assert.ok(hidden > 10000, `the sequence leaves arrows under the panels: ${hidden} black pixels`);

    // The figure shows the area and the labels where the layout puts them,
    // with MARGIN pixels around them; the window's labels lie inside.
    const labels = await shownLabels(page);
    const shown = layoutRegion();
    for (const { id, box, width } of labels)
      assert.ok(inside(shown, box.left, box.top) && inside(shown, box.left + width - 1, box.top + box.height - 1), id);
    const toFigure = (box, scale) => inFigure(shown, box, scale);
    const file = await downloaded(page, 'SavePicture');
    assert.equal(file.name, 'quelvane-4m-2.png', 'named by the wire');
    const figure = await decodePng(page, file.bytes);
    assert.equal(figure.width, shown.width + 2 * MARGIN);
    assert.ok(figure.height >= shown.height + 2 * MARGIN + 6 + 13, `room for a line of caption: ${figure.height}`);
    const at = (x, y) => pixel(figure.rgba, figure.width, x, y);

    const area = toFigure(AREA);
    let areaDiffers = 0;
    for (let y = 0; y < AREA.height; ++y)
      for (let x = 0; x < AREA.width; ++x)
        areaDiffers += !same(at(area.left + x, area.top + y), pixel(canvas, WIDTH, AREA.left + x, AREA.top + y));
    assert.equal(areaDiffers, 0, 'area pixels unlike the canvas\'s');

    for (const { id, box, rgba } of labels) {
      const where = toFigure(box);
      let differs = 0;
      for (let y = 0; y < box.height; ++y)
        for (let x = 0; x < box.width; ++x) differs += !same(at(where.left + x, where.top + y), pixel(rgba, box.width, x, y));
      assert.equal(differs, 0, `${id} unlike the window's`);
    }

    // Outside the area only the labels and the caption, on the window's colour.
    const text = labels.map(({ box }) => toFigure(box));
    const captionTop = shown.height + 2 * MARGIN;
    let stray = 0;
    for (let y = 0; y < captionTop; ++y)
      for (let x = 0; x < figure.width; ++x) {
        if (inside(area, x, y) || text.some((box) => inside(box, x, y))) continue;
        stray += !same(at(x, y), BACKGROUND);
      }
    assert.equal(stray, 0, 'pixels beside the area and the labels');
    let inked = 0;
    for (let y = captionTop; y < figure.height; ++y)
      for (let x = 0; x < figure.width; ++x) inked += !same(at(x, y), BACKGROUND);
    assert.ok(inked > 200, `the caption is written: ${inked} pixels`);

    // Twice the size: each area pixel a 2 x 2 block, the text drawn anew at
    // that size rather than its pixels doubled.
    const file2x = await downloaded(page, 'SavePicture2x');
    assert.equal(file2x.name, 'quelvane-4m-2-2x.png');
    const figure2x = await decodePng(page, file2x.bytes);
    assert.deepEqual([figure2x.width, figure2x.height], [2 * figure.width, 2 * figure.height]);
    const at2x = (x, y) => pixel(figure2x.rgba, figure2x.width, x, y);
    const area2x = toFigure(AREA, 2);
    let area2xDiffers = 0;
    for (let y = 0; y < 2 * AREA.height; ++y)
      for (let x = 0; x < 2 * AREA.width; ++x)
        area2xDiffers += !same(at2x(area2x.left + x, area2x.top + y), at(area.left + (x >> 1), area.top + (y >> 1)));
    assert.equal(area2xDiffers, 0, 'the doubled area unlike the figure\'s');
    let unevenBlocks = 0;
    for (const box of text.map((b) => ({ left: 2 * b.left, top: 2 * b.top, width: 2 * b.width, height: 2 * b.height }))) {
      for (let y = box.top; y < box.top + box.height; y += 2)
        for (let x = box.left; x < box.left + box.width; x += 2)
          unevenBlocks += !same(at2x(x, y), at2x(x + 1, y + 1)) || !same(at2x(x, y), at2x(x + 1, y));
    }
    assert.ok(unevenBlocks > 50, `the labels drawn at twice the size: ${unevenBlocks} uneven 2 x 2 blocks`);
  }));

// Where two figures' areas differ: the pixels near each of `points` (a
// ring and its number, beside the pixel [X, Y] of the area) and those far
// from all of them.
function marksNear(before, figure, points) {
  const area = inFigure(layoutRegion(), AREA);
  const at = (picture, x, y) => pixel(picture.rgba, picture.width, area.left + x, area.top + y);
  let far = 0;
  const near = points.map(() => 0);
  for (let y = 0; y < AREA.height; ++y)
    for (let x = 0; x < AREA.width; ++x) {
      if (same(at(figure, x, y), at(before, x, y))) continue;
      const i = points.findIndex(([X, Y]) => Math.abs(x - X) <= 20 && Math.abs(y - Y) <= 8);
      if (i < 0) far += 1;
      else near[i] += 1;
    }
  return { far, near };
}

// The pages of a PDF that Chromium writes: its page objects.
const pageCount = (pdf) => (pdf.toString('latin1').match(/\/Type\s*\/Page(?![s\w])/g) ?? []).length;

test('a print: the figure and the readings table on one A4 or Letter page, nothing to press', () =>
  withPage(session, {}, async (page) => {
    for (const [X, Y] of [[240, 180], [300, 100], [100, 350]]) await probe(page, X, Y);
    for (const format of ['A4', 'Letter']) assert.equal(pageCount(await page.pdf({ format })), 1, format);
    const printed = page.locator('#PrintFigure');
    assert.equal(await printed.getAttribute('aria-label'), CAPTION, 'the figure of the last Plot, with its caption');
    const shown = layoutRegion();
    const [width, height] = await printed.evaluate((c) => [c.width, c.height]);
    assert.equal(width, 2 * (shown.width + 2 * MARGIN), 'at twice the size');
    assert.ok(height > 2 * (shown.height + 2 * MARGIN), 'with the caption below');

    await page.emulateMedia({ media: 'print' });
    for (const id of ['PrintFigure', 'Readings'])
      assert.ok(await page.locator(`#${id}`).isVisible(), `${id} printed`);
    for (const selector of ['#Stage', '#ProbePoint', '.tool-buttons', '#KeyboardHelp', '#StopPlot'])
      assert.equal(await page.locator(selector).isVisible(), false, `${selector} not printed`);
    assert.equal(await page.locator('#Readings tbody tr').count(), 3);
  }));

// The worksheet's details: the figure's file named by the wire, each save
// said in the status line, the readings' points numbered as the table's rows
// and a white background on request, in the figures only; a row removed by
// the keyboard, and put back once.
test('figures named by the wire, the points numbered, a white background; a row removed and put back', () =>
  withPage(session, {}, async (page) => {
    const status = () => page.locator('#ToolStatus').innerText();
    await plot(page, '6', '3');
    const points = [[240, 180], [300, 100], [60, 350]];
    for (const [X, Y] of points) await probe(page, X, Y);
    const window = await canvasPixels(page);

    const plain = await downloaded(page, 'SavePicture');
    assert.equal(plain.name, 'quelvane-6m-3.png');
    assert.equal(await status(), 'Saved quelvane-6m-3.png to the browser\'s downloads.');
    await page.locator('#NumberPoints').check();
    await page.locator('#WhiteFigures').check();
    const marked = await downloaded(page, 'SavePicture2x');
    assert.equal(marked.name, 'quelvane-6m-3-2x.png');
    assert.equal(await status(), 'Saved quelvane-6m-3-2x.png to the browser\'s downloads.');
    assert.deepEqual(await canvasPixels(page), window, 'the window\'s pixels untouched');

    const figure = await decodePng(page, (await downloaded(page, 'SavePicture')).bytes);
    const before = await decodePng(page, plain.bytes);
    const at = (picture, x, y) => pixel(picture.rgba, picture.width, x, y);
    assert.ok(same(at(figure, 1, 1), [255, 255, 255]), 'white around the area');
    assert.ok(same(at(before, 1, 1), BACKGROUND), 'the window\'s colour without the choice');
    const { far, near } = marksNear(before, figure, points);
    assert.equal(far, 0, 'nothing drawn away from the points');
    assert.ok(near.every((n) => n > 20), `each point marked: ${near}`);

    // A row picked by the arrow keys, removed by Delete, put back by Undo.
    const rows = await readingsRows(page);
    await page.locator('#ReadingsScroll').focus();
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Delete');
    assert.deepEqual(await readingsRows(page), [rows[0], rows[2]]);
    assert.equal(await status(), 'Row 2 removed. Undo');
    assert.deepEqual(await axeViolations(page), []);
    await page.locator('#UndoRemove').click();
    assert.deepEqual(await readingsRows(page), rows);
    assert.equal(await status(), 'Row 2 is back.');
    await page.locator('#Readings tbody tr').first().click();
    await page.keyboard.press('Delete');
    assert.deepEqual(await readingsRows(page), rows.slice(1), 'a clicked row');
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state === 'idle');
    assert.deepEqual(await readingsRows(page), rows.slice(1), 'kept so');
  }));

// The readings keep each probed point as numbers; rows kept before they did
// have theirs read from their x and y cells when they load, in the decimal
// separator they were taken in. The figure numbers the points from those
// numbers, whatever the cells say.
test('the figure numbers the points the rows keep, rows kept by earlier versions too', () =>
  withPage(session, {}, async (page) => {
    const kept = () => page.evaluate(() => JSON.parse(localStorage.getItem('quelvane.readings')));
    const keep = (value) => page.evaluate((v) => localStorage.setItem('quelvane.readings', JSON.stringify(v)), value);
    const reloaded = async () => {
      await page.reload();
      await page.waitForFunction(() => document.body.dataset.state === 'idle');
    };
    const cells = (x, y) => [x, y, '0.100', '0.200', '0.224', '5.000', '0.224', '1.000', '4', '2'];
    // Each table and the pixels its points are marked at.
    const marked = async (points) => {
      await page.locator('#NumberPoints').setChecked(false);
      const plain = await decodePng(page, (await downloaded(page, 'SavePicture')).bytes);
      await page.locator('#NumberPoints').setChecked(true);
      const numbered = await decodePng(page, (await downloaded(page, 'SavePicture')).bytes);
      return marksNear(plain, numbered, points);
    };

    // Version 1 (no potential) and version 2, one with a decimal comma.
    for (const [version, row] of [[1, cells('-5.000', '-5.000').toSpliced(7, 1)], [2, cells('-5,000', '-5,000')]]) {
      await keep({ version, rows: [row] });
      await reloaded();
      await probe(page, 300, 100);
      const { far, near } = await marked([[100, 300], [300, 100]]);
      assert.equal(far, 0, `version ${version}: nothing away from the points`);
      assert.ok(near.every((n) => n > 20), `version ${version}: each point marked: ${near}`);
      const { version: now, rows } = await kept();
      assert.equal(now, 3, 'kept in the newest version');
      assert.deepEqual(rows.map(({ point }) => point), [{ x: -5, y: -5 }, { x: 5, y: 5 }], 'the points as numbers');
    }

    // The numbers, not the cells, place the point.
    await keep({ version: 3, rows: [{ cells: cells('9.000', '9.000'), point: { x: -5, y: 5 } }] });
    await reloaded();
    const { far, near } = await marked([[100, 100]]);
    assert.equal(far, 0, 'nothing at the cells\' point');
    assert.ok(near[0] > 20, `marked at the kept point: ${near}`);
  }));
