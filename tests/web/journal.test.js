// The battle journal in the page: kept in the browser's storage, so that a phone that drops the
// page (a closed tab, a browser killing a hidden one) is offered the battle again at the next
// load, carried on into the same state.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import {
  LIMIT_MS, PORTRAIT, battleState, openGame, pageXY, readRecording, root, screenshot,
  setHidden, stage, useBrowserAndServer, stepBattleTo, stepBy, stepUntil, storedAfter, synced, tap, touch,
} from './harness.js';

const recordingPath = join(root, 'tests', 'Classes', 'replay', 'recordings', 'level01.jsonl');
const recording = readRecording(recordingPath);
const journalPath = '/saves/battle-journal.jsonl';
// The recording's battle, in the language it was recorded in: a label's width places the
// buttons its touches hit.
const battle = ['--battle', '1:1', '--lang=zh'];
// The uninterrupted battle's state after `frames` frames.
const stateAfter = (frames) => recording.digests[frames - 1];
const web = useBrowserAndServer();

const has = (name) => (classes) => classes.includes(name);
// Design points (960 x 640, y up): the offer's "Continue" on the main menu, and the pause
// popup's "Leave".
const OFFER_CONTINUE = [367, 215];
const PAUSE_LEAVE = [480, 252];

// The page loaded again at its address with no battle named: the title, as a player opens it
// (with the log on the console), in the browser's language.
async function loadAgain(page) {
  await page.goto(web.server.url + 'index.html?frames-allowed=0&arg=--verbose');
  await stepUntil(page, has('MainMenuScene'), 900, 'the title');
  await stepBy(page, 60); // the offer pops in
}

// The offer taken by touch: the battle is played back to where it was cut, behind its pause.
// Answers the battle's state `after` frames past the hand-over.
async function takeOffer(page, after) {
  assert.ok((await stage(page)).includes('KoPopupLayer'), 'the main menu offers the battle');
  await screenshot(page, 'portrait-continue-offer');
  const at = pageXY(PORTRAIT, ...OFFER_CONTINUE);
  await page.touchscreen.tap(at.x, at.y);
  for (let frames = 0; !(await battleState(page)) && frames < 600; ++frames) {
    await stepBy(page, 1);
  }
  await stepBy(page, after - 1);
  const state = await battleState(page);
  try {
    await stepUntil(page, has('PopPauseLayer'), 600, 'the battle carried on, paused');
  } catch (error) {
    throw new Error(error.message + '\n' + page.log.filter((line) => /journal/.test(line)).join('\n'));
  }
  return state;
}

// The frames whose states a journal's text holds.
function framesIn(text) {
  return Math.max(0, ...String(text).trim().split('\n').map((line) => JSON.parse(line))
    .filter((line) => line.kind === 'digests').map((line) => line.first + line.values.length));
}

function journalIn(page, path = journalPath) {
  return page.evaluate((file) => (Module.FS.analyzePath(file).exists
    ? Module.FS.readFile(file, { encoding: 'utf8' }) : null), path);
}

// Puts `text` into the save folder as the battle journal (or the file `path`) and waits until
// storage holds it.
async function storeJournal(page, text, path = journalPath) {
  const before = await synced(page);
  await page.evaluate((file, given) => {
    Module.FS.writeFile(file, given);
    Module.onSaveWritten();
  }, path, text);
  await storedAfter(page, before);
}

// A journal of the recording cut after `frames` frames, written as the game writes one: the
// header, then each second's inputs before its states.
function journalOf(frames) {
  const lines = readFileSync(recordingPath, 'utf8').trim().split('\n');
  const inputs = lines.filter((line) => /"kind":"(touch|key)"/.test(line));
  let text = lines[0] + '\n';
  let next = 0;
  for (let first = 0; first < frames; first += 60) {
    const last = Math.min(frames, first + 60);
    while (next < inputs.length && JSON.parse(inputs[next]).frame < last) {
      text += inputs[next++] + '\n';
    }
    text += JSON.stringify({ kind: 'digests', first, values: recording.digests.slice(first, last) }) + '\n';
  }
  return text;
}

// Plays the recording's touches of battle frames `from` to `until` (not included) on the page,
// and holds it after `until` frames.
async function playRecording(page, until, from = 0) {
  page.fingers ||= new Map();
  for (const input of recording.inputs.filter((i) => i.frame >= from && i.frame < until)) {
    await stepBattleTo(page, input.frame);
    await touch(page, PORTRAIT, input, page.fingers);
  }
  return stepBattleTo(page, until);
}

describe('the battle journal in the page', { timeout: LIMIT_MS }, () => {
  // Where the battle is cut: enemies walk and towers shoot, so each frame has a state of its own.
  const cut = 900;

  test('a battle cut by a hidden page and a reload is offered, carried on into the same state, ' +
       'and once left is not offered again', async () => {
    assert.equal(new Set([cut - 1, cut, cut + 1, cut + 2].map(stateAfter)).size, 4,
      'each frame has a state of its own');

    const context = await web.browser.createBrowserContext();
    const page = await openGame(web.browser, web.server, { framesAllowed: 0, context, args: battle });
    assert.equal((await playRecording(page, cut)).digest, stateAfter(cut), 'the page plays the recorded battle');
    // The phone puts the page away; the browser may drop it without another frame.
    const before = await synced(page);
    await setHidden(page, true);
    await storedAfter(page, before);
    assert.equal(framesIn(await journalIn(page)), cut, 'storage holds every frame played');

    await loadAgain(page);
    // The battle is carried on between two frames, and the frame after it is stepped at once
    // (the battle runs on while the pause popup drops in).
    const resumed = await takeOffer(page, 1);
    assert.deepEqual(resumed, { frames: cut + 1, digest: stateAfter(cut + 1) },
      'carried on from the frame it was cut, in the uninterrupted battle\'s state');
    // The browser speaks English: the battle goes on in its journal's Chinese, which placed the
    // buttons its touches hit, and the screens after it are in English again.
    assert.match(page.log.join('\n'), /the battle journal's battle goes on in zh, the language it was played in; the game speaks en again from the next screen/);

    // Left from its pause popup, the battle is over: storage forgets it too.
    await stepBy(page, 30); // the popup has dropped in
    const beforeLeaving = await synced(page);
    await tap(page, PORTRAIT, ...PAUSE_LEAVE);
    await stepUntil(page, has('MainMapScene'), 600, 'the world map');
    await storedAfter(page, beforeLeaving);
    await loadAgain(page);
    assert.ok(!(await stage(page)).includes('KoPopupLayer'), 'no battle is offered');
    assert.equal(await journalIn(page), null);
    assert.doesNotMatch(page.log.join('\n'), /page error|Aborted|stopped on a fault/);
    await context.close();
  });

  test('a page dropped without a word keeps the battle as last stored, at most 6 seconds back', async () => {
    const context = await web.browser.createBrowserContext();
    const page = await openGame(web.browser, web.server, { framesAllowed: 0, context, args: battle });
    await playRecording(page, cut);
    await page.waitForFunction(() => !Module.savesSyncing, { timeout: LIMIT_MS, polling: 'raf' });
    // The tab's process dies: no hidden page, no pagehide; nothing more runs in it.
    const cdp = await page.target().createCDPSession();
    await new Promise((crashed) => {
      page.once('error', crashed); // puppeteer's word that the page crashed
      cdp.send('Page.crash').catch(() => {}); // its answer never comes: the target is gone
    });
    const again = await context.newPage();
    again.setDefaultTimeout(LIMIT_MS);
    await again.setViewport(PORTRAIT);
    again.log = [];
    again.on('console', (message) => again.log.push(message.text()));
    await loadAgain(again);
    const resumed = await takeOffer(again, 1);
    const stored = resumed.frames - 1;
    assert.ok(stored <= cut && stored >= cut - 6 * 60, `stored ${stored} of ${cut} frames`);
    assert.equal(resumed.digest, stateAfter(stored + 1), 'in the uninterrupted state');
    await context.close();
  });

  for (const [name, damage, offered] of [
    ['a damaged journal', (text) => text.slice(0, 40) + '\u0000garbage\n' + text.slice(40), false],
    ['another content pack\'s journal', (text) => text.replace(/"content":"[0-9a-f]+"/, '"content":"00000000"'), true],
  ]) {
    test(`${name} in storage is moved aside at the next load${offered ? ', and the menu says why' : ''}`, async () => {
      const context = await web.browser.createBrowserContext();
      const page = await openGame(web.browser, web.server, { framesAllowed: 0, context });
      await stepUntil(page, has('MainMenuScene'), 900, 'the title');
      await storeJournal(page, damage(journalOf(300)));
      await page.goto(web.server.url + 'index.html?frames-allowed=0&arg=--verbose');
      await stepUntil(page, has('MainMenuScene'), 900, 'the title');
      await stepBy(page, 60);
      assert.match(page.log.join('\n'), /the battle journal \/saves\/battle-journal\.jsonl cannot be carried on .*moved aside as \/saves\/battle-journal\.jsonl\.corrupt/);
      assert.equal((await stage(page)).includes('KoPopupLayer'), offered, 'the menu says why only for another pack');
      // The move reached storage: the next load finds it aside, and nothing to offer.
      await storedAfter(page, 0);
      await loadAgain(page);
      const files = await page.evaluate(() => Module.FS.readdir('/saves'));
      assert.ok(files.includes('battle-journal.jsonl.corrupt'), `saves: ${files}`);
      assert.ok(!files.includes('battle-journal.jsonl'), `saves: ${files}`);
      assert.ok(!(await stage(page)).includes('KoPopupLayer'));
      await context.close();
    });
  }

  test('a line written in the millisecond its file was copied is copied by the next copy', async () => {
    const context = await web.browser.createBrowserContext();
    // Every change and every copy in one millisecond, as a fast phone may do them.
    const oneMillisecond = (page) => page.evaluateOnNewDocument(() => {
      const now = Date.now();
      Date.now = () => now;
    });
    const page = await openGame(web.browser, web.server, { framesAllowed: 0, context, beforeLoad: oneMillisecond });
    await stepUntil(page, has('MainMenuScene'), 900, 'the title');
    const path = '/saves/lines.txt'; // not a journal, which the next start would refuse
    await storeJournal(page, 'the first line\n', path);
    await storeJournal(page, 'the first line\nthe second line\n', path);
    await loadAgain(page);
    assert.equal(await journalIn(page, path), 'the first line\nthe second line\n');
    await context.close();
  });

  test('without storage the journal is kept in memory and the battle plays on', async () => {
    const context = await web.browser.createBrowserContext();
    const noStorage = (page) => page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { get: () => undefined });
    });
    const page = await openGame(web.browser, web.server, { framesAllowed: 0, context, beforeLoad: noStorage, args: battle });
    await playRecording(page, cut); // past the guided tour, which keeps the keys to itself
    await setHidden(page, true);
    await setHidden(page, false);
    await stepUntil(page, has('PopPauseLayer'), 120, 'the pause popup');
    assert.match(String(await journalIn(page)), new RegExp(`"kind":"key","frame":${cut},"key":"menu"`));
    assert.equal(await synced(page), 0, 'nothing was stored');
    const said = await page.evaluate(() => document.getElementById('message').textContent);
    assert.match(said, /progress will not be kept/);
    assert.doesNotMatch(page.log.join('\n'), /page error|Aborted|stopped on a fault/);
    await context.close();
  });
});
