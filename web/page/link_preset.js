// A link may preset the two boxes: ?length=...&density=..., the texts as a
// user would type them. They go through the same Plot as typed texts, so a
// text that is not a number gets the same error report. A character that an
// input box cannot hold (a line break, a tab, any other control character)
// would be dropped on the way into the box, and a Plot would read another
// number than the link gave: the first Plot reads the texts exactly as
// given, and the boxes show each such character as U+FFFD, so that no later
// Plot reads a number from them either.
import { $ } from './dom.js';

const NOT_IN_A_BOX = /\p{Cc}/gu;

// The first Plot's texts, [length, density]: the link's, else the boxes'.
export function presetFromAddress() {
  const query = new URLSearchParams(location.search);
  const texts = [];
  for (const [name, id] of [['length', 'Edit1'], ['density', 'Edit2']]) {
    const box = $(id);
    if (query.has(name)) box.value = query.get(name).replace(NOT_IN_A_BOX, '\uFFFD');
    texts.push(query.has(name) ? query.get(name) : box.value);
  }
  return texts;
}
