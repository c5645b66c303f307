// The canvas holds the desktop window's picture bit for bit: for each case
// of the desktop tool's table, the page after the same Plot against the
// picture the desktop window retains, all 603 x 432 pixels; with the module
// this browser loads (SIMD128) and with the one for browsers without SIMD128.

import assert from 'node:assert/strict';
import { copyFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { after, before, test } from 'node:test';

import {
  HEIGHT, WIDTH, canvasPixels, closeErrorBox, desktopPictures, errorBoxOpen, pictureDifference, plot, startSession,
  withPage,
} from './support.mjs';

let session;
let scalarSession;
let folder;
let cases;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'quelvane-desktop-'));
  cases = desktopPictures(folder);
  session = await startSession();
  // A copy of the site whose workers load the module without SIMD128 where
  // this browser would load the one with it: both forms share one loader.
  const site = process.env.QUELVANE_SITE;
  const scalarSite = join(folder, 'site-without-simd');
  cpSync(site, scalarSite, { recursive: true });
  copyFileSync(join(site, 'quelvane_core_scalar.wasm'), join(scalarSite, 'quelvane_core.wasm'));
  assert.notDeepEqual(readFileSync(join(scalarSite, 'quelvane_core.wasm')), readFileSync(join(site, 'quelvane_core.wasm')));
  scalarSession = await startSession(scalarSite);
});

after(async () => {
  await session?.close();
  await scalarSession?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

async function drawsEachDesktopPicture(t, sessionOfSite) {
  assert.ok(cases.length >= 6, 'the desktop table');
  for (const c of cases) {
    await t.test(`${c.name}: length "${c.length}", density "${c.density}"`, async () => {
      assert.equal(c.rgba.length, WIDTH * HEIGHT * 4, 'the desktop picture size');
      await withPage(sessionOfSite, {}, async (page) => {
        // The start-up Plot is the default case; the others are typed and plotted.
        if (c.name !== 'default') await plot(page, c.length, c.density);
        const report = (await errorBoxOpen(page)) ? await closeErrorBox(page) : '';
        assert.equal(report, c.report, 'the error report');
        assert.equal(pictureDifference(c.rgba, await canvasPixels(page)), '');
      });
    });
  }
}

test('the canvas equals the desktop picture for each case of the table', (t) => drawsEachDesktopPicture(t, session));

test('the module without SIMD128 draws each picture alike', (t) => drawsEachDesktopPicture(t, scalarSession));
