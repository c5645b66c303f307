// The error report: a modal box, the rest of the page inert until OK.
import { $ } from './dom.js';
import { closeMenu } from './menu_view.js';
import { keepFocusInside } from './dialog_focus.js';

let focusKept = false;

export function reportError(text) {
  closeMenu();
  // A NUL typed into a box comes back in the message; show it as the
  // replacement character rather than let it vanish.
  if (!focusKept) {
    keepFocusInside($('ErrorBox'));
    focusKept = true;
  }
  const shown = $('ErrorBoxText');
  shown.textContent = text.replaceAll('\0', '\uFFFD');
  $('ErrorBox').showModal();
  // A text too long for the screen scrolls inside the box, by the keyboard too.
  if (shown.scrollHeight > shown.clientHeight) shown.tabIndex = 0;
  else shown.removeAttribute('tabindex');
  $('ErrorBoxOK').focus();
}

export function closeErrorBox() {
  const box = $('ErrorBox');
  if (box.open) box.close();
}
