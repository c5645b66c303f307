// A link may preset the two boxes: ?length=...&density=..., the texts as a
// user would type them. They go through the same Plot as typed texts, so a
// text that is not a number gets the same error report. A character that an
// input box cannot hold (a line break, a tab, any other control character)
// would be dropped on the way into the box, and a Plot would read another
// number than the link gave: the first Plot reads the texts exactly as
// given, and the boxes show each such character as U+FFFD, so that no later
// Plot reads a number from them either.
//
// What the link holds that the program does not read is said in a note
// beside the window: a parameter of another name (a misspelt one would
// otherwise be ignored without a word), and a space-like character other
// than the ASCII space, which the program's report quotes but which looks
// like an ordinary space there.
import { $ } from './dom.js';
import { joinSentences, listOf, say } from './words.js';

const NOT_IN_A_BOX = /\p{Cc}/gu;
const PRESETS = [['length', 'Edit1'], ['density', 'Edit2']];

// Characters that look like a space, or like nothing, but are not the one
// blank the number reader skips (U+0020), with their Unicode names.
const SPACE_NAMES = new Map([
  [0x00a0, 'NO-BREAK SPACE'], [0x1680, 'OGHAM SPACE MARK'], [0x2000, 'EN QUAD'], [0x2001, 'EM QUAD'],
  [0x2002, 'EN SPACE'], [0x2003, 'EM SPACE'], [0x2004, 'THREE-PER-EM SPACE'], [0x2005, 'FOUR-PER-EM SPACE'],
  [0x2006, 'SIX-PER-EM SPACE'], [0x2007, 'FIGURE SPACE'], [0x2008, 'PUNCTUATION SPACE'], [0x2009, 'THIN SPACE'],
  [0x200a, 'HAIR SPACE'], [0x200b, 'ZERO WIDTH SPACE'], [0x200c, 'ZERO WIDTH NON-JOINER'],
  [0x200d, 'ZERO WIDTH JOINER'], [0x2028, 'LINE SEPARATOR'], [0x2029, 'PARAGRAPH SEPARATOR'],
  [0x202f, 'NARROW NO-BREAK SPACE'], [0x205f, 'MEDIUM MATHEMATICAL SPACE'], [0x2060, 'WORD JOINER'],
  [0x3000, 'IDEOGRAPHIC SPACE'], [0xfeff, 'ZERO WIDTH NO-BREAK SPACE'],
]);

const codePoint = (c) => `U+${c.toString(16).toUpperCase().padStart(4, '0')}`;

// "U+202F NARROW NO-BREAK SPACE" for each space-like character of `text`,
// once each, in order of first appearance.
export function spaceLikeCharacters(text) {
  const found = [];
  for (const character of text) {
    const c = character.codePointAt(0);
    const name = SPACE_NAMES.get(c) ?? (/\p{Zs}/u.test(character) && c !== 0x20 ? 'SPACE SEPARATOR' : null);
    if (name !== null && !found.includes(c)) found.push(c);
  }
  return found.map((c) =>
    say('preset.character', { code: codePoint(c), name: SPACE_NAMES.get(c) ?? 'SPACE SEPARATOR' }));
}

// What a link's query presets, and what in it the program does not read:
// { texts: { length?, density? }, notes: [sentences] }.
export function readPreset(search) {
  const query = new URLSearchParams(search);
  const texts = {};
  const unknown = [];
  for (const [name, value] of query) {
    if (PRESETS.some(([known]) => known === name)) {
      if (!Object.hasOwn(texts, name)) texts[name] = value;
    } else {
      unknown.push(value === '' ? say('preset.parameter-bare', { name }) : say('preset.parameter', { name, value }));
    }
  }
  const notes = [];
  if (unknown.length > 0) {
    notes.push(say('preset.ignored', { names: listOf(unknown), count: unknown.length }));
  }
  for (const [name] of PRESETS) {
    const spaces = Object.hasOwn(texts, name) ? spaceLikeCharacters(texts[name]) : [];
    if (spaces.length > 0) {
      notes.push(say('preset.spaces', { name, text: texts[name], characters: listOf(spaces) }));
    }
  }
  return { texts, notes };
}

// The first Plot's texts, [length, density]: the link's, else the boxes'.
export function presetFromAddress() {
  const { texts, notes } = readPreset(location.search);
  const note = $('PresetNote');
  note.textContent = joinSentences(...notes);
  note.hidden = notes.length === 0;
  return PRESETS.map(([name, id]) => {
    const box = $(id);
    if (!Object.hasOwn(texts, name)) return box.value;
    box.value = texts[name].replace(NOT_IN_A_BOX, '\uFFFD');
    return texts[name];
  });
}
