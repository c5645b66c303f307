// Packs the built site for use without a web server:
//   <site>/quelvane.html     one self-contained file: styles, fonts, the stop
//                            icon, the chart library, both forms of the
//                            WebAssembly (with and without SIMD128) and the
//                            workers inside it;
//                            it works opened straight from a file (the workers
//                            are made from Blobs, the WebAssembly handed to them)
//   <site>/quelvane-web.zip  the static folder, for any web server
// Usage: node web/bundle.mjs <site folder>. Node's built-in modules only.

import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { deflateRawSync } from 'node:zlib';
import process from 'node:process';

const site = process.argv[2];
if (!site) {
  process.stderr.write('usage: node web/bundle.mjs <site folder>\n');
  process.exit(2);
}

const read = (name) => readFileSync(join(site, name), 'utf8');
const base64 = (name) => readFileSync(join(site, name)).toString('base64');

// The libraries the site carries, by the name the page's modules import
// each one's default export as: a library's own top-level names are many and
// not ours, so it is joined inside a function of its own.
const LIBRARIES = { 'uPlot.esm.js': 'uPlot' };

function joinLibrary(name) {
  const text = read(name);
  const exported = /^export \{ ([A-Za-z_$][\w$]*) as default \};\s*$/m.exec(text);
  if (!exported) throw new Error(`${name}: no single default export to join`);
  const body = text.replace(exported[0], `return ${exported[1]};`).replace(/^export (?=function\s)/gm, '');
  if (/^\s*(import|export)\s/m.test(body)) throw new Error(`${name}: an import or export the join does not handle`);
  return `// ---- ${name} ----\nconst ${LIBRARIES[name]} = (() => {\n${body}\n})();`;
}

// The names a module declares at its top level (at the start of a line, as
// the page's modules write them), each with the module that declares it.
function declareOnce(declared, name, source) {
  for (const [, used] of source.matchAll(/^(?:const|let|var|function|async function|class)\s+([A-Za-z_$][\w$]*)/gm)) {
    if (declared.has(used)) throw new Error(`${name}: ${used} is declared in ${declared.get(used)} too`);
    declared.set(used, name);
  }
}

// ES modules of the site joined into one: their imports of one another and
// re-exports dropped, their exports made plain declarations. Each module
// comes after those it imports, so that its top-level code finds them
// declared. The modules may share no top-level names: the join would clash
// on them, and says so.
function joinModules(names) {
  const joined = new Set();
  const declared = new Map();
  return names
    .map((name) => {
      joined.add(name);
      if (name in LIBRARIES) return joinLibrary(name);
      const linked = /^(?:import\s[^;]*?|export\s*\{[^}]*\}\s*)from\s+'\.\/([^']+)';\s*$/gm;
      const text = read(name);
      for (const [line, used] of text.matchAll(linked)) {
        if (!joined.has(used) || used === name) throw new Error(`${name}: ${used} is not joined before it`);
        if (used in LIBRARIES && !new RegExp(`^import ${LIBRARIES[used]} from`).test(line)) {
          throw new Error(`${name}: imports ${used} by another name than ${LIBRARIES[used]}`);
        }
      }
      const source = text
        .replace(linked, '')
        .replace(/^export default [A-Za-z_$][\w$]*;?\s*$/gm, '')
        .replace(/^export (?=(const|let|function|async function|class)\s)/gm, '');
      if (/^\s*(import|export)\s/m.test(source)) throw new Error(`${name}: an import or export the join does not handle`);
      declareOnce(declared, name, source);
      return `// ---- ${name} ----\n${source}`;
    })
    .join('\n');
}

// The page's modules, each after those it imports; page.js, the entry, last.
const pageModules = [
  'window_layout.js', 'messages.js', 'words.js', 'protocol.js', 'dom.js', 'state.js', 'decimal_separator.js',
  'dialog_focus.js', 'readings.js', 'readings_store.js', 'files.js', 'lines.js', 'figure.js', 'workers.js',
  'lesson_requests.js', 'body_view.js', 'picture_view.js', 'readouts_view.js', 'speech_view.js',
  'probe_point_view.js', 'menu_view.js', 'error_box.js', 'ended_view.js', 'status_view.js', 'readings_view.js',
  'figure_files.js', 'drawing_area_view.js', 'lines_view.js', 'uPlot.esm.js', 'charts.js', 'chart_figure.js',
  'charts_view.js', 'lesson_notes_view.js', 'input_guard.js', 'viewport.js', 'title_bar_view.js', 'link_preset.js',
  'commands.js', 'page.js',
];

// A text safe inside a <script> element.
function scriptText(text) {
  if (/<\/script/i.test(text) || /<!--/.test(text)) throw new Error('a script holds a closing script tag');
  return text;
}

function singleFile() {
  const coreModules = ['window_layout.js', 'protocol.js', 'quelvane_core.js', 'core.js'];
  // Classic workers: a page opened from a file has no origin, and Chromium
  // loads no module worker from such a page's Blobs. The joined code has no
  // imports left. The module's own address only serves to name the
  // WebAssembly file, which it is handed instead: any absolute address does.
  const classic = (source) => source.replaceAll('import.meta.url', '"https://quelvane.invalid/"');
  const workers = Object.fromEntries(['core_worker.js', 'field_worker.js', 'lesson_worker.js']
    .map((worker) => [worker, classic(joinModules([...coreModules, worker]))]));
  const page = `${joinModules(pageModules)}
// ---- this file's own start: workers from Blobs, the WebAssembly from the page ----
const workerSources = ${JSON.stringify(workers).replaceAll('</', '<\\/')};
const workerUrls = {};
const bytesOf = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
setWorkerFactory((name) => {
  workerUrls[name] ??= URL.createObjectURL(new Blob([workerSources[name]], { type: 'text/javascript' }));
  return new Worker(workerUrls[name]);
}, { simd: bytesOf('${base64('quelvane_core.wasm')}'), scalar: bytesOf('${base64('quelvane_core_scalar.wasm')}') });
start();
`;
  const fonts = (css) =>
    css.replace(/url\("fonts\/([\w.-]+\.ttf)"\)/g, (_, font) => `url("data:font/ttf;base64,${base64(`fonts/${font}`)}")`);
  const stopIcon = `data:image/svg+xml;base64,${base64('stop.svg')}`;

  let html = read('index.html');
  const replaceOnce = (from, to) => {
    if (!html.includes(from)) throw new Error(`index.html: "${from}" not found`);
    html = html.replace(from, () => to);
  };
  replaceOnce('<link rel="stylesheet" href="uPlot.min.css">', `<style>\n${read('uPlot.min.css')}\n</style>`);
  replaceOnce('<link rel="stylesheet" href="style.css">', `<style>\n${fonts(read('style.css'))}\n</style>`);
  replaceOnce(
    '<script type="module" src="page.js"></script>',
    `<script>globalThis.QUELVANE_DEFER_START = true;</script>\n<script type="module">\n${scriptText(page)}\n</script>`,
  );
  html = html.replaceAll('src="stop.svg"', `src="${stopIcon}"`);
  html = html.replace('href="icon.svg"', `href="data:image/svg+xml;base64,${base64('icon.svg')}"`);
  writeFileSync(join(site, 'quelvane.html'), html);
}

// ---- a zip archive of the folder (deflated entries, no extras) ----

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function filesUnder(folder) {
  return readdirSync(folder)
    .sort()
    .flatMap((name) => {
      const path = join(folder, name);
      return statSync(path).isDirectory() ? filesUnder(path) : [path];
    });
}

function zipFolder(folder, zipName, rootName) {
  const locals = [];
  const centrals = [];
  let offset = 0;
  // A fixed time stamp (1 January 2026), so that the same site gives the same archive.
  const dosTime = 0, dosDate = ((2026 - 1980) << 9) | (1 << 5) | 1;
  for (const path of filesUnder(folder)) {
    const name = `${rootName}/${relative(folder, path).split('\\').join('/')}`;
    if (name === `${rootName}/${zipName}`) continue;
    const data = readFileSync(path);
    const packed = deflateRawSync(data, { level: 9 });
    const nameBytes = Buffer.from(name, 'utf8');
    // The fields a local header and its central directory entry share, in
    // the same order: from "version needed" to the extra field's length (0).
    const shared = Buffer.alloc(26);
    shared.writeUInt16LE(20, 0);      // version needed
    shared.writeUInt16LE(0x0800, 2);  // UTF-8 names
    shared.writeUInt16LE(8, 4);       // deflated
    shared.writeUInt16LE(dosTime, 6);
    shared.writeUInt16LE(dosDate, 8);
    shared.writeUInt32LE(crc32(data), 10);
    shared.writeUInt32LE(packed.length, 14);
    shared.writeUInt32LE(data.length, 18);
    shared.writeUInt16LE(nameBytes.length, 22);
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    shared.copy(local, 4);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(20, 4);     // made by
    shared.copy(central, 6);
    central.writeUInt32LE(offset, 42);
    locals.push(local, nameBytes, packed);
    centrals.push(central, nameBytes);
    offset += local.length + nameBytes.length + packed.length;
  }
  const directory = Buffer.concat(centrals);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(centrals.length / 2, 8);
  end.writeUInt16LE(centrals.length / 2, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  writeFileSync(join(folder, zipName), Buffer.concat([...locals, directory, end]));
}

singleFile();
zipFolder(site, 'quelvane-web.zip', 'quelvane-web');
