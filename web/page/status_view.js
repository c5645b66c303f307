// The tools' status line: what the last of the page's tools did (a file
// saved, the table copied, a row removed with the way to put it back).
import { $ } from './dom.js';
import { watch } from './state.js';
import { say } from './words.js';

let statusShown = ''; // the text the line shows
let undoRemoval = () => {};

// The same words again get a no-break space added or dropped, so that a
// screen reader says them again.
function showStatus(now, before) {
  if (now.toolStatus === before.toolStatus || now.toolStatus === null) return;
  const { text, undo } = now.toolStatus;
  statusShown = text === statusShown ? `${text}\u00a0` : text;
  const parts = [statusShown];
  if (undo) {
    const button = document.createElement('button');
    button.id = 'UndoRemove';
    button.type = 'button';
    button.textContent = say('readings.undo');
    button.addEventListener('click', () => undoRemoval());
    parts.push(button);
  }
  $('ToolStatus').replaceChildren(...parts);
}

// `undo()` puts the row last removed back.
export function initStatusView({ undo }) {
  undoRemoval = undo;
  watch(showStatus);
}
