// The page once the program has ended, by Exit or because it could not run
// in this browser: the window gone, a way to start it again in its place.
import { $ } from './dom.js';
import { watch } from './state.js';
import { closeErrorBox } from './error_box.js';

function showEnded(now, before) {
  if (now.phase === before.phase || now.phase !== 'ended') return;
  closeErrorBox();
  $('Stage').hidden = true;
  // What needs the program goes with it; the readings stay to be copied.
  $('ProbePoint').querySelector('fieldset').disabled = true;
  $('FullScreen').disabled = true;
  $('Ended').querySelector('h1').textContent = now.endedHeading;
  $('Ended').hidden = false;
  $('Restart').focus();
}

export function initEndedView() {
  watch(showEnded);
  $('Restart').addEventListener('click', () => location.reload());
}
