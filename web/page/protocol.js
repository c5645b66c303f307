// The messages the page and its workers exchange: every kind in this one
// table. The page talks to the core worker, which owns the program; the core
// worker hands grid points to the field workers over ports the page sets up.
import { READOUTS } from './window_layout.js';

export const Message = Object.freeze({
  // page -> core worker
  START: 'start',                 // core: { separator, fieldPorts: MessagePort[], wasmBinaries };
                                  // field worker: { port, wasmBinaries, workDelayMs } (wasmBinaries: null,
                                  // or { simd, scalar }, the module's two forms, when the page carries
                                  // them itself; workDelayMs: how long each batch is held back, 0 but in
                                  // the browser tests)
  SET_SEPARATOR: 'set-separator', // { separator }
  PLOT: 'plot',                   // { length, density }: the two input texts
  PROBE: 'probe',                 // { X, Y }: pixels from Shape1's top-left corner
  PROBE_TYPED: 'probe-typed',     // { x, y }: the texts of a point typed in metres
  DESCRIBE_POINT: 'describe-point', // { X, Y }: the point a press there probes, in words
  STOP_PLOT: 'stop-plot',         // {}: ends the Plot under way where it stands; taken at once, ahead of
                                  // any command waiting
  PICTURE_SHOWN: 'picture-shown', // { pixels: ArrayBuffer }: a PICTURE's buffer, handed back once drawn,
                                  // for the next picture; taken at once

  // core worker -> page
  PICTURE: 'picture',             // { pixels: ArrayBuffer }: the client area, RGBA (PICTURE_SHOWN hands
                                  //   it back)
  PLOTTED: 'plotted',             // { error: string|null, arrows: visible ones, description: the picture in
                                  //   words, caption: a figure's caption (the wire, the arrows' scale) }
  PROBED: 'probed',               // a probe's record (PROBE_RECORD) as the program wrote it
  POINT_DESCRIBED: 'point-described', // { X, Y, text }
  BROKEN: 'broken',               // { reason }: the core could not start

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
// spoken: the readouts as a sentence; typed: for a point typed in metres,
// the pixel it landed on and a note where its point reads otherwise.
export const PROBE_RECORD = Object.freeze({
  error: [],
  readouts: READOUTS.map(({ quantity }) => quantity),
  notes: ['Ex', 'Ey', 'E'],
  reading: ['distance', 'exactE', 'potential', 'length', 'density'],
  spoken: [],
  point: ['x', 'y'],
  potential: ['shown', 'cell'],
  typed: ['X', 'Y', 'note'],
});
