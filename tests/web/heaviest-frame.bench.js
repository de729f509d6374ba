// The heaviest frames of a recorded battle drawn in the page and natively, side by side
// (make web-bench): the level-12 recording's busiest stretch (from frame 17160; found by timing
// every frame of its native replay) at 1170 x 780 pixels. In each round the page steps 60
// frames, each waiting for its drawing to be done (Module.finishFrames), and then the native
// game replays to the end of the same 60 frames headless, drawing those into its offscreen
// picture (RAMPARTS_TIMED_FRAMES). A round's ratio is the page's median frame over the native
// one's; the closing line is the median and spread of the rounds.
//
// RAMPARTS_WEB_BASELINE=DIR (a copy of build/web from before a change) adds that page to every
// round, stepped over the same frames right after this one, so that the two are measured side
// by side on the same load; its closing line follows. The draw calls of the page's frames
// (counted on its WebGL context) are printed too: with software WebGL each draw costs, and so
// does every pixel drawn.
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { launchBrowser, openGame, root, runNative, startServer, stepBy, stepTo } from './harness.js';

const RECORDING = join(root, 'tests', 'Classes', 'replay', 'recordings', 'level12.jsonl');
const FIRST = 17160;
const FRAMES = 60;
const ROUNDS = 5;
const VIEWPORT = { width: 1170, height: 780, deviceScaleFactor: 1 };

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const spread = (ratios) =>
  `${median(ratios).toFixed(2)} (${Math.min(...ratios).toFixed(2)}-${Math.max(...ratios).toFixed(2)} ` +
  `over ${ratios.length} rounds)`;

function nativeFrames(last) {
  const scratch = mkdtempSync(join(tmpdir(), 'ramparts-frame-bench-'));
  const said = runNative(['--replay', RECORDING, '--headless', '--window', `${VIEWPORT.width}x${VIEWPORT.height}`,
    '--frames', String(last), '--screenshot', join(scratch, 'last.png'), '--save-dir', scratch],
  { env: { ...process.env, RAMPARTS_TIMED_FRAMES: String(FRAMES) } });
  const line = said.split('\n').find((text) => text.startsWith('frame ms:'));
  if (!line) {
    throw new Error('the native game printed no frame times');
  }
  return line.slice('frame ms:'.length).trim().split(/\s+/).map(Number);
}

// Counts the draw calls made on the page's WebGL contexts (reset before each frame).
function countDraws() {
  window.benchDraws = 0;
  const proto = WebGLRenderingContext.prototype;
  for (const name of ['drawArrays', 'drawElements']) {
    const original = proto[name];
    proto[name] = function (...args) {
      window.benchDraws += 1;
      return original.apply(this, args);
    };
  }
}

// A page held at the stretch's first frame, each frame from there waiting for its drawing.
async function pageAtFirstFrame(browser, server) {
  const files = { '/level12.rec': readFileSync(RECORDING, 'utf8') };
  const page = await openGame(browser, server, {
    viewport: VIEWPORT, framesAllowed: 0, files, args: ['--replay', '/level12.rec'],
    beforeLoad: (p) => p.evaluateOnNewDocument(countDraws),
  });
  await page.evaluate(() => { Module.framesPerTick = 30; });
  await stepTo(page, FIRST);
  await page.evaluate(() => { Module.framesPerTick = 1; Module.finishFrames = true; });
  return page;
}

// The median milliseconds and draw calls of the page's next 60 frames.
async function pageFrames(page) {
  const ms = [];
  const draws = [];
  for (let i = 0; i < FRAMES; ++i) {
    await page.evaluate(() => { window.benchDraws = 0; });
    await stepBy(page, 1);
    const frame = await page.evaluate(() => ({ ms: Module.lastFrameMs, draws: window.benchDraws }));
    ms.push(frame.ms);
    draws.push(frame.draws);
  }
  return { ms: median(ms), draws: median(draws) };
}

const baselineDir = process.env.RAMPARTS_WEB_BASELINE && resolve(process.env.RAMPARTS_WEB_BASELINE);
const servers = [await startServer()];
if (baselineDir) {
  servers.push(await startServer({}, baselineDir));
}
const browser = await launchBrowser();
try {
  const pages = [];
  for (const server of servers) {
    pages.push(await pageAtFirstFrame(browser, server));
  }
  const names = ['page', 'baseline'];
  const ratios = pages.map(() => []);
  console.log('round' + pages.map((_, i) => `  ${names[i]} ms  draws  ratio`).join('') +
    '  native ms   (medians of 60 frames from frame N)');
  for (let round = 0; round < ROUNDS; ++round) {
    const from = FIRST + round * FRAMES;
    const measured = [];
    for (const page of pages) {
      await page.bringToFront();
      measured.push(await pageFrames(page));
    }
    const nativeMs = median(nativeFrames(from + FRAMES));
    const columns = measured.map((m, i) => {
      ratios[i].push(m.ms / nativeMs);
      return `${m.ms.toFixed(2).padStart(names[i].length + 5)} ${String(m.draws).padStart(6)} ` +
        `${(m.ms / nativeMs).toFixed(2).padStart(6)}`;
    });
    console.log(`${String(round + 1).padStart(5)}${columns.join('')} ${nativeMs.toFixed(2).padStart(10)}` +
      `   from frame ${from}`);
  }
  console.log(`heaviest frame in the page / native offscreen: ${spread(ratios[0])}`);
  if (baselineDir) {
    console.log(`heaviest frame in the baseline page (${baselineDir}) / native offscreen: ${spread(ratios[1])}`);
  }
} finally {
  await browser.close();
  for (const server of servers) {
    await server.close();
  }
}
