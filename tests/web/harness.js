// What the browser tests share: a server for build/web on the loopback address, Debian's chromium
// driven headless, and the page stepped by game frames. Every wait is on a condition in the page
// (a frame count, a screen), with limits generous enough for a slow, loaded machine; nothing
// waits on the wall clock.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { PNG } from 'pngjs';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const webDir = join(root, 'build', 'web');
export const nativeGame = join(root, 'build', 'default', 'src', 'ramparts');
export const shotsDir = join(root, 'build', 'web-test');
mkdirSync(shotsDir, { recursive: true });

// A limit no healthy run comes near, even on two loaded cores: it only stops a run that hangs.
export const LIMIT_MS = 10 * 60 * 1000;

export const PORTRAIT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const LANDSCAPE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const DESIGN = { width: 960, height: 640 };

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
};

// Serves build/web, or another build of the page in `dir` (and files the tests put beside it
// under /extra/) on 127.0.0.1.
export function startServer(extra = {}, dir = webDir) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (extra[path]) {
      response.writeHead(200, { 'Content-Type': 'application/octet-stream' });
      response.end(extra[path]);
      return;
    }
    const file = normalize(join(dir, path === '/' ? 'index.html' : path));
    if (!file.startsWith(dir) || !existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((done) => {
    server.listen(0, '127.0.0.1', () => done({
      url: `http://127.0.0.1:${server.address().port}/`,
      extra,
      close: () => new Promise((closed) => server.close(closed)),
    }));
  });
}

// One server and one browser for a test file: started before its tests, closed after them.
// Read `web.browser` and `web.server` inside the tests, once they are set.
export function useBrowserAndServer() {
  const web = {};
  before(async () => {
    web.server = await startServer();
    web.browser = await launchBrowser();
  });
  after(async () => {
    await web.browser?.close();
    await web.server?.close();
  });
  return web;
}

export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'ramparts-chromium-'));
  const args = [
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', `--user-data-dir=${profile}`,
    // Software WebGL: no machine here has a graphics card.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // A page in a background tab keeps its animation frames (the tests hide it on purpose).
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows', '--autoplay-policy=user-gesture-required',
  ];
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox'); // chromium refuses to run as root with its sandbox
  }
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true, args, protocolTimeout: LIMIT_MS,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Opens the page on a phone-shaped viewport with the game's options (`args`) in its address.
// `framesAllowed` holds the game at that frame from the start; `files` ({path: text}) are put
// into the game's file system before it starts; `beforeLoad(page)` runs before the page loads.
export async function openGame(browser, server, { viewport = PORTRAIT, args = [], framesAllowed, context, files, beforeLoad } = {}) {
  const page = await (context || browser).newPage();
  if (beforeLoad) {
    await beforeLoad(page);
  }
  if (files) {
    await page.evaluateOnNewDocument((given) => {
      window.rampartsPreRun = (FS) => {
        for (const [path, text] of Object.entries(given)) {
          FS.writeFile(path, text);
        }
      };
    }, files);
  }
  page.setDefaultTimeout(LIMIT_MS);
  await page.setViewport(viewport);
  page.log = [];
  page.on('console', (message) => page.log.push(message.text()));
  page.on('pageerror', (error) => page.log.push('page error: ' + error.message));
  const query = new URLSearchParams();
  for (const arg of args) {
    query.append('arg', arg);
  }
  if (framesAllowed !== undefined) {
    query.append('frames-allowed', String(framesAllowed));
  }
  await page.goto(server.url + 'index.html?' + query.toString());
  return page;
}

export function frames(page) {
  return page.evaluate(() => (window.Module && Module.gameFrames) || 0);
}

// Lets the game run until it has stepped `count` frames in all, and holds it there.
export async function stepTo(page, count) {
  await page.evaluate((n) => { Module.framesAllowed = n; }, count);
  await page.waitForFunction((n) => Module.gameFrames >= n || Module.exitStatus !== undefined,
    { timeout: LIMIT_MS, polling: 'raf' }, count);
}

export async function stepBy(page, count) {
  await stepTo(page, (await frames(page)) + count);
}

// The class names of the nodes shown; none before the game has started.
export function stage(page) {
  return page.evaluate(() => (window.Module && Module.calledRun && Module._ramparts_stage_classes
    ? Module.UTF8ToString(Module._ramparts_stage_classes()).split(',') : []));
}

// Steps frames a few at a time until `check(classes)` holds; fails after `most` frames.
export async function stepUntil(page, check, most = 1200, what = 'the screen') {
  for (let stepped = 0; stepped <= most; stepped += 5) {
    if (check(await stage(page))) {
      return;
    }
    await stepBy(page, 5);
  }
  throw new Error(`${what} did not show within ${most} frames; on stage: ${(await stage(page)).join(' ')}`);
}

// Where a point of the design area (960 x 640, y up) is on the page, in CSS pixels: the same
// letterbox as the shell's (the largest 3:2 area that fits, centred).
export function pageXY(viewport, x, y) {
  const scale = Math.min(viewport.width / DESIGN.width, viewport.height / DESIGN.height);
  const left = (viewport.width - DESIGN.width * scale) / 2;
  const top = (viewport.height - DESIGN.height * scale) / 2;
  return { x: left + x * scale, y: top + (DESIGN.height - y) * scale };
}

// A tap of one finger at a design point, then two frames for the game to hear it.
export async function tap(page, viewport, x, y) {
  const at = pageXY(viewport, x, y);
  await page.touchscreen.tap(at.x, at.y);
  await stepBy(page, 2);
}

// Two fingers moving apart (or together) around a design point, a frame per step.
export async function pinch(page, viewport, x, y, fromApart, toApart, steps = 8) {
  const cdp = await page.target().createCDPSession();
  const points = (apart) => {
    const a = pageXY(viewport, x - apart / 2, y);
    const b = pageXY(viewport, x + apart / 2, y);
    return [{ x: a.x, y: a.y, id: 1 }, { x: b.x, y: b.y, id: 2 }];
  };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(fromApart) });
  await stepBy(page, 1);
  for (let i = 1; i <= steps; ++i) {
    const apart = fromApart + ((toApart - fromApart) * i) / steps;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(apart) });
    await stepBy(page, 1);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await stepBy(page, 2);
  await cdp.detach();
}

export async function screenshot(page, name) {
  const path = join(shotsDir, name + '.png');
  await page.screenshot({ path });
  return PNG.sync.read(readFileSync(path));
}

export function readPng(path) {
  return PNG.sync.read(readFileSync(path));
}

// The mean absolute difference per channel (0-255) between two pictures of one size.
export function meanDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  let sum = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    sum += Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) +
           Math.abs(a.data[i + 2] - b.data[i + 2]);
  }
  return sum / ((a.data.length / 4) * 3);
}

// The part of a page screenshot (device pixels) that the design area covers.
export function designArea(png, viewport) {
  const ratio = viewport.deviceScaleFactor;
  const topLeft = pageXY(viewport, 0, DESIGN.height);
  const bottomRight = pageXY(viewport, DESIGN.width, 0);
  const x0 = Math.round(topLeft.x * ratio);
  const y0 = Math.round(topLeft.y * ratio);
  const width = Math.round(bottomRight.x * ratio) - x0;
  const height = Math.round(bottomRight.y * ratio) - y0;
  const out = new PNG({ width, height });
  PNG.bitblt(png, out, x0, y0, width, height, 0, 0);
  return out;
}

export function runNative(args, options = {}) {
  return execFileSync(nativeGame, args, { encoding: 'utf8', maxBuffer: 64 << 20, ...options });
}

// The native game's exit status and what it printed, whatever the status.
export function runNativeStatus(args) {
  try {
    return { status: 0, output: runNative(args, { stdio: ['ignore', 'pipe', 'pipe'] }) };
  } catch (error) {
    if (typeof error.status !== 'number') {
      throw error;
    }
    return { status: error.status, output: String(error.stdout) + String(error.stderr) };
  }
}

export function runNode(args, options = {}) {
  return execFileSync(process.execPath, ['--no-experimental-fetch', join(webDir, 'node', 'ramparts-node.js'), ...args],
    { encoding: 'utf8', maxBuffer: 64 << 20, ...options });
}

// A recording (docs/replay-format.md) as the tests use it: its header, its inputs in order, the
// state's digest after each frame and its end line.
export function readRecording(path) {
  const lines = readFileSync(path, 'utf8').trim().split('\n').map((line) => JSON.parse(line));
  const recording = { header: lines[0], inputs: [], digests: [], end: null };
  for (const line of lines.slice(1)) {
    if (line.kind === 'digests') {
      recording.digests.splice(line.first, line.values.length, ...line.values);
    } else if (line.kind === 'end') {
      recording.end = line;
    } else {
      recording.inputs.push(line);
    }
  }
  return recording;
}

// The battle being recorded, as the game counts it: { frames, digest } (the frames its recorder
// has counted, the digest of its state now), or null outside a battle.
export async function battleState(page) {
  const text = await page.evaluate(() => (window.Module && Module.calledRun && Module._ramparts_battle_state
    ? Module.UTF8ToString(Module._ramparts_battle_state()) : ''));
  if (!text) {
    return null;
  }
  const [frames, digest] = text.split(' ');
  return { frames: Number(frames), digest };
}

// Steps the game until its battle has counted `frame` frames, and holds it there. Every shell
// frame is a battle frame once the battle is recorded, so one step reaches it.
export async function stepBattleTo(page, frame) {
  let state = await battleState(page);
  for (let waited = 0; !state; ++waited) {
    if (waited > 1200) {
      throw new Error(`no battle within 1200 frames; on stage: ${(await stage(page)).join(' ')}`);
    }
    await stepBy(page, 1);
    state = await battleState(page);
  }
  if (state.frames > frame) {
    throw new Error(`the battle is at frame ${state.frames}, past ${frame}`);
  }
  await stepBy(page, frame - state.frames);
  state = await battleState(page);
  if (!state || state.frames !== frame) {
    throw new Error(`the battle should be at frame ${frame}: ${JSON.stringify(state)}`);
  }
  return state;
}

// Delivers a recorded touch as the phone's touch screen would, at its design points (the
// fingers still down are kept in `down`, a Map of id to point).
export async function touch(page, viewport, input, down) {
  for (const [index, id] of input.touches.map((t) => t.id).entries()) {
    const at = pageXY(viewport, input.touches[index].x, input.touches[index].y);
    if (input.phase === 'ended' || input.phase === 'cancelled') {
      down.delete(id);
    } else {
      down.set(id, at);
    }
  }
  const type = { began: 'touchStart', moved: 'touchMove', ended: 'touchEnd', cancelled: 'touchCancel' }[input.phase];
  // One session for the page's fingers: the browser knows which are down per session.
  page.touchSession ||= await page.target().createCDPSession();
  await page.touchSession.send('Input.dispatchTouchEvent', {
    type, touchPoints: [...down].map(([id, at]) => ({ x: at.x, y: at.y, id })),
  });
}

// Makes the page look hidden (or shown again) to its scripts, as a phone's switch to another
// app does.
export async function setHidden(page, hidden) {
  await page.evaluate((isHidden) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (isHidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => isHidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Waits until the page has copied its save folder into the browser's storage more than `after`
// times and has no copy under way or asked for.
export async function storedAfter(page, after) {
  await page.waitForFunction((n) => (Module.savesSynced || 0) > n && !Module.savesSyncing,
    { timeout: LIMIT_MS, polling: 'raf' }, after);
}

export function synced(page) {
  return page.evaluate(() => Module.savesSynced || 0);
}
