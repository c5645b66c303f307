// The messages the page and its workers exchange: every kind in this one
// table. The page talks to the core worker, which owns the program; the core
// worker hands grid points to the field workers over ports the page sets up;
// the lesson worker works out the charts and the lines around the wire for
// the page.
//
// Each kind has one receiver, and says who sends it (`from`), who takes it
// (`to`), and whether that worker takes it at once (`atOnce`), ahead of the
// commands queued before it: the core worker runs its commands one at a
// time, in order, and the lesson worker takes its requests in order. A kind's
// members are in the comment with it.
import { READOUTS } from './window_layout.js';

const PAGE = 'page';
const CORE = 'core worker';
const FIELD = 'field worker';
const LESSON = 'lesson worker';

const route = (from, to, atOnce = false) => Object.freeze({ from: Object.freeze(from), to, atOnce });

export const ROUTES = Object.freeze({
  // ---- starting the workers: one kind for each, with what it needs ----
  // { separator, fieldPorts: MessagePort[], wasmBinaries, silenceMs: how long a field worker may leave a batch
  //   unanswered }. wasmBinaries, here and below: null, or { simd, scalar }, the module's two forms, where the
  //   page carries them itself.
  START_CORE: route([PAGE], CORE, true),
  // { port: to the core worker, wasmBinaries, workDelayMs: how long each batch is held back, 0 but in the
  //   browser tests }
  START_FIELD: route([PAGE], FIELD, true),
  // { wasmBinaries, workDelayMs: how long each answer is held back, fault: null but in the browser tests:
  //   'EXPLORE' or 'LINES', the first request of that kind throws; 'worker', the first request of any kind
  //   fails the worker itself }
  START_LESSON: route([PAGE], LESSON, true),
  // {}: the worker's module has loaded; a failure after this one is the worker's alone, and a new one takes
  //   its place. Before it, a failure is the page's (BROKEN).
  READY: route([FIELD, LESSON], PAGE),
  // { reason }: the worker's module could not load, so the program cannot run: the page ends.
  BROKEN: route([CORE, LESSON], PAGE),

  // ---- the program's commands, and its answers ----
  SET_SEPARATOR: route([PAGE], CORE),            // { separator }
  PLOT: route([PAGE], CORE),                     // { length, density }: the two input texts
  // { X, Y, length, density }: pixels from Shape1's top-left corner, and the input boxes' texts, which may hold
  //   a wire not plotted yet
  PROBE: route([PAGE], CORE),
  // { x, y, length, density }: the texts of a point typed in metres, and the input boxes' texts
  PROBE_TYPED: route([PAGE], CORE),
  DESCRIBE_POINT: route([PAGE], CORE),           // { X, Y }: the point a press there probes, in words
  STOP_PLOT: route([PAGE], CORE, true),          // {}: ends the Plot under way where it stands
  // { pixels: ArrayBuffer }: a PICTURE's buffer, handed back once drawn, for the next picture
  PICTURE_SHOWN: route([PAGE], CORE, true),
  // { index, port, failed }: the port of a new field worker in the place of field worker `index`; where
  //   `failed` the old one threw, and the Plot under way ends with an error
  FIELD_PORT: route([PAGE], CORE, true),
  PICTURE: route([CORE], PAGE),                  // { pixels: ArrayBuffer }: the client area, RGBA
  // { error: string|null, arrows: visible ones, description: the picture in words, notes: what the picture
  //   alone does not say (a sign dropped, the wire the probes use after a blank one), '' or sentences,
  //   caption: a figure's caption (the wire, the arrows' scale), wireCaption: its first sentence (the wire
  //   alone), fileStem: the wire in a file's name ("6m-3", '' without one), wire: { length, chargeDensity }
  //   of the last Plot, in m and C/m, or null }
  PLOTTED: route([CORE], PAGE),
  // a probe's record (PROBE_RECORD) as the program wrote it, and described: { X, Y, text }, the probed pixel
  //   in words (null where a typed text is not a number)
  PROBED: route([CORE], PAGE),
  POINT_DESCRIBED: route([CORE], PAGE),          // { X, Y, text }
  // { index }: field worker `index` left a batch unanswered for too long (it went away); the Plot under way
  //   has ended with an error, and the page puts a new worker in its place (FIELD_PORT)
  FIELD_LOST: route([CORE], PAGE),

  // ---- the arrows' work ----
  SHAPE: route([CORE], FIELD),                   // { plot, first, queries: Uint8Array }: the points' query records
  // { plot, first, arrows: Uint8Array, images: Uint8Array, faults }: the arrow records of the points up to the
  //   first where the walk faults, those of their mirror images across the wire's line, and whether one faults
  SHAPED: route([FIELD], CORE),

  // ---- the lesson's requests, each answered, with an error where it failed ----
  // { request, length, chargeDensity, x, y, pointGiven, separator }: the charts around a wire (numbers as in
  //   PLOTTED's wire) at a probed point, or at the program's own point where none is given
  EXPLORE: route([PAGE], LESSON),
  // { request, record: the charts' record as the program wrote it, or null, error: why there is none (the
  //   browser's text, for its console), or null }
  EXPLORED: route([LESSON], PAGE),
  LINES: route([PAGE], LESSON),                  // { length, chargeDensity, separator }: a wire's field lines
  // { length, chargeDensity, lines: the core's record, or null, error: as EXPLORED's }
  LINES_DRAWN: route([LESSON], PAGE),
});

// Each kind by its name: Message.PLOT is 'PLOT'.
export const Message = Object.freeze(Object.fromEntries(Object.keys(ROUTES).map((name) => [name, name])));

export const takenAtOnce = (name) => ROUTES[name].atOnce;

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
