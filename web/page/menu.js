// The window's context menu, Plot and Exit: it opens where the right button
// is released, or by the keyboard under the focused control. Its Plot is
// greyed while a command runs.
import { CLIENT_WIDTH, CLIENT_HEIGHT } from './window_layout.js';
import { $ } from './dom.js';
import { isIdle, plotUnderWay, update, watch } from './state.js';

const popup = $('PopupMenu1');
// A right button pressed in the window, not yet released.
let rightPressed = false;
// What had the focus when the menu opened, to have it back when it closes.
let menuReturnFocus = null;

export const isTextBox = (target) => target instanceof HTMLInputElement;
export const menuHolds = (target) => popup.contains(target);
export const menuOpen = () => !popup.hidden;
const menuItems = () => [...popup.querySelectorAll('.menuitem')];

export function openMenu(clientX, clientY, byKeyboard) {
  if (!isIdle() && !plotUnderWay()) return;
  const box = $('Window').getBoundingClientRect();
  const scale = box.width / CLIENT_WIDTH;
  popup.hidden = false;
  const x = Math.min((clientX - box.left) / scale, CLIENT_WIDTH - popup.offsetWidth);
  const y = Math.min((clientY - box.top) / scale, CLIENT_HEIGHT - popup.offsetHeight);
  popup.style.left = `${Math.max(0, x)}px`;
  popup.style.top = `${Math.max(0, y)}px`;
  menuReturnFocus = document.activeElement;
  (byKeyboard ? menuItems()[0] : popup).focus({ preventScroll: true });
}

export function closeMenu() {
  if (popup.hidden) return;
  popup.hidden = true;
  if (menuReturnFocus && document.contains(menuReturnFocus)) menuReturnFocus.focus({ preventScroll: true });
  menuReturnFocus = null;
}

// A right button released while a command runs, when the window takes no
// input: the desktop opens the menu once the command is done, as it handles
// the release after the press.
export function openMenuAfterCommand(event) {
  if (!rightPressed) return;
  rightPressed = false;
  update({ menuAfterCommand: { x: event.clientX, y: event.clientY } });
}

function showMenuPlot(now, before) {
  if (now.command !== before.command) $('Refresh1').setAttribute('aria-disabled', String(now.command !== null));
}

// `actions` maps each item's id to what it does.
export function initMenu(actions) {
  popup.tabIndex = -1;
  watch(showMenuPlot);
  const activate = (item) => {
    closeMenu();
    actions[item.id]?.();
  };

  const frame = $('Frame');
  frame.addEventListener('pointerdown', (event) => {
    if (!popup.hidden && !popup.contains(event.target)) closeMenu();
    if (event.button === 2 && !isTextBox(event.target)) rightPressed = true;
  });
  frame.addEventListener('pointerup', (event) => {
    if (event.button !== 2 || !rightPressed) return;
    rightPressed = false;
    if (!popup.contains(event.target)) openMenu(event.clientX, event.clientY, false);
  });
  frame.addEventListener('contextmenu', (event) => {
    if (isTextBox(event.target)) return; // the browser's own text menu
    event.preventDefault();
    // Opened by the keyboard, or by a long press on a touch screen.
    if (!rightPressed) {
      const focused = document.activeElement?.getBoundingClientRect();
      // The menu key and Shift+F10 come with no button (-1), or from older
      // browsers at (0, 0); the menu then opens under the focused control with
      // its first item focused.
      const fromKeyboard = event.button !== 2 && event.pointerType !== 'touch' &&
        (event.button === -1 || (event.clientX === 0 && event.clientY === 0));
      if (fromKeyboard && focused) openMenu(focused.left, focused.bottom, true);
      else if (event.button !== 2) openMenu(event.clientX, event.clientY, fromKeyboard);
    }
  });

  popup.addEventListener('click', (event) => {
    const item = event.target.closest('.menuitem');
    if (item) activate(item);
  });
  popup.addEventListener('keydown', (event) => {
    const items = menuItems();
    const at = items.indexOf(document.activeElement);
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      const down = event.key === 'ArrowDown';
      const n = items.length;
      items[at < 0 ? (down ? 0 : n - 1) : (at + (down ? 1 : n - 1)) % n].focus();
    } else if (event.key === 'Enter' || event.key === ' ') {
      if (at >= 0) activate(items[at]);
    } else if (event.key === 'Escape' || event.key === 'Tab') {
      closeMenu();
    } else {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
  });
  document.addEventListener('pointerdown', (event) => {
    if (!frame.contains(event.target)) closeMenu();
  });
}
