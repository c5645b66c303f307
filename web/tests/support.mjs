// What the browser tests share: the static server and Debian's Chromium
// started and stopped, the page opened, commands run to their end, the
// canvas read, presses at pixels of the drawing area, what axe-core and
// Chromium's accessibility tree say about the page.
//
// Environment: QUELVANE_SITE (the built site folder), CHROMIUM (the browser,
// /usr/bin/chromium by default), QUELVANE_DESKTOP_PICTURES and
// QUELVANE_DESKTOP_PROGRAM (the native build's pictures tool and program).

import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import process from 'node:process';
import { createInterface } from 'node:readline';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const repoRoot = join(here, '..', '..');
const axeScript = join(here, 'node_modules', 'axe-core', 'axe.min.js');

let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch {
  throw new Error(
    'playwright-core is not installed in web/tests: run `npm ci` there ' +
      '(test.sh does it through quelvane_install_web_test_modules in scripts/setup.sh)');
}

export const WIDTH = 603;
export const HEIGHT = 432;
// Long wires take seconds in the browser; a missed state change should fail
// in good time all the same.
const COMMAND_TIMEOUT = 120_000;

function siteFolder() {
  const site = process.env.QUELVANE_SITE;
  if (!site) throw new Error('QUELVANE_SITE is not set: it names the built site folder (<build>/site)');
  if (!existsSync(join(site, 'index.html'))) throw new Error(`No built page in QUELVANE_SITE=${site}`);
  return site;
}

// The window's layout as the built page's scripts have it (window_layout.js,
// written from the layout table): SHAPE1, AXIS_LABELS, ...
export const windowLayout = () => import(pathToFileURL(join(siteFolder(), 'window_layout.js')).href);

// The static server on a free port; resolves to { url, stop }.
function startServer(folder = siteFolder()) {
  const child = spawn(process.execPath, [join(repoRoot, 'web', 'serve.mjs'), folder, '0'], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let errors = '';
  child.stderr.on('data', (chunk) => (errors += chunk));
  const stop = () => {
    if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
  };
  return new Promise((resolvePromise, reject) => {
    const lines = createInterface({ input: child.stdout });
    lines.once('line', (line) => {
      const match = /^Quelvane: (http:\/\/127\.0\.0\.1:\d+\/)$/.exec(line);
      if (match) resolvePromise({ url: match[1], stop });
      else {
        stop();
        reject(new Error(`The server said ${JSON.stringify(line)}`));
      }
    });
    child.once('exit', (code) => reject(new Error(`The server ended (${code}) before listening: ${errors}`)));
  });
}

async function launchBrowser() {
  const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
  if (!existsSync(executablePath)) throw new Error(`No Chromium at ${executablePath} (Debian package chromium)`);
  // Chromium's sandbox refuses to start as root.
  const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
  return chromium.launch({ executablePath, headless: true, args });
}

// The server and a browser for one test file (or for the scripts that take
// the page's pictures and times), stopped after it. The site is QUELVANE_SITE's
// unless `folder` names one.
export async function startSession(folder = siteFolder()) {
  const server = await startServer(folder);
  let browser;
  try {
    browser = await launchBrowser();
  } catch (error) {
    server.stop();
    throw error;
  }
  return {
    url: server.url,
    browser,
    async close() {
      await browser.close();
      server.stop();
    },
  };
}

// For withPage's `prepare`: the field workers held back, as on a machine
// many times slower than this one, so that a 6000 m Plot lasts a few seconds
// however fast this one is: each batch of points keeps its worker busy a
// further 25 ms (the page's QUELVANE_FIELD_WORK_DELAY_MS, set before it
// starts). The context counts the field workers it holds (fieldWorkersHeld).
export async function holdFieldWorkersBack(context) {
  context.fieldWorkersHeld = 0;
  await context.addInitScript(() => (globalThis.QUELVANE_FIELD_WORK_DELAY_MS = 25));
  await context.route('**/field_worker.js', (route) => {
    context.fieldWorkersHeld += 1;
    return route.continue();
  });
}

// A fresh page in a context of its own (its language from `locale`), once
// the start-up Plot has finished. Errors the page throws fail the test.
// `query` is added to the page's address; `url` replaces it. A browser zoom
// is a smaller viewport of more device pixels (200 %: half the CSS pixels,
// deviceScaleFactor 2). `prepare(context)`, where given, runs before the page
// is opened (to route the page's requests, say).
async function openPage(session, {
  locale = 'en-US', query = '', url = null, permissions = [], viewport = { width: 1280, height: 800 }, deviceScaleFactor = 1,
  prepare = null,
} = {}) {
  const context = await session.browser.newContext({ locale, viewport, deviceScaleFactor });
  if (prepare) await prepare(context);
  const page = await context.newPage();
  page.setDefaultTimeout(COMMAND_TIMEOUT);
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(error));
  page.pageErrors = pageErrors;
  if (permissions.length > 0) await context.grantPermissions(permissions);
  await page.goto(url ?? session.url + query);
  await page.waitForFunction(() => document.body.dataset.state === 'idle');
  return page;
}

// Runs `body(page)` on a fresh page (openPage), then checks that the page
// threw no error, and closes it whatever happened.
export async function withPage(session, options, body) {
  const page = await openPage(session, options);
  try {
    await body(page);
    assert.deepEqual(page.pageErrors.map(String), [], 'errors thrown in the page');
  } finally {
    await page.context().close();
  }
}

// Starts recording the values document.body.dataset.state takes. Each
// mutation record keeps the value it replaced, so none is lost however
// quickly the states follow one another.
async function recordStates(page) {
  await page.evaluate(() => {
    window.__quelvaneStates?.observer.disconnect();
    const replaced = [];
    const observer = new MutationObserver((mutations) => replaced.push(...mutations.map((m) => m.oldValue)));
    observer.observe(document.body, { attributes: true, attributeFilter: ['data-state'], attributeOldValue: true });
    window.__quelvaneStates = {
      observer,
      // The states since recording started, the current one last, repeats dropped.
      seen() {
        replaced.push(...observer.takeRecords().map((m) => m.oldValue));
        const values = [...replaced, document.body.dataset.state];
        return values.filter((value, i) => i === 0 || value !== values[i - 1]);
      },
    };
  });
}

const recordedStates = (page) => page.evaluate(() => window.__quelvaneStates.seen());

// Does `action` (which should start a command) and waits until that command
// has run to its end: the page was busy and is idle (or ended) again.
export async function runCommand(page, action) {
  await recordStates(page);
  await action();
  await page.waitForFunction(() => {
    const seen = window.__quelvaneStates.seen();
    const now = seen.at(-1);
    return (seen.includes('busy') && now === 'idle') || now === 'ended';
  });
}

// Does `action` (which should start nothing) and checks that the page never
// left the idle state, after giving it two frames and a moment to react.
export async function expectNothingStarts(page, action, what) {
  await recordStates(page);
  await action();
  await settle(page);
  assert.deepEqual(await recordedStates(page), ['idle'], `${what} started something`);
}

async function settle(page) {
  await page.evaluate(
    () =>
      new Promise((resolvePromise) =>
        requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolvePromise, 100)))),
  );
}

// Types into an input box as a user does: click, select all, type.
export async function typeInto(page, id, text) {
  await page.locator(`#${id}`).click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
  assert.equal(await page.locator(`#${id}`).inputValue(), text);
}

// The texts typed, then Plot clicked and run to its end.
export async function plot(page, length, density) {
  await typeInto(page, 'Edit1', length);
  await typeInto(page, 'Edit2', density);
  await runCommand(page, () => page.locator('#Button1').click());
}

// Where a mouse on a screen of scale 1 presses pixel (x, y) of the element
// `selector`: the first whole page coordinate inside that pixel. (Chromium
// finds the element under a fractional point by rounding it, which on a
// pixel's centre would pick the neighbour at the element's right and bottom
// edges.)
async function pointIn(page, selector, x, y) {
  const box = await page.locator(selector).boundingBox();
  assert.ok(box, `${selector} is not shown`);
  return { x: Math.ceil(box.x + x), y: Math.ceil(box.y + y) };
}

export const pointInShape1 = (page, X, Y) => pointIn(page, '#Shape1', X, Y);
export const pointInWindow = (page, x, y) => pointIn(page, '#Window', x, y);

// A press of `button` ('left', 'right', 'middle') on pixel (X, Y) of the
// drawing area, and its release once the probe it starts has run, as a
// hand releases a button some time after the press.
export async function probe(page, X, Y, button = 'left') {
  const point = await pointInShape1(page, X, Y);
  await page.mouse.move(point.x, point.y);
  await runCommand(page, () => page.mouse.down({ button }));
  await page.mouse.up({ button });
}

// A press of the left button at the middle of pixel (X, Y) of the drawing
// area however the window is scaled, run to its end, then the release.
export async function pressPixel(page, X, Y) {
  const box = await page.locator('#Shape1').boundingBox();
  assert.ok(box, 'Shape1 is not shown');
  const step = box.width / 400;
  await page.mouse.move(box.x + (X + 0.5) * step, box.y + (Y + 0.5) * step);
  await runCommand(page, () => page.mouse.down());
  await page.mouse.up();
}

// The five readouts in the order x, y, Ex, Ey, E.
export const readouts = (page) =>
  page.evaluate(() =>
    ['Label9', 'Label10', 'Label5', 'Label6', 'Label20'].map((id) => document.getElementById(id).textContent));

// The readings table's rows, each as its cells' texts.
export const readingsRows = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('#Readings tbody tr')].map((tr) => [...tr.cells].map((td) => td.textContent)));

// The file a click on the button `buttonId` offers: { name, bytes }.
export async function downloaded(page, buttonId) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator(`#${buttonId}`).click()]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

export const errorBoxOpen = (page) => page.evaluate(() => document.getElementById('ErrorBox').hasAttribute('open'));

// The error report's text, after checking it is shown; then closed with OK.
export async function closeErrorBox(page) {
  assert.ok(await errorBoxOpen(page), 'no error report is shown');
  const text = await page.locator('#ErrorBoxText').textContent();
  await page.locator('#ErrorBoxOK').click();
  assert.equal(await errorBoxOpen(page), false, 'OK left the error report open');
  return text;
}

// The Clear box's answer is carried out on its close event, which the
// browser fires a moment after the box has closed. The focus is no sign of
// it: the browser gives it back to Clear as the box closes, before that
// event. A listener added before the answer runs after the page's own.
export async function answerClearBox(page, answer) {
  await page.evaluate(() => {
    window.clearBoxClosed = new Promise((resolve) =>
      document.getElementById('ClearBox').addEventListener('close', resolve, { once: true }));
  });
  await answer();
  await page.evaluate(() => window.clearBoxClosed.then(() => undefined));
}

// Everything the keyboard reaches on the page, in order, from Edit1 (the
// charts' tables closed).
export const TAB_ORDER = [
  'Edit1', 'Button1', 'Edit2', 'Button2', 'Shape1',
  'ProbeX', 'ProbeY', 'ProbeAt', 'ReadingsScroll',
  'CopyReadings', 'DownloadReadings', 'ClearReadings', 'SavePicture', 'SavePicture2x', 'FullScreen',
  'NumberPoints', 'WhiteFigures', 'ShowLines',
  'ProfileNumbers', 'ProfileCsv', 'ProfilePng', 'ProfilePng2x', 'MethodNumbers', 'MethodCsv', 'MethodPng', 'MethodPng2x',
];

export const focusedId = (page) => page.evaluate(() => document.activeElement?.id || null);

// The keyboard's probe cursor moved to pixel (X, Y) of the drawing area (which
// has the focus) the way a user would: Home, then Shift+arrows for whole
// metres and arrows for the rest.
export async function moveProbeCursor(page, X, Y) {
  await page.keyboard.press('Home');
  for (const [delta, less, more] of [[X - 200, 'ArrowLeft', 'ArrowRight'], [Y - 200, 'ArrowUp', 'ArrowDown']]) {
    const key = delta < 0 ? less : more;
    for (let i = 0; i < Math.floor(Math.abs(delta) / 20); ++i) await page.keyboard.press(`Shift+${key}`);
    for (let i = 0; i < Math.abs(delta) % 20; ++i) await page.keyboard.press(key);
  }
}

// axe-core's findings on the page as it is now, every impact:
// [{ rule, impact, targets }].
export async function axeViolations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: axeScript });
  return page.evaluate(async () =>
    (await window.axe.run(document)).violations.map((v) => ({
      rule: v.id,
      impact: v.impact,
      targets: v.nodes.map((node) => node.target.join(' ')),
    })));
}

// An element as Chromium's accessibility tree gives it to a screen reader:
// { role, name, description, value, text } (text: what its children read).
export async function accessibleNode(page, selector) {
  const cdp = await page.context().newCDPSession(page);
  try {
    await cdp.send('Accessibility.enable');
    const { result } = await cdp.send('Runtime.evaluate', { expression: `document.querySelector(${JSON.stringify(selector)})` });
    assert.ok(result.objectId, `no element ${selector}`);
    const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { objectId: result.objectId, fetchRelatives: false });
    const node = nodes[0];
    const { nodes: children } = await cdp.send('Accessibility.getChildAXNodes', { id: node.nodeId });
    const property = (name) => node.properties?.find((p) => p.name === name)?.value.value;
    return {
      role: node.role?.value,
      name: node.name?.value ?? '',
      description: node.description?.value ?? '',
      value: property('valuetext') || node.value?.value,
      text: children.filter((child) => !child.ignored).map((child) => child.name?.value ?? '').join(''),
    };
  } finally {
    await cdp.detach();
  }
}

// All pixels of the canvas #Form1 as RGBA bytes, rows top to bottom.
export async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('Form1');
    // Read through a copy when the page draws on the canvas by other means
    // than a 2D context.
    let context = canvas.getContext('2d');
    if (!context) {
      const copy = new OffscreenCanvas(canvas.width, canvas.height);
      context = copy.getContext('2d');
      context.drawImage(canvas, 0, 0);
    }
    const bytes = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return [canvas.width, canvas.height, btoa(text)];
  });
  const [width, height, data] = base64;
  assert.deepEqual([width, height], [WIDTH, HEIGHT], 'canvas size');
  return Buffer.from(data, 'base64');
}

// The window's figures (Save picture): the room around what they show.
export const FIGURE_MARGIN = 8;

// What a figure shows of the client area: the drawing area and its axis
// labels, as the layout table (`layout`, windowLayout()'s) places them.
export function figureShows({ SHAPE1, AXIS_LABELS }) {
  const boxes = [SHAPE1, ...AXIS_LABELS.map((label) => ({ ...label, left: SHAPE1.left + label.left, top: SHAPE1.top + label.top }))];
  const left = Math.min(...boxes.map((b) => b.left));
  const top = Math.min(...boxes.map((b) => b.top));
  const right = Math.max(...boxes.map((b) => b.left + b.width));
  const bottom = Math.max(...boxes.map((b) => b.top + b.height));
  return { left, top, width: right - left, height: bottom - top };
}

export const inside = (box, x, y) => x >= box.left && x < box.left + box.width && y >= box.top && y < box.top + box.height;

// A box of the client area where a figure that shows `shown` has it, at
// `scale`.
export const inFigure = (shown, box, scale = 1) => ({
  left: (box.left - shown.left + FIGURE_MARGIN) * scale, top: (box.top - shown.top + FIGURE_MARGIN) * scale,
  width: box.width * scale, height: box.height * scale,
});

// A PNG file's pixels as the browser decodes them, colours as stored:
// { width, height, rgba } (RGBA bytes, rows top to bottom).
export async function decodePng(page, png) {
  const [width, height, base64] = await page.evaluate(async (file) => {
    const bytes = Uint8Array.from(atob(file), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return [bitmap.width, bitmap.height, btoa(text)];
  }, png.toString('base64'));
  return { width, height, rgba: Buffer.from(base64, 'base64') };
}

// How two RGBA pictures of the window differ: the count of differing pixels
// and the first few, as text; '' when they are equal.
export function pictureDifference(expected, actual, shown = 5) {
  assert.equal(actual.length, expected.length, 'picture sizes');
  const hex = (bytes, i) => `#${bytes.subarray(i, i + 3).toString('hex')}`;
  let count = 0;
  const first = [];
  for (let i = 0; i < expected.length; i += 4) {
    if (expected.readUInt32BE(i) === actual.readUInt32BE(i)) continue;
    if (++count <= shown) {
      const pixel = i / 4;
      first.push(`(${pixel % WIDTH},${Math.floor(pixel / WIDTH)}) ${hex(expected, i)} -> ${hex(actual, i)}`);
    }
  }
  return count === 0 ? '' : `${count} pixels differ, first: ${first.join('; ')}`;
}

// The desktop's probe rows on its first wire, from the file the window's
// tests read too: { name, X, Y, readouts: [x, y, Ex, Ey, E] }.
export function desktopProbeRows() {
  const file = join(repoRoot, 'tests', 'support', 'probe_rows.json');
  return JSON.parse(readFileSync(file, 'utf8')).rows.map(({ name, X, Y, readouts }) => ({ name, X, Y, readouts }));
}

// The desktop's probe row called `name`.
export function desktopProbeRow(name) {
  const row = desktopProbeRows().find((r) => r.name === name);
  assert.ok(row, `no probe row ${name}`);
  return row;
}

// The desktop window's layout as its widgets have it (quelvane --layout of
// the native build): { client: { width, height }, controls: [{ name, kind,
// parent, rect, inWindow, text, font, tab, accessibleName }] }, rectangles
// as [left, top, width, height].
function desktopProgram() {
  const program = process.env.QUELVANE_DESKTOP_PROGRAM;
  if (!program || !existsSync(program)) {
    throw new Error(
      `The desktop program is missing (QUELVANE_DESKTOP_PROGRAM=${JSON.stringify(program ?? '')}): ` +
        'configure the WebAssembly build with -DQUELVANE_NATIVE_BUILD=<a native build with the window> ' +
        'and build quelvane there (test.sh does both)');
  }
  return program;
}

export function desktopLayout() {
  return JSON.parse(execFileSync(desktopProgram(), ['--layout'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }));
}

// What the desktop program says of a wire and a point (quelvane --explore
// L D x y, texts as a user types them): { wire, point, potential, lines,
// profile, method }, the records the page's charts and lines are drawn from.
export function desktopExplore(length, density, x, y) {
  // In the page's language's numbers (en-US): a decimal point.
  return JSON.parse(execFileSync(desktopProgram(), ['--explore', length, density, x, y],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], env: { ...process.env, LC_ALL: 'C.UTF-8' } }));
}

// The charts on show, once the newest asked for have come and been drawn;
// returns their record's heading ("At x 0.000 m, y 1.000 m").
export async function chartsShown(page) {
  await page.waitForFunction(() =>
    document.getElementById('Charts')?.getAttribute('aria-busy') === 'false' &&
    ['ProfileChart', 'MethodChart'].every((id) => document.querySelector(`#${id} canvas`)));
  return page.locator('#ProfileAt').textContent();
}

// The desktop pictures, written by the native tool into a folder of this
// run (all of its table's cases, or those `names` lists):
// { name, length, density, rgba, report }.
export function desktopPictures(folder, names = []) {
  const tool = process.env.QUELVANE_DESKTOP_PICTURES;
  if (!tool || !existsSync(tool)) {
    throw new Error(
      `The desktop pictures tool is missing (QUELVANE_DESKTOP_PICTURES=${JSON.stringify(tool ?? '')}): ` +
        'configure the WebAssembly build with -DQUELVANE_NATIVE_BUILD=<a native build with the window> ' +
        'and build quelvane_desktop_pictures there (test.sh does both)');
  }
  const environment = { ...process.env, QT_QPA_PLATFORM: 'offscreen' };
  const table = execFileSync(tool, ['--list'], { encoding: 'utf8', env: environment });
  execFileSync(tool, [folder, ...names], { env: environment, stdio: ['ignore', 'ignore', 'pipe'] });
  return table
    .trim()
    .split('\n')
    .map((line) => line.split('\t'))
    .filter(([name]) => names.length === 0 || names.includes(name))
    .map(([name, length, density]) => {
      return {
        name,
        length,
        density,
        rgba: readFileSync(join(folder, `${name}.rgba`)),
        report: readFileSync(join(folder, `${name}.txt`), 'utf8'),
      };
    });
}
