// Serves a folder of static files on 127.0.0.1, for trying the page and for
// its tests: node web/serve.mjs <folder> [port]. Port 0 (the default) takes
// any free port; the one line on stdout says where the page is.
//
// Node's built-in modules only, so that it runs wherever Node does, before
// any npm install.

import { createReadStream } from 'node:fs';
import { realpath, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, resolve, sep } from 'node:path';
import process from 'node:process';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.ttf': 'font/ttf',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.zip': 'application/zip',
  '.txt': 'text/plain; charset=utf-8',
};

function usage(message) {
  process.stderr.write(`${message}\nusage: node web/serve.mjs <folder> [port]\n`);
  process.exit(2);
}

const [folderArgument, portArgument = '0'] = process.argv.slice(2);
if (!folderArgument) usage('No folder given.');
if (!/^\d{1,5}$/.test(portArgument) || Number(portArgument) > 65535) usage(`Not a port: ${portArgument}`);

let root;
try {
  root = await realpath(resolve(folderArgument));
  if (!(await stat(root)).isDirectory()) usage(`Not a folder: ${folderArgument}`);
} catch {
  usage(`No such folder: ${folderArgument}`);
}

// The file a request path names, or null when it names none inside the
// folder. The path is decoded once; anything that could climb out of the
// folder or that a file name cannot hold is refused rather than cleaned up.
async function fileFor(urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (path.includes('\0') || path.includes('\\')) return null;
  if (path.split('/').some((part) => part === '..')) return null;
  if (path.endsWith('/')) path += 'index.html';
  const candidate = resolve(root, `.${path}`);
  if (candidate !== root && !candidate.startsWith(root + sep)) return null;
  try {
    // Links are followed only where they stay inside the folder.
    const real = await realpath(candidate);
    if (!real.startsWith(root + sep)) return null;
    const info = await stat(real);
    return info.isFile() ? { path: real, size: info.size } : null;
  } catch {
    return null;
  }
}

function refuse(response, status, text) {
  response.writeHead(status, {
    'Content-Type': 'text/plain; charset=utf-8',
    'Content-Length': Buffer.byteLength(text),
    'Cache-Control': 'no-cache',
    ...(status === 405 ? { Allow: 'GET, HEAD' } : {}),
  });
  response.end(text);
}

const server = createServer(async (request, response) => {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    refuse(response, 405, 'Method not allowed\n');
    return;
  }
  const urlPath = (request.url ?? '/').split(/[?#]/, 1)[0];
  const file = urlPath.startsWith('/') ? await fileFor(urlPath) : null;
  if (!file) {
    refuse(response, 404, 'Not found\n');
    return;
  }
  response.writeHead(200, {
    'Content-Type': types[extname(file.path).toLowerCase()] ?? 'application/octet-stream',
    'Content-Length': file.size,
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  });
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  const stream = createReadStream(file.path);
  stream.on('error', () => response.destroy());
  stream.pipe(response);
});

server.on('error', (error) => {
  process.stderr.write(`Cannot serve on 127.0.0.1:${portArgument}: ${error.message}\n`);
  process.exit(1);
});

server.listen(Number(portArgument), '127.0.0.1', () => {
  process.stdout.write(`Quelvane: http://127.0.0.1:${server.address().port}/\n`);
});

// Ended by Ctrl+C or by whoever started it (the tests).
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(0));
