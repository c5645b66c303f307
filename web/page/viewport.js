// Every screen: the window scales as a whole to the room there is, and in
// full screen (for projectors) it is alone on the screen, as large as fits,
// or with the readings beside it where they fit there at nearly that size.
// On a large screen it grows in whole tenths, the readings beside or below
// it, unless the user asks for its actual size.
import { $ } from './dom.js';
import { hasEnded, state, update } from './state.js';

// The readings' room beside the window: their flex basis (style.css,
// #Tools) and the page's gap.
const READINGS_BESIDE = 560 + 16;
// A window grown by less than this on a large screen is left at its size:
// a tenth or two more is not worth moving everything on a laptop's.
const WORTH_GROWING = 1.5;
// In full screen the readings stay where the window can keep all but this
// much of its largest scale beside them.
const READINGS_COST_AT_MOST = 0.2;
let actualSize = false;

const inTenths = (fit) => Math.floor(10 * fit + 1e-9) / 10;

// The window's scale away from full screen: grown in tenths where a large
// screen has room for it with the readings beside it (or else below it),
// else as large as fits, never larger than designed.
function pageScale(width, height, roomX, roomY) {
  const fit = Math.min(roomX / width, roomY / height);
  if (actualSize) return Math.min(1, fit);
  const beside = inTenths(Math.min((roomX - READINGS_BESIDE) / width, roomY / height));
  if (beside >= WORTH_GROWING) return beside;
  const below = inTenths(fit);
  if (below >= WORTH_GROWING && roomY > roomX) return below;
  return Math.min(1, fit);
}

// The window fits the viewport's width and height, less the page's padding
// (style.css, #Page; none in full screen), never larger than designed except
// in full screen; the readings flow beside it or below it.
// Its picture starts on a whole device pixel. In full screen it is scaled in
// tenths, so that Shape1's edges (columns 170 and 570, rows 0 and 400 of the
// picture) stay on whole pixels too: each screen pixel of the drawing area
// then shows one pixel of the picture, and a press falls on the pixel shown
// under it.
export function fitToViewport() {
  const fullScreen = state.fullScreen;
  const stage = $('Stage');
  const frame = $('Frame');
  frame.style.transform = '';
  const width = frame.offsetWidth;
  const height = frame.offsetHeight;
  const page = getComputedStyle($('Page'));
  const marginX = parseFloat(page.paddingLeft) + parseFloat(page.paddingRight);
  const marginY = parseFloat(page.paddingTop) + parseFloat(page.paddingBottom);
  const roomX = Math.max(1, document.documentElement.clientWidth - marginX);
  const roomY = Math.max(1, document.documentElement.clientHeight - marginY);
  const fit = Math.min(roomX / width, roomY / height);
  let scale = fullScreen ? Math.max(1, inTenths(fit)) : pageScale(width, height, roomX, roomY);
  // Full screen keeps the readings where they fit beside the window at
  // nearly its largest size; the window then sits at the screen's left.
  const withReadings = fullScreen ? inTenths(Math.min((roomX - READINGS_BESIDE) / width, roomY / height)) : 0;
  const readingsKept = fullScreen && withReadings >= 1 && withReadings >= scale - READINGS_COST_AT_MOST - 1e-9;
  if (readingsKept) scale = withReadings;
  document.body.toggleAttribute('data-fullscreen-readings', readingsKept);
  document.body.style.setProperty('--fullscreen-readings-left', `${Math.ceil(width * scale) + 16}px`);
  $('ActualSize').hidden = fullScreen || (!actualSize && scale <= 1);
  stage.style.width = `${Math.floor(width * scale)}px`;
  stage.style.height = `${Math.floor(height * scale)}px`;
  stage.style.left = fullScreen ? `${readingsKept ? 0 : Math.floor((roomX - width * scale) / 2)}px` : '';
  stage.style.top = fullScreen ? `${Math.floor((roomY - height * scale) / 2)}px` : '';
  // An upright phone shows the window small: turning it sideways helps.
  const { clientWidth, clientHeight } = document.documentElement;
  $('TurnHint').hidden = fullScreen || !(clientHeight > clientWidth && clientWidth < width && scale < 1);

  // The rest of the way to a whole device pixel in the transform, which
  // unlike the layout keeps fractions of a pixel exactly.
  const win = $('Window');
  const box = stage.getBoundingClientRect();
  const ratio = window.devicePixelRatio || 1;
  const toDevicePixel = (v) => Math.round(v * ratio) / ratio - v;
  const shiftX = toDevicePixel(box.left + (frame.clientLeft + win.offsetLeft) * scale);
  const shiftY = toDevicePixel(box.top + window.scrollY + (frame.clientTop + win.offsetTop) * scale);
  frame.style.transform = `translate(${shiftX}px, ${shiftY}px) scale(${scale})`;
  // Stop and the way out of full screen sit in the title bar, at its scale.
  $('TitleButtons').style.transform = `scale(${scale})`;
}

// The window alone on the screen, as large as it fits. Where the browser
// does not allow full screen (a frame of a course page, say), as large as
// the page's view.
export function enterFullScreen() {
  if (state.fullScreen || hasEnded()) return;
  document.documentElement.requestFullscreen?.().catch(() => {});
  update({ fullScreen: true });
  fitToViewport();
  $('Edit1').focus();
}

export function leaveFullScreen() {
  if (!state.fullScreen) return;
  const focusWasOnLeave = document.activeElement === $('LeaveFullScreen');
  update({ fullScreen: false });
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  fitToViewport();
  if (focusWasOnLeave) $('FullScreen').focus();
}

export function initViewport() {
  window.addEventListener('resize', fitToViewport);
  // A scroll bar that comes or goes changes the room too; fitted a frame
  // later, since fitting changes the size being watched.
  let fitPending = false;
  new ResizeObserver(() => {
    if (fitPending) return;
    fitPending = true;
    requestAnimationFrame(() => {
      fitPending = false;
      fitToViewport();
    });
  }).observe(document.documentElement);

  $('FullScreen').addEventListener('click', enterFullScreen);
  // The window at 1:1 on a large screen, and back to its grown size.
  $('ActualSize').addEventListener('click', () => {
    actualSize = !actualSize;
    $('ActualSize').setAttribute('aria-pressed', String(actualSize));
    fitToViewport();
  });
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement) leaveFullScreen();
    fitToViewport();
  });
}
