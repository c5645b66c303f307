// The messages the page and its workers exchange: every kind in this one
// table. The page talks to the core worker, which owns the program; the core
// worker hands grid points to the field workers over ports the page sets up.
export const Message = Object.freeze({
  // page -> core worker
  START: 'start',                 // core: { separator, fieldPorts: MessagePort[], wasmBinaries };
                                  // field worker: { port, wasmBinaries } (wasmBinaries: null, or
                                  // { simd, scalar }, the module's two forms, when the page carries
                                  // them itself)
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
  PROBED: 'probed',               // { error: string|null, readouts: {x, y, Ex, Ey, E}|null,
                                  //   notes: {Ex, Ey, E}|null, reading: {distance, exactE, length, density}|null,
                                  //   spoken: the readouts as a sentence, typed?: {X, Y, note} }
  POINT_DESCRIBED: 'point-described', // { X, Y, text }
  BROKEN: 'broken',               // { reason }: the core could not start

  // field worker <-> core worker
  SHAPE: 'shape',                 // { plot, first, queries: number[] } (4 numbers a point)
  SHAPED: 'shaped',               // { plot, first, arrows: (number[]|null)[] }
});
