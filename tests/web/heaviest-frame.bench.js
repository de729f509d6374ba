// The heaviest frames of a recorded battle drawn in the page and natively, side by side
// (make web-bench): the level-12 recording's busiest stretch (from frame 17160; found by timing
// every frame of its native replay) at 1170 x 780 pixels. In each round the page steps 60
// frames, each waiting for its drawing to be done (Module.finishFrames), and then the native
// game replays to the end of the same 60 frames headless, drawing those into its offscreen
// picture (RAMPARTS_TIMED_FRAMES). A round's ratio is the page's median frame over the native
// one's; the closing line is the median and spread of the rounds.
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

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

const server = await startServer();
const browser = await launchBrowser();
try {
  const files = { '/level12.rec': readFileSync(RECORDING, 'utf8') };
  const page = await openGame(browser, server,
    { viewport: VIEWPORT, framesAllowed: 0, files, args: ['--replay', '/level12.rec'] });
  await page.evaluate(() => { Module.framesPerTick = 30; });
  await stepTo(page, FIRST);
  await page.evaluate(() => { Module.framesPerTick = 1; Module.finishFrames = true; });

  const ratios = [];
  console.log('round  page ms  native ms  ratio   (medians of 60 frames from frame N)');
  for (let round = 0; round < ROUNDS; ++round) {
    const from = FIRST + round * FRAMES;
    const pageMs = [];
    for (let i = 0; i < FRAMES; ++i) {
      await stepBy(page, 1);
      pageMs.push(await page.evaluate(() => Module.lastFrameMs));
    }
    const nativeMs = nativeFrames(from + FRAMES);
    const ratio = median(pageMs) / median(nativeMs);
    ratios.push(ratio);
    console.log(`${String(round + 1).padStart(5)} ${median(pageMs).toFixed(2).padStart(8)} ` +
      `${median(nativeMs).toFixed(2).padStart(10)} ${ratio.toFixed(2).padStart(6)}   from frame ${from}`);
  }
  console.log(`heaviest frame in the page / native offscreen: ${median(ratios).toFixed(2)} ` +
    `(${Math.min(...ratios).toFixed(2)}-${Math.max(...ratios).toFixed(2)} over ${ROUNDS} rounds)`);
} finally {
  await browser.close();
  await server.close();
}
