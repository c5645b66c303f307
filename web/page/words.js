// The page's sentences from the program's message table (messages.js,
// written from app/messages.h when the page is built), said exactly as the
// core's Say says them (app/say.h): {name} placeholders filled in one pass,
// the plural form picked by the count through the catalogue's plural rule,
// sentences joined by the table's joiner, lists by its list messages.
//
//   say('readings.copied', { rows: 3 })   // a count: a whole number
//   say('file.saved', { file: name })     // a text, numbers already formatted by the core
//
// A key not in the table, a placeholder left unfilled, a name the message
// does not have, or a count given as a text throws: a fault of the page,
// which its tests meet.
import { MESSAGES, PLURAL_FORMS } from './messages.js';

// The plural rules this page can apply, by the PO header that names them.
const PLURAL_RULES = new Map([['nplurals=2; plural=(n != 1);', (n) => (n === 1 ? 0 : 1)]]);

const pluralRule = PLURAL_RULES.get(PLURAL_FORMS);
if (!pluralRule) throw new Error(`The page has no plural rule for "${PLURAL_FORMS}"`);

const PLACEHOLDER = /\{([A-Za-z0-9]+)\}/g;

const placeholdersOf = (forms) => new Set(forms.flatMap((form) => [...form.matchAll(PLACEHOLDER)].map(([, name]) => name)));

const isCount = (value) => Number.isInteger(value) && value >= 0;

// The message of `key` with its placeholders filled from `values` ({ name:
// text or count }).
export function say(key, values = {}) {
  const message = Object.hasOwn(MESSAGES, key) ? MESSAGES[key] : null;
  if (!message) throw new Error(`No message "${key}"`);
  const { forms, count } = message;
  const names = placeholdersOf(forms);
  for (const name of names) {
    if (!Object.hasOwn(values, name)) throw new Error(`The message "${key}" needs {${name}}`);
  }
  for (const [name, value] of Object.entries(values)) {
    if (!names.has(name) && name !== count) throw new Error(`The message "${key}" has no {${name}}`);
    if (name === count ? !isCount(value) : typeof value !== 'string' && !isCount(value)) {
      throw new Error(`The message "${key}" takes {${name}} as ${name === count ? 'a count' : 'a text'}`);
    }
  }
  if (count !== undefined && !Object.hasOwn(values, count)) throw new Error(`The message "${key}" needs its count {${count}}`);
  const form = count === undefined ? forms[0] : forms[Math.min(pluralRule(values[count]), forms.length - 1)];
  return form.replace(PLACEHOLDER, (whole, name) => (Object.hasOwn(values, name) ? String(values[name]) : whole));
}

// Sentences one after the other as the language joins them, the empty ones
// left out; each carries its own final punctuation.
export function joinSentences(...sentences) {
  const said = sentences.filter((sentence) => sentence !== '');
  if (said.length === 0) return '';
  return said.reduce((first, next) => say('sentences.join', { first, next }));
}

// Items as a list the language reads: "a, b and c".
export function listOf(items) {
  if (items.length === 0) return '';
  return items.slice(0, -1).reduceRight((rest, first, i) =>
    (i === items.length - 2 ? say('list.two', { first, last: rest }) : say('list.more', { first, rest })), items.at(-1));
}
