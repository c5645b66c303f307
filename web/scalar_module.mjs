// Puts the module's form without SIMD128 into the site beside the one with
// it: <site>/quelvane_core_scalar.wasm. Both forms are loaded by the site's
// one loader (quelvane_core.js, page/core.js names the file); this checks
// that the scalar form's own loader is that one but for its file's name.
// Usage: node web/scalar_module.mjs <quelvane_core_scalar.js> <site folder>.

import { copyFileSync, readFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import process from 'node:process';

const [loader, site] = process.argv.slice(2);
if (!loader || !site) {
  process.stderr.write('usage: node web/scalar_module.mjs <quelvane_core_scalar.js> <site folder>\n');
  process.exit(2);
}
const name = basename(loader, '.js');
const own = readFileSync(loader, 'utf8').replaceAll(name, 'quelvane_core');
if (own !== readFileSync(join(site, 'quelvane_core.js'), 'utf8')) {
  process.stderr.write(`${loader} is not the site's loader: the two forms of the module can no longer share one\n`);
  process.exit(1);
}
copyFileSync(join(dirname(loader), `${name}.wasm`), join(site, `${name}.wasm`));
