// A static file server for the browser build, on 127.0.0.1 only.
// As a program: node scripts/web-server.mjs [DIR] [PORT]  (default build-web/app, 8080).
//
// It sends the precompressed copy the build made beside a file (FILE.br, FILE.gz) when the
// request's Accept-Encoding takes it, with an ETag of what it sends. The page, the service
// worker and the manifest are revalidated at every visit (no-cache: a 304 when unchanged);
// a game file asked for under its build's version (curbside.wasm?v=HASH, the page's
// addresses) is kept by the browser for a year, since a new build has a new address.
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { createReadStream, readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
const kForever = 'public, max-age=31536000, immutable';
const kRevalidate = 'no-cache';

// Content hashes by file, kept while the file's size and time stay the same.
const hashes = new Map();
function contentHash(file, stat) {
  const key = `${stat.size}:${stat.mtimeMs}`;
  const known = hashes.get(file);
  if (known && known.key === key) return known.hash;
  const hash = createHash('sha256').update(readFileSync(file)).digest('hex');
  hashes.set(file, { key, hash });
  return hash;
}

function fileStat(file) {
  try {
    const stat = statSync(file);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

// The encodings the request takes, by its Accept-Encoding (a q=0 refuses one).
function accepted(header) {
  const takes = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) takes.add(name);
  }
  return takes;
}

/**
 * Serves the files under `dir` on 127.0.0.1:`port` (0: any free port); resolves to the server once it
 * listens. `server.sent` counts the bytes of the bodies sent, `server.requests` the requests answered.
 */
export function serve(dir, port = 0) {
  const root = resolve(dir);
  const server = createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const path = decodeURIComponent(url.pathname);
    const file = normalize(join(root, path === '/' ? '/curbside.html' : path));
    const stat = file === root || file.startsWith(root + sep) ? fileStat(file) : null;
    server.requests += 1;
    if (!stat || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(stat ? 405 : 404, { 'Content-Type': 'text/plain' });
      res.end(stat ? 'method not allowed\n' : 'not found\n');
      return;
    }
    const hash = contentHash(file, stat);
    // Brotli before gzip: the build's copies are smaller that way.
    const takes = accepted(req.headers['accept-encoding']);
    let sent = file;
    let sentStat = stat;
    let encoding = '';
    for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      const copy = takes.has(name) && fileStat(file + suffix);
      if (copy && copy.mtimeMs >= stat.mtimeMs) {
        sent = file + suffix;
        sentStat = copy;
        encoding = name;
        break;
      }
    }
    const version = url.searchParams.get('v');
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      ETag: `"${hash.slice(0, 16)}${encoding ? `-${encoding}` : ''}"`,
      'Cache-Control': version && hash.startsWith(version) ? kForever : kRevalidate,
      Vary: 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    const match = req.headers['if-none-match'];
    if (match && match.split(',').some((tag) => tag.trim().replace(/^W\//, '') === headers.ETag)) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    headers['Content-Length'] = sentStat.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    server.sent += sentStat.size;
    createReadStream(sent).pipe(res);
  });
  server.sent = 0;
  server.requests = 0;
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

/** Stops `server` at once: a browser keeps idle connections open, which a plain close waits out. */
export function stop(server) {
  return new Promise((done) => {
    server.close(done);
    server.closeAllConnections();
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const here = fileURLToPath(new URL('..', import.meta.url));
  const dir = process.argv[2] || join(here, 'build-web', 'app');
  const server = await serve(dir, Number(process.argv[3] || 8080));
  console.log(`serving ${dir} on http://127.0.0.1:${server.address().port}/curbside.html`);
}
