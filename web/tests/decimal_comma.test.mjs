// The decimal separator is the browser language's: under de-DE the readouts
// are written with a comma and the inputs are read with one.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  canvasPixels, desktopProbeRows, errorBoxOpen, pictureDifference, plot, probe, readouts, startSession, withPage,
} from './support.mjs';

let session;
before(async () => (session = await startSession()));
after(() => session?.close());

test('under de-DE a comma in the readouts and in the inputs', async () => {
  const row = desktopProbeRows().find((r) => r.name === 'AboveCentre');
  // The same wire typed with a point in English, as the picture to match.
  let english;
  await withPage(session, { locale: 'en-US' }, async (page) => {
    await plot(page, '2.5', '2');
    english = await canvasPixels(page);
  });
  await withPage(session, { locale: 'de-DE' }, async (page) => {
    await probe(page, row.X, row.Y);
    assert.deepEqual(await readouts(page), row.readouts.map((text) => text.replace('.', ',')));

    await plot(page, '2,5', '2');
    assert.equal(await errorBoxOpen(page), false, '"2,5" is read without an error');
    assert.equal(pictureDifference(english, await canvasPixels(page)), '', 'the 2.5 m wire');
  });
});
