// The page's window against the desktop window's, control by control: the
// desktop's as its widgets have it (quelvane --layout), the page's as
// Chromium lays it out. The same parent, text and rectangle: exactly for the
// drawing area, the group boxes, the panels, the input boxes and the
// buttons; labels, which grow to the right with their text, at the same
// place and height, their width within the pixel by which two renderers'
// text may differ. And the drawing area's outermost pixels take the presses
// there, not the controls around it.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { WIDTH, desktopLayout, startSession, withPage } from './support.mjs';

// How far a label's width may differ: the page's text is as wide as
// Chromium's shaping makes it, the desktop's as wide as Qt's in whole pixels.
const TEXT_WIDTH_TOLERANCE = 1;

let session;
let desktop;
before(async () => {
  desktop = desktopLayout();
  session = await startSession();
});
after(() => session?.close());

// Each control on the page: its parent, text and rectangle in the client
// area, in the window's own pixels however the page scales it.
function pageControls(names) {
  const win = document.getElementById('Window');
  const box = win.getBoundingClientRect();
  const scale = box.width / win.offsetWidth;
  // The client area is #Window on the page; the desktop calls it Form1.
  const parentName = (element) => (element.parentElement === win ? 'Form1' : element.parentElement.id);
  const textOf = (element) => {
    if (element instanceof HTMLInputElement) return element.value;
    const shown = element instanceof HTMLFieldSetElement ? element.querySelector('legend') : element;
    return element.matches('.label, .button, fieldset') ? shown.textContent.replaceAll('\u00a0', ' ') : '';
  };
  return names.map((name) => {
    const element = document.getElementById(name);
    if (!element) return { name, missing: true };
    const r = element.getBoundingClientRect();
    const inWindow = [r.left - box.left, r.top - box.top, r.width, r.height].map((v) => Math.round((v / scale) * 1000) / 1000);
    return { name, parent: parentName(element), text: textOf(element), inWindow };
  });
}

// Whether a press at the middle of each outermost pixel of the drawing area
// lands on it.
function shapeTakesItsEdges(shape) {
  const win = document.getElementById('Window');
  const box = win.getBoundingClientRect();
  const scale = box.width / win.offsetWidth;
  const { left, top } = shape;
  const right = left + shape.width - 1, bottom = top + shape.height - 1;
  const middleX = left + Math.floor(shape.width / 2), middleY = top + Math.floor(shape.height / 2);
  const pixels = [
    [left, top], [right, top], [left, bottom], [right, bottom],
    [left, middleY], [right, middleY], [middleX, top], [middleX, bottom],
  ];
  return pixels
    .filter(([x, y]) => document.elementFromPoint(box.left + (x + 0.5) * scale, box.top + (y + 0.5) * scale)?.id !== 'Shape1')
    .map(([x, y]) => `${x},${y}`);
}

const isLabel = (control) => control.kind === 'label';

test('every control at the desktop window\'s place, with its parent and text', () =>
  withPage(session, {}, async (page) => {
    assert.equal(desktop.client.width, WIDTH);
    const names = desktop.controls.map((control) => control.name);
    const onPage = await page.evaluate(pageControls, names);
    const differences = [];
    for (const [i, control] of desktop.controls.entries()) {
      const shown = onPage[i];
      if (shown.missing) {
        differences.push(`${control.name}: not on the page`);
        continue;
      }
      const [left, top, width, height] = control.inWindow;
      const [pageLeft, pageTop, pageWidth, pageHeight] = shown.inWindow;
      const widthMatches = isLabel(control) ? Math.abs(pageWidth - width) <= TEXT_WIDTH_TOLERANCE : pageWidth === width;
      if (pageLeft !== left || pageTop !== top || pageHeight !== height || !widthMatches) {
        differences.push(`${control.name}: desktop [${control.inWindow}], page [${shown.inWindow}]`);
      }
      if (shown.parent !== control.parent) differences.push(`${control.name}: in ${shown.parent}, on the desktop in ${control.parent}`);
      if (shown.text !== control.text) differences.push(`${control.name}: "${shown.text}", on the desktop "${control.text}"`);
    }
    assert.deepEqual(differences, []);

    const shape = desktop.controls.find((control) => control.name === 'Shape1');
    const [left, top, width, height] = shape.inWindow;
    assert.deepEqual(await page.evaluate(shapeTakesItsEdges, { left, top, width, height }), [],
      'outermost pixels of the drawing area where a press lands on another control');
  }));
