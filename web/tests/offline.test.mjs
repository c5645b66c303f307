// The self-contained quelvane.html opened straight from a file, with no
// server: the desktop's first picture and its probe rows, as the served page
// gives them; and the zip of the static folder holds the whole site.

import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { inflateRawSync } from 'node:zlib';

import {
  canvasPixels, closeErrorBox, decodePng, desktopPictures, desktopProbeRows, downloaded, pictureDifference, probe,
  readingsRows, readouts, startSession, withPage,
} from './support.mjs';

const site = process.env.QUELVANE_SITE;
let session;
let folder;
before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'quelvane-offline-'));
  session = await startSession();
});
after(async () => {
  await session?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

test('quelvane.html from a file URL draws the desktop picture and gives its probe rows', () =>
  withPage(session, { url: pathToFileURL(join(site, 'quelvane.html')).href }, async (page) => {
    assert.ok(page.url().startsWith('file:'), 'opened from a file');
    const [desktop] = desktopPictures(folder, ['default']);
    assert.equal(pictureDifference(desktop.rgba, await canvasPixels(page)), '');
    for (const row of desktopProbeRows()) {
      await probe(page, row.X, row.Y);
      assert.deepEqual(await readouts(page), row.readouts, row.name);
    }
    await probe(page, 160, 200);
    assert.equal(await closeErrorBox(page), 'Invalid floating point operation.');

    // The file keeps its readings as the served page does, and saves its
    // figure.
    const rows = await readingsRows(page);
    assert.ok(rows.length > 0);
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state === 'idle');
    assert.deepEqual(await readingsRows(page), rows, 'after a reload');
    assert.equal(await page.locator('#StorageNote').textContent(), '');
    const figure = await decodePng(page, (await downloaded(page, 'SavePicture2x')).bytes);
    assert.ok(figure.width > 2 * 400 && figure.height > 2 * 400, `${figure.width} x ${figure.height}`);
  }));

// The zip's entries, from its central directory: { name: contents }.
function unzip(bytes) {
  const entries = {};
  const central = Buffer.from('PK\x01\x02', 'latin1');
  for (let at = bytes.indexOf(central); at >= 0; at = bytes.indexOf(central, at + 46)) {
    const method = bytes.readUInt16LE(at + 10);
    const packedSize = bytes.readUInt32LE(at + 20);
    const name = bytes.subarray(at + 46, at + 46 + bytes.readUInt16LE(at + 28)).toString('utf8');
    const local = bytes.readUInt32LE(at + 42);
    const start = local + 30 + bytes.readUInt16LE(local + 26) + bytes.readUInt16LE(local + 28);
    const packed = bytes.subarray(start, start + packedSize);
    entries[name] = method === 8 ? inflateRawSync(packed) : packed;
  }
  return entries;
}

test('quelvane-web.zip holds every file of the site', () => {
  const files = (dir, prefix = '') =>
    readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
      entry.isDirectory() ? files(join(dir, entry.name), `${prefix}${entry.name}/`) : [`${prefix}${entry.name}`]);
  const expected = files(site).filter((name) => name !== 'quelvane-web.zip').sort();
  const entries = unzip(readFileSync(join(site, 'quelvane-web.zip')));
  assert.deepEqual(Object.keys(entries).sort(), expected.map((name) => `quelvane-web/${name}`));
  for (const name of expected)
    assert.ok(entries[`quelvane-web/${name}`].equals(readFileSync(join(site, name))), `${name} in the zip`);
});
