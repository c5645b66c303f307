// Every screen: the window scales as a whole to the room there is, and in
// full screen (for projectors) it is alone on the screen, as large as fits.
import { $ } from './dom.js';
import { hasEnded, state, update } from './state.js';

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
  const scale = fullScreen ? Math.max(1, Math.floor(10 * fit + 1e-9)) / 10 : Math.min(1, fit);
  stage.style.width = `${Math.floor(width * scale)}px`;
  stage.style.height = `${Math.floor(height * scale)}px`;
  stage.style.left = fullScreen ? `${Math.floor((roomX - width * scale) / 2)}px` : '';
  stage.style.top = fullScreen ? `${Math.floor((roomY - height * scale) / 2)}px` : '';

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
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement) leaveFullScreen();
    fitToViewport();
  });
}
