// The page's words from the program's message table: every say() of the
// page's modules names a message of the table and fills exactly its
// placeholders, and words.js says what the core's Say says (the worked
// examples the page's build writes from the C++ formatter), plurals, joins
// and lists included. Node alone, no browser.

import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import process from 'node:process';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

const site = process.env.QUELVANE_SITE;
if (!site) throw new Error('QUELVANE_SITE is not set: it names the built site folder (<build>/site)');
const load = (name) => import(pathToFileURL(join(site, name)).href);
const { MESSAGES } = await load('messages.js');
const { joinSentences, listOf, say } = await load('words.js');

const pageFolder = join(dirname(fileURLToPath(import.meta.url)), '..', 'page');

// The top-level property names of an object literal's source ("{ a: f(x, y),
// b }" gives a and b), or null where the call fills none.
function propertyNames(source) {
  const names = [];
  let depth = 0;
  let quote = null;
  let entry = '';
  const finish = () => {
    const name = entry.trim().match(/^([A-Za-z_$][\w$]*)\s*(?::|$)/)?.[1];
    if (entry.trim() !== '') names.push(name ?? `(${entry.trim()})`);
    entry = '';
  };
  for (let i = 1; i < source.length - 1; ++i) {
    const c = source[i];
    if (quote) {
      if (c === '\\') entry += c + source[++i];
      else {
        if (c === quote) quote = null;
        entry += c;
      }
      continue;
    }
    if (c === "'" || c === '"' || c === '`') quote = c;
    if ('([{'.includes(c)) ++depth;
    if (')]}'.includes(c)) --depth;
    if (c === ',' && depth === 0) finish();
    else entry += c;
  }
  finish();
  return names;
}

// Every say() call of the page's modules: { file, key, names }.
function sayCalls() {
  const calls = [];
  for (const file of readdirSync(pageFolder).filter((name) => name.endsWith('.js'))) {
    const source = readFileSync(join(pageFolder, file), 'utf8');
    for (const match of source.matchAll(/(?<!function )\bsay\(\s*/g)) {
      const from = match.index + match[0].length;
      const key = source.slice(from).match(/^'([^']*)'\s*(,\s*)?/);
      if (!key) {
        calls.push({ file, key: null, names: [] });
        continue;
      }
      let at = from + key[0].length;
      let names = [];
      if (key[2] && source[at] === '{') {
        let depth = 0;
        let end = at;
        do {
          if (source[end] === '{') ++depth;
          if (source[end] === '}') --depth;
          ++end;
        } while (depth > 0);
        names = propertyNames(source.slice(at, end));
        at = end;
      }
      calls.push({ file, key: key[1], names });
    }
  }
  return calls;
}

const placeholders = (forms) => new Set(forms.flatMap((f) => [...f.matchAll(/\{([A-Za-z0-9]+)\}/g)].map(([, n]) => n)));

test('every say() of the page names a message of the table and fills exactly its placeholders', () => {
  const calls = sayCalls();
  assert.ok(calls.length > 40, `the page's calls found: ${calls.length}`);
  for (const { file, key, names } of calls) {
    assert.ok(key !== null, `${file}: a say() whose key is not written out`);
    assert.ok(Object.hasOwn(MESSAGES, key), `${file}: no message "${key}"`);
    const { forms, count } = MESSAGES[key];
    const wanted = [...placeholders(forms), ...(count && !placeholders(forms).has(count) ? [count] : [])].sort();
    assert.deepEqual([...names].sort(), wanted, `${file}: say('${key}') fills ${names.join(', ')}`);
  }
});

test('say() says what the C++ formatter says, plurals, joins and lists included', () => {
  const examples = JSON.parse(readFileSync(process.env.QUELVANE_WORDS_EXAMPLES, 'utf8'));
  assert.ok(examples.length > 10);
  for (const example of examples) {
    if (example.join) assert.equal(joinSentences(...example.join), example.said, JSON.stringify(example.join));
    else if (example.list) assert.equal(listOf(example.list), example.said, JSON.stringify(example.list));
    else assert.equal(say(example.key, example.values), example.said, `${example.key} ${JSON.stringify(example.values)}`);
  }
});

test('say() refuses what the table does not have: a key, a placeholder, a count as a text', () => {
  const cases = [
    ['no.such-key', {}],
    ['file.saved', {}],
    ['file.saved', { file: 'a.png', extra: 'x' }],
    ['readings.copied', { rows: '3' }],
    ['readings.copied', { rows: -1 }],
    ['readings.copied', {}],
    ['file.saved', { file: 2.5 }],
  ];
  for (const [key, values] of cases) assert.throws(() => say(key, values), Error, `${key} ${JSON.stringify(values)}`);
  // A value is never read for placeholders of its own, and a NUL in it stays.
  assert.equal(say('error.not-a-number', { text: '{text}\0' }), "'{text}\0' is not a valid floating point value.");
  assert.equal(say('readings.copied', { rows: 1 }), 'Copied 1 row: paste it into a spreadsheet.');
});
