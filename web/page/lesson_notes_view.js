// The notes of the lesson's requests that failed, in the program's words:
// beside the charts where the newest charts could not be worked out (until
// newer ones come), beside the box where the shown wire's lines could not
// (until the box is ticked again or the next Plot asks for its own).
import { $ } from './dom.js';
import { watch } from './state.js';
import { say } from './words.js';

function showChartsNote(now, before) {
  if (now.chartsFailed !== before.chartsFailed) $('ChartsNote').textContent = now.chartsFailed ? say('chart.failed') : '';
}

function showLinesNote(now, before) {
  const failed = now.showLines && now.linesFailed;
  if (failed !== (before.showLines && before.linesFailed)) $('LinesNote').textContent = failed ? say('lines.failed') : '';
}

export function initLessonNotesView() {
  watch(showChartsNote);
  watch(showLinesNote);
}
