// The window's context menu, Plot and Exit: it opens where the right button
// is released, or by the keyboard under the focused control. Its Plot is
// greyed while a command runs. Whether it is open, and where, is the
// state's (state.menu); this view shows it.
import { CLIENT_WIDTH, CLIENT_HEIGHT } from './window_layout.js';
import { $ } from './dom.js';
import { isIdle, plotUnderWay, state, update, watch } from './state.js';

const popup = $('PopupMenu1');
// A right button pressed in the window, not yet released.
let rightPressed = false;
// What had the focus when the menu opened, to have it back when it closes.
let menuReturnFocus = null;

export const isTextBox = (target) => target instanceof HTMLInputElement;
export const menuHolds = (target) => popup.contains(target);
const menuItems = () => [...popup.querySelectorAll('.menuitem')];

// The menu at (x, y) of the viewport; its first item focused where the
// keyboard opened it. Only while the window takes input, or during a Plot,
// whose way out (Exit) it offers.
export function openMenu(x, y, byKeyboard) {
  if (!isIdle() && !plotUnderWay()) return;
  update({ menu: Object.freeze({ x, y, byKeyboard }) });
}

export function closeMenu() {
  if (state.menu !== null) update({ menu: null });
}

// A right button released while a command runs, when the window takes no
// input: the desktop opens the menu once the command is done, as it handles
// the release after the press.
export function openMenuAfterCommand(event) {
  if (!rightPressed) return;
  rightPressed = false;
  update({ menuAfterCommand: { x: event.clientX, y: event.clientY } });
}

// Inside the window, at its scale, kept whole inside the client area.
function placeMenu({ x, y, byKeyboard }) {
  const box = $('Window').getBoundingClientRect();
  const scale = box.width / CLIENT_WIDTH;
  popup.hidden = false;
  const left = Math.min((x - box.left) / scale, CLIENT_WIDTH - popup.offsetWidth);
  const top = Math.min((y - box.top) / scale, CLIENT_HEIGHT - popup.offsetHeight);
  popup.style.left = `${Math.max(0, left)}px`;
  popup.style.top = `${Math.max(0, top)}px`;
  (byKeyboard ? menuItems()[0] : popup).focus({ preventScroll: true });
}

function showMenu(now, before) {
  if (now.menu === before.menu) return;
  if (now.menu !== null) {
    if (before.menu === null) menuReturnFocus = document.activeElement;
    placeMenu(now.menu);
    return;
  }
  popup.hidden = true;
  if (menuReturnFocus && document.contains(menuReturnFocus)) menuReturnFocus.focus({ preventScroll: true });
  menuReturnFocus = null;
}

function showMenuPlot(now, before) {
  if (now.command !== before.command) $('Refresh1').setAttribute('aria-disabled', String(now.command !== null));
}

// `actions` maps each item's id to what it does.
export function initMenuView(actions) {
  popup.tabIndex = -1;
  watch(showMenu);
  watch(showMenuPlot);
  const activate = (item) => {
    closeMenu();
    actions[item.id]?.();
  };

  const frame = $('Frame');
  frame.addEventListener('pointerdown', (event) => {
    if (state.menu !== null && !popup.contains(event.target)) closeMenu();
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
