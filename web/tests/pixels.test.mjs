// The canvas holds the desktop window's picture bit for bit: for each case
// of the desktop tool's table, the page after the same Plot against the
// picture the desktop window retains, all 603 x 432 pixels.

import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import {
  HEIGHT, WIDTH, canvasPixels, closeErrorBox, desktopPictures, errorBoxOpen, pictureDifference, plot, startSession,
  withPage,
} from './support.mjs';

let session;
let folder;
let cases;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'quelvane-desktop-'));
  cases = desktopPictures(folder);
  session = await startSession();
});

after(async () => {
  await session?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

test('the canvas equals the desktop picture for each case of the table', async (t) => {
  assert.ok(cases.length >= 6, 'the desktop table');
  for (const c of cases) {
    await t.test(`${c.name}: length "${c.length}", density "${c.density}"`, async () => {
      assert.equal(c.rgba.length, WIDTH * HEIGHT * 4, 'the desktop picture size');
      await withPage(session, {}, async (page) => {
        // The start-up Plot is the default case; the others are typed and plotted.
        if (c.name !== 'default') await plot(page, c.length, c.density);
        const report = (await errorBoxOpen(page)) ? await closeErrorBox(page) : '';
        assert.equal(report, c.report, 'the error report');
        assert.equal(pictureDifference(c.rgba, await canvasPixels(page)), '');
      });
    });
  }
});
