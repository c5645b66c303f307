// The window's picture, on the canvas Form1: the button face until the
// program draws, then each picture the core worker sends, its buffer handed
// back for the next; and what it shows in words, for screen readers.
import { Message } from './protocol.js';
import { BUTTON_FACE, CLIENT_WIDTH, CLIENT_HEIGHT } from './window_layout.js';
import { $ } from './dom.js';
import { send } from './workers.js';

// An opaque picture: the first call, at start, makes the context so.
const pictureContext = () => $('Form1').getContext('2d', { alpha: false });

export function blankPicture() {
  const context = pictureContext();
  context.fillStyle = BUTTON_FACE;
  context.fillRect(0, 0, CLIENT_WIDTH, CLIENT_HEIGHT);
}

export function showPicture({ pixels }) {
  pictureContext().putImageData(new ImageData(new Uint8ClampedArray(pixels), CLIENT_WIDTH, CLIENT_HEIGHT), 0, 0);
  send({ kind: Message.PICTURE_SHOWN, pixels }, [pixels]);
}

export function describePicture(description) {
  $('Form1').setAttribute('aria-label', description);
}
