// The messages the page and its workers exchange: every kind in this one
// table. The page talks to the core worker, which owns the program; the core
// worker hands grid points to the field workers over ports the page sets up;
// the lesson worker works out the charts around the wire for the page.
import { READOUTS } from './window_layout.js';

export const Message = Object.freeze({
  // page -> core worker
  START: 'start',                 // core: { separator, fieldPorts: MessagePort[], wasmBinaries, silenceMs:
                                  // how long a field worker may leave a batch unanswered };
                                  // field worker: { port, wasmBinaries, workDelayMs } (wasmBinaries: null,
                                  // or { simd, scalar }, the module's two forms, when the page carries
                                  // them itself; workDelayMs: how long each batch is held back, 0 but in
                                  // the browser tests); lesson worker: { wasmBinaries, workDelayMs }
                                  // (each answer held back that long, 0 but in the browser tests)
  SET_SEPARATOR: 'set-separator', // { separator }
  PLOT: 'plot',                   // { length, density }: the two input texts
  PROBE: 'probe',                 // { X, Y, length, density }: pixels from Shape1's top-left corner, and the
                                  // input boxes' texts, which may hold a wire not plotted yet
  PROBE_TYPED: 'probe-typed',     // { x, y, length, density }: the texts of a point typed in metres, and the
                                  // input boxes' texts
  DESCRIBE_POINT: 'describe-point', // { X, Y }: the point a press there probes, in words
  STOP_PLOT: 'stop-plot',         // {}: ends the Plot under way where it stands; taken at once, ahead of
                                  // any command waiting
  PICTURE_SHOWN: 'picture-shown', // { pixels: ArrayBuffer }: a PICTURE's buffer, handed back once drawn,
                                  // for the next picture; taken at once
  FIELD_PORT: 'field-port',       // { index, port, failed }: the port of a new field worker in the place of
                                  //   field worker `index`; where `failed` the old one threw, and the Plot
                                  //   under way ends with an error. Taken at once

  // core worker -> page
  PICTURE: 'picture',             // { pixels: ArrayBuffer }: the client area, RGBA (PICTURE_SHOWN hands
                                  //   it back)
  PLOTTED: 'plotted',             // { error: string|null, arrows: visible ones, description: the picture in
                                  //   words, notes: what the picture alone does not say (a sign dropped,
                                  //   the wire the probes use after a blank one), '' or sentences, caption: a figure's caption (the wire, the arrows' scale),
                                  //   wireCaption: its first sentence (the wire alone), fileStem: the wire
                                  //   in a file's name ("6m-3", '' without one),
                                  //   wire: { length, chargeDensity } of the last Plot, in m and C/m, or
                                  //   null }
  PROBED: 'probed',               // a probe's record (PROBE_RECORD) as the program wrote it, and
                                  //   described: { X, Y, text }, the probed pixel in words (null where a
                                  //   typed text is not a number)
  POINT_DESCRIBED: 'point-described', // { X, Y, text }
  BROKEN: 'broken',               // { reason }: the core could not start
  FIELD_LOST: 'field-lost',       // { index }: field worker `index` left a batch unanswered for too long (it
                                  //   went away); the Plot under way has ended with an error, and the page
                                  //   puts a new worker in its place (FIELD_PORT)

  // field worker -> page
  FIELD_READY: 'field-ready',     // {}: the worker's module has loaded; a failure after this one is the
                                  //   worker's alone, and a new one takes its place

  // page <-> lesson worker
  EXPLORE: 'explore',             // { request, length, chargeDensity, x, y, pointGiven, separator }: the
                                  //   charts around a wire (numbers as in PLOTTED's wire) at a probed
                                  //   point, or at the program's own point where none is given
  EXPLORED: 'explored',           // { request, record: the charts' record as the program wrote it, or null,
                                  //   error: why there is none, or null }
  LINES: 'lines',                 // { length, chargeDensity, separator }: a wire's field lines and
                                  //   equipotentials; taken in turn, never replaced by a newer request
  LINES_DRAWN: 'lines-drawn',     // { length, chargeDensity, lines: the core's record }

  // field worker <-> core worker
  SHAPE: 'shape',                 // { plot, first, queries: Uint8Array }: the points' query records
  SHAPED: 'shaped',               // { plot, first, arrows: Uint8Array, images: Uint8Array, faults }: the arrow
                                  //   records of the points up to the first where the walk faults, those of
                                  //   their mirror images across the wire's line, and whether one faults
});

// A probe's record, as the program writes it (app/probe_record.h): its
// members, and the members of each part that is an object. error: a text or
// null; readouts: the readouts' texts by quantity, or null; notes: the
// exact-field note beside each field readout, or null; reading: the rest of
// the probe's row in the readings table, as its cells show them, or null;
// spoken: the readouts and the potential as a sentence, or where a probe on
// the wire found no field, why; point: the probed
// point in metres (numbers), or null; potential: the exact potential there,
// as shown beside the window and as the table's cell, or null; accuracy:
// where E lies more than 1 % from the exact value, a sentence saying so
// and why (spoken too), else ''; lastReading: the program's last reading
// after the probe, as the key that says it again says it (after a failed
// probe, what it found or why it found nothing); typed: for a
// point typed in metres, the pixel it landed on and a note where its point
// reads otherwise.
export const PROBE_RECORD = Object.freeze({
  error: [],
  readouts: READOUTS.map(({ quantity }) => quantity),
  notes: ['Ex', 'Ey', 'E'],
  reading: ['distance', 'exactE', 'potential', 'length', 'density'],
  spoken: [],
  point: ['x', 'y'],
  potential: ['shown', 'cell'],
  accuracy: [],
  lastReading: [],
  typed: ['X', 'Y', 'note'],
});
