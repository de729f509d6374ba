// The game in Debian's chromium, on phone-shaped viewports, driven by touch and by game frames.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { before, describe, test } from 'node:test';

import {
  LANDSCAPE, LIMIT_MS, PORTRAIT, designArea, meanDifference, openGame,
  pinch, readPng, runNative, runNativeStatus, screenshot, shotsDir, stage, useBrowserAndServer, stepBy, stepTo,
  stepUntil, tap, webDir,
} from './harness.js';

const scratch = mkdtempSync(join(tmpdir(), 'ramparts-web-test-'));
const web = useBrowserAndServer();

const has = (name) => (classes) => classes.includes(name);
const scaleOf = (classes, name) => {
  const entry = classes.find((c) => c.startsWith(name + '@'));
  return entry ? Number(entry.slice(name.length + 1)) : 1;
};

// Design points of the screens' buttons (960 x 640, y up), as the screens lay them out.
const TITLE_START = [288, 83];
const MAP_LEVEL_1 = [260, 252];
const POPUP_START = [623, 167];
const BATTLE_TILE = [704, 448]; // a building plate of level 1
const RING_TOWER = [862, 435]; // the right-hand build button of the ring it opens

// Level 1 on normal in a fresh page, with the build ring open on a plate.
async function battleWithRingOpen(viewport, shotName) {
  const page = await openGame(web.browser, web.server, { viewport, framesAllowed: 0, args: ['--battle', '1:2'] });
  await stepUntil(page, has('GameUILayer'), 900, 'the battle');
  await stepBy(page, 30);
  await tap(page, viewport, ...BATTLE_TILE);
  await stepUntil(page, has('PopBuilderLayer'), 120, 'the build ring');
  await stepBy(page, 20);
  await screenshot(page, shotName);
  return page;
}

describe('the page on a phone', { timeout: LIMIT_MS }, () => {
  for (const [name, viewport] of [['portrait', PORTRAIT], ['landscape', LANDSCAPE]]) {
    test(`${name}: title, world map, level 1 and its tutorial by touch; a reload keeps progress`, async () => {
      const context = await web.browser.createBrowserContext(); // storage of its own
      const page = await openGame(web.browser, web.server, { viewport, framesAllowed: 0, context });
      await stepUntil(page, has('MainMenuScene'), 600, 'the title');
      await stepBy(page, 60);
      await screenshot(page, `${name}-title`);

      await tap(page, viewport, ...TITLE_START);
      await stepUntil(page, has('MainMapScene'), 600, 'the world map');
      await stepBy(page, 60);
      await screenshot(page, `${name}-map`);

      await tap(page, viewport, ...MAP_LEVEL_1);
      await stepUntil(page, has('LevelInfoLayer'), 300, 'the level popup');
      await stepBy(page, 30);
      await tap(page, viewport, ...POPUP_START);
      await stepUntil(page, has('PopGuideLayer'), 900, 'the tutorial');
      await stepBy(page, 30);
      await screenshot(page, `${name}-tutorial`);
      assert.ok((await stage(page)).includes('GameUILayer'), 'the battle is on');

      // The language choice is saved the moment it is made; a reload must find it.
      const synced = await page.evaluate(() => Module.savesSynced || 0);
      assert.ok(synced > 0, 'a save reached the browser storage');
      await page.reload();
      await page.evaluate(() => { Module.framesAllowed = 0; });
      await stepUntil(page, has('MainMenuScene'), 600, 'the title after the reload');
      const files = await page.evaluate(() => Module.FS.readdir('/saves'));
      assert.ok(files.some((f) => f.endsWith('.plist')), `saves after the reload: ${files}`);
      await page.close();
      await context.close();
    });
  }

  test('landscape battle: a tower built by touch, a ring open, a pinch zooms, a hidden page pauses', async () => {
    const viewport = LANDSCAPE;
    const page = await battleWithRingOpen(viewport, 'landscape-battle-ring');
    await tap(page, viewport, ...RING_TOWER);
    await stepUntil(page, (c) => !c.includes('PopBuilderLayer'), 120, 'the ring closing');
    await stepBy(page, 120);
    await screenshot(page, 'landscape-battle-tower');

    assert.ok((await stage(page)).some((name) => /^T[a-d]Object$/.test(name)), 'a tower stands');
    const before = scaleOf(await stage(page), 'platform::TMXTiledMap');
    await pinch(page, viewport, 480, 320, 150, 400); // fingers apart: the map grows
    const zoomed = scaleOf(await stage(page), 'platform::TMXTiledMap');
    assert.ok(zoomed > before * 1.02, `the map zoomed in: scale ${before} -> ${zoomed}`);

    assert.ok(!(await stage(page)).includes('PopPauseLayer'));
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await stepBy(page, 2);
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await stepUntil(page, has('PopPauseLayer'), 120, 'the pause popup');
    await page.close();
  });

  test('without storage the game still plays and the page says progress will not be kept', async () => {
    const context = await web.browser.createBrowserContext();
    const noStorage = (page) => page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { get: () => undefined });
    });
    const opened = await openGame(web.browser, web.server, { viewport: PORTRAIT, framesAllowed: 0, context, beforeLoad: noStorage });
    await stepUntil(opened, has('MainMenuScene'), 600, 'the title without storage');
    const notice = await opened.evaluate(() => !document.getElementById('message').hidden &&
      document.getElementById('message').textContent);
    assert.match(String(notice), /progress will not be kept/);
    await context.close();
  });

  test('a canvas 0 wide and 20000 tall, and back: the battle lays out and plays on', async () => {
    const viewport = PORTRAIT;
    const page = await openGame(web.browser, web.server, { viewport, framesAllowed: 0, args: ['--battle', '1:2'] });
    await stepUntil(page, has('GameUILayer'), 900, 'the battle');
    const sizeCanvas = async (rule) => {
      await page.evaluate((text) => {
        let style = document.getElementById('absurd-size');
        if (!style) {
          style = document.head.appendChild(document.createElement('style'));
          style.id = 'absurd-size';
        }
        style.textContent = text;
        window.dispatchEvent(new Event('resize'));
      }, rule);
      await stepBy(page, 20);
      return page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    };
    assert.deepEqual(await sizeCanvas('#canvas { width: 0 !important; height: 20000px !important; }'),
      [0, 60000], 'the game followed the canvas');
    assert.deepEqual(await sizeCanvas(''), [1170, 2532], 'and the phone again');
    // Laid out for the phone again: a tap on a building plate opens its ring.
    await tap(page, viewport, ...BATTLE_TILE);
    await stepUntil(page, has('PopBuilderLayer'), 120, 'the build ring');
    assert.equal(await page.evaluate(() => Module.exitStatus), undefined);
    assert.doesNotMatch(page.log.join('\n'), /page error|Aborted|stopped on a fault/);
    await page.close();
  });

  test('opened from a file, the page says why it cannot play', async () => {
    const page = await web.browser.newPage();
    page.setDefaultTimeout(LIMIT_MS);
    await page.goto(pathToFileURL(join(webDir, 'index.html')).href);
    await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: LIMIT_MS });
    const said = await page.evaluate(() => document.getElementById('message').textContent);
    assert.match(said, /cannot play from a file opened in the browser.*make web-serve/);
    await page.close();
  });

  test('portrait battle with a ring open', async () => {
    const page = await battleWithRingOpen(PORTRAIT, 'portrait-battle-ring');
    await page.close();
  });
});

describe('recordings between the page and the native game', { timeout: LIMIT_MS }, () => {
  const recording = join(scratch, 'level1.rec');
  before(() => {
    // The automatic player wins level 1 by touches; the recording holds them with the digests.
    runNative(['--simulate', '1:2', '--record', recording]);
  });

  function replayInPage(viewport, extra, framesAllowed) {
    const files = { '/level1.rec': readFileSync(recording, 'utf8') };
    return openGame(web.browser, web.server, { viewport, framesAllowed, files, args: ['--replay', '/level1.rec', ...extra] });
  }

  test('level 1 won from the native recording of touches: the page ends on the same digest', async () => {
    const page = await replayInPage(PORTRAIT, ['--headless']);
    await page.waitForFunction(() => Module.exitStatus !== undefined, { timeout: LIMIT_MS });
    const status = await page.evaluate(() => Module.exitStatus);
    const said = page.log.join('\n');
    assert.equal(status, 0, said);
    assert.match(said, /replay matches the recording/);
    const end = JSON.parse(readFileSync(recording, 'utf8').trim().split('\n').pop());
    assert.equal(end.result, 'won', 'the recording is of a won level 1');
    await page.close();
  });

  test('the page draws the frames the native game draws for the same recording', async () => {
    const frame = 900;
    for (const [name, viewport] of [['portrait', PORTRAIT], ['landscape', LANDSCAPE]]) {
      const page = await replayInPage(viewport, [], frame);
      await stepTo(page, frame);
      const shot = designArea(await screenshot(page, `${name}-replay-frame`), viewport);
      const pixels = `${viewport.width * viewport.deviceScaleFactor}x${viewport.height * viewport.deviceScaleFactor}`;
      const nativePath = join(shotsDir, `${name}-replay-frame-native.png`);
      runNativeStatus(['--replay', recording, '--headless', '--window', pixels, '--frames', String(frame),
        '--screenshot', nativePath]);
      const native = readPng(nativePath);
      const difference = meanDifference(shot, native);
      assert.ok(difference < 4, `${name}: mean difference ${difference.toFixed(2)} per channel`);
      await page.close();
    }
  });
});
