// The window's picture, on the canvas Form1: the button face until the
// program draws, then each picture the core worker sends, its buffer handed
// back for the next; what it shows in words, for screen readers; and beside
// the window, what the picture alone does not say after a Plot.
import { Message } from './protocol.js';
import { BUTTON_FACE, CLIENT_WIDTH, CLIENT_HEIGHT } from './window_layout.js';
import { $ } from './dom.js';
import { watch } from './state.js';
import { send } from './workers.js';

// An opaque picture: the first call, at start, makes the context so.
const pictureContext = () => $('Form1').getContext('2d', { alpha: false });

export function blankPicture() {
  const context = pictureContext();
  context.fillStyle = BUTTON_FACE;
  context.fillRect(0, 0, CLIENT_WIDTH, CLIENT_HEIGHT);
}

// The one answer drawn straight from its message rather than from the
// state: a picture is a megabyte of pixels, several a second during a long
// Plot, which a frozen state object would only copy.
export function showPicture({ pixels }) {
  pictureContext().putImageData(new ImageData(new Uint8ClampedArray(pixels), CLIENT_WIDTH, CLIENT_HEIGHT), 0, 0);
  send({ kind: Message.PICTURE_SHOWN, pixels }, [pixels]);
}

function describePicture(now, before) {
  if (now.description !== before.description) $('Form1').setAttribute('aria-label', now.description);
}

function showPlotNotes(now, before) {
  if (now.plotNotes === before.plotNotes) return;
  $('PlotNote').textContent = now.plotNotes;
  $('PlotNote').hidden = now.plotNotes === '';
}

export function initPictureView() {
  watch(describePicture);
  watch(showPlotNotes);
}
