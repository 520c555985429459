// The browser build in a real browser: Debian's Chromium, headless, driven by
// playwright-core, on a page served from 127.0.0.1.
//
// Environment: CURBSIDE_WEB_DIR (the folder with curbside.html; default
// build-web/app), CURBSIDE_WEB_OUT (where screenshots go; default
// build-web/web-test), CURBSIDE_WEB_NODE (a folder whose node_modules holds
// playwright-core, as scripts/test-web.sh installs it; default: this folder).
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { accessSync, constants, cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve, stop } from '../../scripts/web-server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const repo = join(here, '..', '..');
const buildDir = process.env.CURBSIDE_WEB_DIR || join(repo, 'build-web', 'app');
const outDir = process.env.CURBSIDE_WEB_OUT || join(repo, 'build-web', 'web-test');
const nodeDir = process.env.CURBSIDE_WEB_NODE || here;
const { chromium } = createRequire(join(nodeDir, 'package.json'))('playwright-core');

const kMenuTimeout = 60_000;

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of names) {
      const file = join(dir, name);
      try {
        accessSync(file, constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  return null;
}

let server;
let browser;
let userDataDir;
let base;

before(async () => {
  accessSync(join(buildDir, 'curbside.html'));
  const executablePath = findOnPath(['chromium', 'chromium-browser']);
  assert.ok(executablePath, 'no chromium on PATH (Debian package chromium)');
  mkdirSync(outDir, { recursive: true });
  server = await serve(buildDir);
  base = `http://127.0.0.1:${server.address().port}`;
  userDataDir = mkdtempSync(join(tmpdir(), 'curbside-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
    // WebGL without a GPU: Chromium's software GL, asked for here rather than left to the driver's defaults.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await chromium.launchPersistentContext(userDataDir, {
    executablePath, headless: true, args, viewport: { width: 1280, height: 720 }, hasTouch: true,
  });
});

after(async () => {
  await browser?.close();
  if (server) await stop(server);
  if (userDataDir) rmSync(userDataDir, { recursive: true, force: true });
});

// What must never show on the page: a script error or abort, a file the page could not load, or an
// error line of the browser launcher and its storage. The game's own error lines are the desktop
// build's to catch; the test lists them.
function pageFaults(errors) {
  return errors.filter((e) => /^(page error|curbside:|storage:)|Failed to load resource|Aborted/.test(e));
}

function listGameErrors(t, errors) {
  const others = errors.filter((e) => !pageFaults([e]).length);
  if (others.length) t.diagnostic(`error lines of the game: ${others.join(' | ')}`);
}

// Opens the game with `query` and collects what it prints; `until` resolves once a line contains `text`.
// `origin` is a server's address; another origin has an IndexedDB of its own.
async function open(query, origin = base) {
  const page = await browser.newPage();
  const lines = [];
  const errors = [];
  const waiters = [];
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    if (m.type() === 'error') errors.push(text);
    for (const w of waiters) if (text.includes(w.text)) w.done();
  });
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  const until = (text, timeout = kMenuTimeout) => {
    if (lines.some((l) => l.includes(text))) return Promise.resolve();
    return new Promise((done, fail) => {
      const timer = setTimeout(
        () => fail(new Error(`no "${text}" within ${timeout} ms; the page printed:\n${lines.join('\n')}\n${errors.join('\n')}`)),
        timeout);
      waiters.push({ text, done: () => { clearTimeout(timer); done(); } });
    });
  };
  const started = Date.now();
  await page.goto(`${origin}/curbside.html${query}`);
  return { page, lines, errors, until, started };
}

// How the picture is made up: distinct colours and the share of the commonest one.
async function pictureStats(page, png) {
  return page.evaluate(async (dataUrl) => {
    const img = new Image();
    img.src = dataUrl;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const px = ctx.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4) {
      const key = (px[i] << 16) | (px[i + 1] << 8) | px[i + 2];
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const commonest = Math.max(...counts.values());
    return { width: c.width, height: c.height, colours: counts.size, commonestShare: commonest / (px.length / 4) };
  }, `data:image/png;base64,${png.toString('base64')}`);
}

// Frames the page's main loop runs in `ms`, and the time the game spends in each.
async function frameTimes(page, ms) {
  return page.evaluate(async (duration) => {
    const spent = [];
    let start = 0;
    Module.preMainLoop = () => { start = performance.now(); };
    Module.postMainLoop = () => { spent.push(performance.now() - start); };
    await new Promise((done) => setTimeout(done, duration));
    Module.preMainLoop = Module.postMainLoop = undefined;
    spent.sort((a, b) => a - b);
    const mean = spent.reduce((a, b) => a + b, 0) / Math.max(1, spent.length);
    return { frames: spent.length, meanMs: mean, p95Ms: spent[Math.floor(spent.length * 0.95)] || 0 };
  }, ms);
}

test('the game starts in the browser, reaches the menu and draws it', async (t) => {
  const { page, lines, errors, until, started } = await open('?verbose');
  await until('scene: Startup');
  t.diagnostic(`start-up scene loaded ${Date.now() - started} ms after the page was asked for`);
  await until('scene: Menu');
  t.diagnostic(`menu scene loaded ${Date.now() - started} ms after the page was asked for`);
  const frames = await frameTimes(page, 2000);
  t.diagnostic(`menu: ${frames.frames} frames in 2 s, ${frames.meanMs.toFixed(2)} ms each on average, ` +
               `95th percentile ${frames.p95Ms.toFixed(2)} ms`);
  assert.ok(frames.frames >= 10, `the main loop ran ${frames.frames} frames in 2 s`);

  const png = await page.locator('#canvas').screenshot();
  writeFileSync(join(outDir, 'menu.png'), png);
  const stats = await pictureStats(page, png);
  t.diagnostic(`canvas ${stats.width}x${stats.height}: ${stats.colours} colours, ` +
               `the commonest on ${(stats.commonestShare * 100).toFixed(1)}%`);
  writeFileSync(join(outDir, 'menu-console.txt'), `${lines.join('\n')}\n`);
  assert.ok(stats.colours >= 16, `the canvas shows ${stats.colours} colours only`);
  assert.ok(stats.commonestShare < 0.9, 'one colour covers nearly all of the canvas');
  listGameErrors(t, errors);
  assert.deepEqual(pageFaults(errors), []);
  await page.close();
});

test('a second tab of the game says the game is already running and does not start', async () => {
  const first = await open('?verbose');
  await first.until('scene: Menu');
  const second = await open('?verbose');
  await second.until('curbside: the game is already running with the data directory /curbside', 20_000);
  await second.page.waitForTimeout(1000);
  assert.match(await second.page.locator('#status').textContent(), /already running/);
  assert.ok(!second.lines.some((l) => l.includes('scene: Startup')), 'the second tab started the game');
  await second.page.close();
  assert.deepEqual(pageFaults(first.errors), []);
  await first.page.close();
});

// Reads the store file of the page's file system and asks Debian's sqlite3 for one value.
async function storedValue(page, key) {
  const bytes = await page.evaluate(() => Array.from(FS.readFile('/curbside/progress.db')));
  const file = join(outDir, 'progress.db');
  writeFileSync(file, Buffer.from(bytes));
  return execFileSync('sqlite3', [file, `SELECT value FROM prefs WHERE key = '${key}'`]).toString().trim();
}

// Touches the page at (x, y) as a finger would: down, a few frames, up.
async function tap(page, x, y) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await page.waitForTimeout(100);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Polls the store until `key` holds `value`.
async function untilStored(page, key, value, timeout = 10_000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await storedValue(page, key);
    if (last === value) return;
    await page.waitForTimeout(250);
  }
  assert.fail(`the store holds ${key} = '${last}', not '${value}', after ${timeout} ms`);
}

// Where the menu lays out its buttons on a 1280x720 page.
const kMenuPlay = [640, 590];
const kLevel1 = [210, 400];
const kTutorialOk = [640, 460];
const kVehiclePlay = [640, 630];

test('a finger taps through the menu to level 1, and the next visit finds the progress IndexedDB kept', async (t) => {
  const first = await open('?verbose');
  await first.until('scene: Menu');
  // The menu's page slides in; the first showing of a page also draws its icons, which on a slow
  // machine stalls a frame or two, and a stall counts as a tenth of a second of the slide.
  await first.page.waitForTimeout(3000);
  await tap(first.page, ...kMenuPlay);
  await first.page.waitForTimeout(4000);  // the level page slides in
  await tap(first.page, ...kLevel1);
  await untilStored(first.page, 'Level', '1');
  // The vehicles, with the monster-car hint of a first visit over them.
  await untilStored(first.page, 'IsMonstercartutroialShow', 'true');
  await first.page.waitForTimeout(1000);
  await tap(first.page, ...kTutorialOk);
  await first.page.waitForTimeout(1000);
  await tap(first.page, ...kVehiclePlay);
  await first.until('scene: InGame', 20_000);
  await first.page.waitForTimeout(1000);
  const frames = await frameTimes(first.page, 2000);
  t.diagnostic(`level 1: ${frames.frames} frames in 2 s, ${frames.meanMs.toFixed(2)} ms each on average, ` +
               `95th percentile ${frames.p95Ms.toFixed(2)} ms`);
  assert.equal(await storedValue(first.page, 'CarMode'), '1');
  assert.equal(await storedValue(first.page, 'Vehicle'), '1');
  // Writes reach IndexedDB a frame after they are made.
  await first.page.waitForTimeout(200);
  await first.page.waitForFunction(() => !Module.curbsideStorage.busy);
  assert.deepEqual(pageFaults(first.errors), []);
  await first.page.close();

  const second = await open('?verbose');
  await second.until('scene: Menu');
  assert.equal(await storedValue(second.page, 'Level'), '1');
  assert.equal(await storedValue(second.page, 'IsMonstercartutroialShow'), 'true');
  listGameErrors(t, second.errors);
  assert.deepEqual(pageFaults(second.errors), []);
  await second.page.close();
});

test('the built-in driver completes level 1 in the browser, and the next visit finds the coins and level 2 unlocked', async (t) => {
  // A server of its own: a fresh IndexedDB, as on a first visit.
  const own = await serve(buildDir);
  const origin = `http://127.0.0.1:${own.address().port}`;
  try {
    const first = await open('?autoplay=1&verbose', origin);
    // The driver plays on the game's own clock, a few steps a shown frame: a loaded machine makes
    // it slower, never different, so the waits below are generous.
    await first.until('scene: InGame', kMenuTimeout);
    await first.until('level 1: completed in', 240_000);
    t.diagnostic(`level 1 completed ${((Date.now() - first.started) / 1000).toFixed(1)} s after the page was asked for`);
    const png = await first.page.locator('#canvas').screenshot();
    writeFileSync(join(outDir, 'level-complete.png'), png);
    const stats = await pictureStats(first.page, png);
    assert.ok(stats.colours >= 16 && stats.commonestShare < 0.9, `a blank canvas at the level's end: ${JSON.stringify(stats)}`);
    await first.until('autoplay: done, exit code 0', 120_000);
    t.diagnostic(`the driver was done ${((Date.now() - first.started) / 1000).toFixed(1)} s after the page was asked for`);
    const coins = await storedValue(first.page, 'Coins');
    assert.ok(Number(coins) > 0, `coins after level 1: '${coins}'`);
    assert.equal(await storedValue(first.page, 'IsLevelUnlock2OfMode1'), 'true');
    await first.page.waitForTimeout(200);
    await first.page.waitForFunction(() => !Module.curbsideStorage.busy);
    writeFileSync(join(outDir, 'autoplay-console.txt'), `${first.lines.join('\n')}\n`);
    assert.deepEqual(pageFaults(first.errors), []);
    await first.page.close();

    const second = await open('?verbose', origin);
    await second.until('scene: Menu');
    assert.equal(await storedValue(second.page, 'Coins'), coins);
    assert.equal(await storedValue(second.page, 'IsLevelUnlock2OfMode1'), 'true');
    assert.deepEqual(pageFaults(second.errors), []);
    await second.page.close();
  } finally {
    await stop(own);
  }
});

// One request to `server` as the bare HTTP client it is; resolves to the status, headers and body size.
function get(server, path, headers = {}) {
  return new Promise((done, fail) => {
    const req = request({ host: '127.0.0.1', port: server.address().port, path, headers }, (res) => {
      let size = 0;
      res.on('data', (chunk) => { size += chunk.length; });
      res.on('end', () => done({ status: res.statusCode, headers: res.headers, size }));
    });
    req.on('error', fail);
    req.end();
  });
}

test('the server sends the precompressed copies the browser takes, and caches by version', async () => {
  const page = readFileSync(join(buildDir, 'curbside.html'), 'utf8');
  const wasmVersion = /'curbside\.wasm': '([0-9a-f]+)'/.exec(page)?.[1];
  assert.ok(wasmVersion, 'the page names no version of curbside.wasm');
  const wasm = `/curbside.wasm?v=${wasmVersion}`;
  const plain = readFileSync(join(buildDir, 'curbside.wasm')).length;
  const cases = [
    { accept: 'gzip, deflate, br', encoding: 'br', file: 'curbside.wasm.br' },
    { accept: 'gzip', encoding: 'gzip', file: 'curbside.wasm.gz' },
    { accept: 'br;q=0, gzip', encoding: 'gzip', file: 'curbside.wasm.gz' },
    { accept: '', encoding: undefined, file: 'curbside.wasm' },
  ];
  for (const c of cases) {
    const r = await get(server, wasm, c.accept ? { 'accept-encoding': c.accept } : {});
    assert.equal(r.status, 200, c.accept);
    assert.equal(r.headers['content-encoding'], c.encoding, `Accept-Encoding: '${c.accept}'`);
    assert.equal(r.size, readFileSync(join(buildDir, c.file)).length, c.accept);
    assert.match(r.headers['cache-control'], /max-age=31536000/, 'a versioned game file is kept for good');
    assert.match(r.headers.vary, /Accept-Encoding/);
    const again = await get(server, wasm, { 'accept-encoding': c.accept, 'if-none-match': r.headers.etag });
    assert.equal(again.status, 304, `a second request with its ETag (${c.accept})`);
    assert.equal(again.size, 0);
  }
  assert.ok(readFileSync(join(buildDir, 'curbside.wasm.br')).length < plain / 2, 'brotli halves the wasm at least');
  // The page and the service worker are asked for again at every visit; an old version is not kept long.
  for (const path of ['/curbside.html?verbose', '/curbside-sw.js', '/curbside.webmanifest', '/curbside.wasm?v=0ld']) {
    const r = await get(server, path, { 'accept-encoding': 'br' });
    assert.equal(r.status, 200, path);
    assert.equal(r.headers['cache-control'], 'no-cache', path);
    assert.ok(r.headers.etag, path);
  }
  assert.equal((await get(server, '/../CMakeCache.txt')).status, 404);
});

test('the web app manifest is valid, its icons load, and the page is installable', async (t) => {
  // A server of its own: the game on another origin, whatever tab an earlier test left open.
  const own = await serve(buildDir);
  t.after(() => stop(own));
  const { page, until } = await open('?verbose', `http://127.0.0.1:${own.address().port}`);
  await until('scene: Menu');
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await page.context().newCDPSession(page);
  const { url, errors, data } = await cdp.send('Page.getAppManifest');
  assert.match(url, /curbside\.webmanifest$/);
  assert.deepEqual(errors, [], 'Chromium reads the manifest without an error');
  const manifest = JSON.parse(data);
  assert.equal(manifest.name, 'Curbside');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
  const sizes = manifest.icons.map((i) => i.sizes).sort();
  assert.deepEqual(sizes, ['192x192', '512x512']);
  for (const icon of manifest.icons) {
    const size = await page.evaluate(async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      return `${img.naturalWidth}x${img.naturalHeight}`;
    }, new URL(icon.src, url).href);
    assert.equal(size, icon.sizes, icon.src);
  }
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  t.diagnostic(`installability errors: ${JSON.stringify(installabilityErrors)}`);
  assert.deepEqual(installabilityErrors, []);
  await cdp.detach();
  await page.close();
});

test('after one visit the game starts with the server stopped and the driver completes level 1', async (t) => {
  // A server of its own (an origin with no service worker yet), stopped before the last visit.
  const own = await serve(buildDir);
  const origin = `http://127.0.0.1:${own.address().port}`;
  let stopped = false;
  try {
    const first = await open('?verbose', origin);
    await first.until('scene: Menu');
    await first.page.evaluate(() => navigator.serviceWorker.ready);
    const firstVisit = own.sent;
    // Chromium takes brotli over HTTPS only: on this plain-HTTP server it takes gzip.
    t.diagnostic(`first visit: ${(firstVisit / 1024).toFixed(0)} KB in ${own.requests} requests`);
    assert.ok(firstVisit < 2.5 * 1024 * 1024, `the first visit downloads ${firstVisit} bytes`);
    assert.deepEqual(pageFaults(first.errors), []);
    await first.page.close();

    const before = { sent: own.sent, requests: own.requests };
    const repeat = await open('?verbose', origin);
    await repeat.until('scene: Menu');
    const repeatVisit = own.sent - before.sent;
    t.diagnostic(`repeat visit: ${(repeatVisit / 1024).toFixed(1)} KB in ${own.requests - before.requests} requests`);
    assert.ok(repeatVisit < 100 * 1024, `a repeat visit downloads ${repeatVisit} bytes`);
    await repeat.page.close();

    await stop(own);
    stopped = true;
    const offline = await open('?autoplay=1&verbose', origin);
    await offline.until('scene: Menu');
    t.diagnostic(`offline: the menu ${Date.now() - offline.started} ms after the page was asked for`);
    await offline.until('scene: InGame');
    await offline.until('level 1: completed in', 240_000);
    t.diagnostic(`offline: level 1 completed ${((Date.now() - offline.started) / 1000).toFixed(1)} s after the page was asked for`);
    listGameErrors(t, offline.errors);
    assert.deepEqual(pageFaults(offline.errors), []);
    await offline.page.close();
  } finally {
    if (!stopped) await stop(own);
  }
});

test('a new build served replaces the kept files, and the old cache is removed', async () => {
  // A copy of the build on a server of its own, then the copy's service worker as a new build has it.
  const copy = mkdtempSync(join(tmpdir(), 'curbside-web-update-'));
  cpSync(buildDir, copy, { recursive: true });
  const own = await serve(copy);
  const origin = `http://127.0.0.1:${own.address().port}`;
  try {
    const cacheNames = (page) => page.evaluate(() => caches.keys());
    const first = await open('?verbose', origin);
    await first.until('scene: Menu');
    await first.page.evaluate(() => navigator.serviceWorker.ready);
    const [old] = await cacheNames(first.page);
    assert.match(old, /^curbside-[0-9a-f]{12}$/);
    await first.page.close();

    // The compressed copies of the old worker are older than the new one now: the server leaves them.
    const worker = join(copy, 'curbside-sw.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(old, 'curbside-newbuild0000'));
    const second = await open('?verbose', origin);
    await second.until('scene: Menu');
    await second.page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === 'curbside-newbuild0000';
    }, null, { timeout: 30_000, polling: 250 });
    await second.page.close();
  } finally {
    await stop(own);
    rmSync(copy, { recursive: true, force: true });
  }
});
