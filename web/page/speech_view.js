// What the polite live region says: a Plot's end with its picture's
// sentence, a probe's readouts, the last reading again. The sentences are
// the program's (state.announcement).
import { $ } from './dom.js';
import { update, watch } from './state.js';

// What the state holds to have `sentence` said in the polite live region,
// again where it is the same as the last; and that said now.
export const saying = (sentence) => Object.freeze({ sentence });
export const announce = (sentence) => update({ announcement: saying(sentence) });

// A live region speaks only when its text changes: the same sentence again
// (the same point probed twice) gets a no-break space added or dropped.
function speak(now, before) {
  if (now.announcement === before.announcement || now.announcement === null) return;
  const region = $('ProbeSpoken');
  const { sentence } = now.announcement;
  region.textContent = region.textContent === sentence ? `${sentence}\u00a0` : sentence;
}

export function initSpeechView() {
  watch(speak);
}
