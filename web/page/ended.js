// The page once the program has ended, by Exit or because it could not run
// in this browser: the window gone, a way to start it again in its place.
import { $ } from './dom.js';
import { update } from './state.js';
import { closeErrorBox } from './error_box.js';
import { leaveFullScreen } from './viewport.js';

export function showEnded(heading) {
  leaveFullScreen();
  update({ phase: 'ended', command: null });
  closeErrorBox();
  $('Stage').hidden = true;
  // What needs the program goes with it; the readings stay to be copied.
  $('ProbePoint').querySelector('fieldset').disabled = true;
  $('FullScreen').disabled = true;
  $('Ended').querySelector('h1').textContent = heading;
  $('Ended').hidden = false;
  $('Restart').focus();
}

export function initEnded() {
  $('Restart').addEventListener('click', () => location.reload());
}
