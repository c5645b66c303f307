// While a command runs the window takes no input, as the desktop window
// answers nothing until its command has ended; Tab still moves on, so that
// the keyboard is never held in the window. A right-button release is kept
// for the menu to open once the command is done (menu.js).
// A Plot can take long on a slow machine: while one runs, the ways out work
// at once (Exit, and the menu with its Exit, by the mouse and the keyboard).
import { $ } from './dom.js';
import { isIdle, plotUnderWay } from './state.js';
import { isTextBox, menuHolds, openMenuAfterCommand } from './menu_view.js';

const GUARDED_EVENTS = ['pointerdown', 'pointerup', 'mousedown', 'click', 'dblclick', 'keydown', 'keypress', 'beforeinput', 'contextmenu'];

function isWayOut(kind, event) {
  if (!plotUnderWay()) return false;
  if ($('Button2').contains(event.target) || menuHolds(event.target)) return true;
  if (isTextBox(event.target)) return false;
  if (kind === 'contextmenu') return true;
  if (kind === 'pointerdown' || kind === 'pointerup' || kind === 'mousedown') return event.button === 2;
  return kind === 'keydown' && (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey));
}

export function initInputGuard() {
  for (const kind of GUARDED_EVENTS) {
    $('Frame').addEventListener(kind, (event) => {
      if (isIdle() || isWayOut(kind, event)) return;
      if (kind === 'keydown' && event.key === 'Tab') return;
      if (kind === 'pointerup' && event.button === 2) openMenuAfterCommand(event);
      event.stopImmediatePropagation();
      if (event.cancelable) event.preventDefault();
    }, { capture: true });
  }
}
