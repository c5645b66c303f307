// The title bar's buttons: Stop, offered only while a Plot runs, and the
// way out of full screen, shown only there. Esc does what they do.
import { $ } from './dom.js';
import { plotUnderWay, state, watch } from './state.js';
import { leaveFullScreen } from './viewport.js';

// The keyboard on Stop goes on to Plot when the Plot ends.
function showStop(now, before) {
  if (now.command === before.command) return;
  const stop = $('StopPlot');
  const focused = document.activeElement === stop;
  stop.disabled = !plotUnderWay();
  if (focused && stop.disabled) $('Button1').focus({ preventScroll: true });
}

function showLeaveFullScreen(now, before) {
  if (now.fullScreen !== before.fullScreen) $('LeaveFullScreen').hidden = !now.fullScreen;
}

// `stopPlot()` ends the Plot under way where it stands.
export function initTitleBarView({ stopPlot }) {
  watch(showStop);
  watch(showLeaveFullScreen);
  $('StopPlot').addEventListener('click', stopPlot);
  $('LeaveFullScreen').addEventListener('click', leaveFullScreen);
  // Esc stops a Plot under way, else leaves full screen; unless it closes
  // the menu or a dialog.
  window.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || state.menu !== null || document.querySelector('dialog[open]')) return;
    if (plotUnderWay()) stopPlot();
    else if (state.fullScreen) leaveFullScreen();
    else return;
    event.preventDefault();
  }, { capture: true });
}
