// The canvas holds the desktop window's picture bit for bit: for each case
// of the desktop tool's table, the page after the same Plot against the
// picture the desktop window retains, all 603 x 432 pixels.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { after, before, test } from 'node:test';

import {
  HEIGHT, WIDTH, canvasPixels, closeErrorBox, errorBoxOpen, pictureDifference, plot, startSession, withPage,
} from './support.mjs';

// The desktop's pictures, written by the native tool into a folder of this
// run: { name, length, density, rgba, report }.
function desktopPictures(folder) {
  const tool = process.env.QUELVANE_DESKTOP_PICTURES;
  if (!tool || !existsSync(tool)) {
    throw new Error(
      `The desktop pictures tool is missing (QUELVANE_DESKTOP_PICTURES=${JSON.stringify(tool ?? '')}): ` +
        'configure the WebAssembly build with -DQUELVANE_NATIVE_BUILD=<a native build with the window> ' +
        'and build quelvane_desktop_pictures there (test.sh does both)');
  }
  const environment = { ...process.env, QT_QPA_PLATFORM: 'offscreen' };
  const table = execFileSync(tool, ['--list'], { encoding: 'utf8', env: environment });
  execFileSync(tool, [folder], { env: environment, stdio: ['ignore', 'ignore', 'pipe'] });
  return table
    .trim()
    .split('\n')
    .map((line) => {
      const [name, length, density] = line.split('\t');
      return {
        name,
        length,
        density,
        rgba: readFileSync(join(folder, `${name}.rgba`)),
        report: readFileSync(join(folder, `${name}.txt`), 'utf8'),
      };
    });
}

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
