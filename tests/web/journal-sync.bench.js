// Not a test (tests/web/run.sh journal-sync.bench.js): what copying a long battle journal into
// the browser's storage costs the page. A journal the size of the level-12 recording's (the
// longest battle, as its journal holds it) is put in the save folder on the title screen, a
// line is added and the folder copied, 40 times over. Prints, as the median (min-max), the time
// the copy holds the page's thread (the work of the storage's callbacks, in which no frame can
// run) and the time until the copy is done (the browser writes in the meantime, frames go on).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { PORTRAIT, launchBrowser, openGame, root, stage, stepBy } from './harness.js';

const journal = readFileSync(join(root, 'tests', 'Classes', 'replay', 'recordings', 'level12.jsonl'), 'utf8');
const server = await (await import('./harness.js')).startServer();
const browser = await launchBrowser();
const page = await openGame(browser, server, { viewport: PORTRAIT, framesAllowed: 0 });
while (!(await stage(page)).includes('MainMenuScene')) {
  await stepBy(page, 5);
}
const rounds = await page.evaluate(async (text) => {
  const IDBFS = Module.IDBFS;
  // The thread's time inside the storage's own steps (they call one another: the outermost counts).
  let depth = 0;
  let held = 0;
  for (const name of ['syncfs', 'getLocalSet', 'getRemoteSet', 'reconcile', 'loadLocalEntry', 'storeRemoteEntry']) {
    const step = IDBFS[name];
    IDBFS[name] = function (...args) {
      const start = depth++ === 0 ? performance.now() : 0;
      try {
        return step.apply(this, args);
      } finally {
        if (--depth === 0) {
          held += performance.now() - start;
        }
      }
    };
  }
  const path = '/saves/battle-journal-bench.jsonl';
  Module.FS.writeFile(path, text);
  const results = [];
  for (let round = 0; round < 40; ++round) {
    const stream = Module.FS.open(path, 'a');
    Module.FS.write(stream, new TextEncoder().encode('{"kind":"digests","first":0,"values":[]}\n'), 0, 41);
    Module.FS.close(stream);
    held = 0;
    const start = performance.now();
    await new Promise((done, failed) => Module.FS.syncfs(false, (error) => (error ? failed(error) : done())));
    results.push({ held, total: performance.now() - start });
  }
  Module.FS.unlink(path);
  return results;
}, journal);
const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
const show = (values) => `${median(values).toFixed(2)} ms (${Math.min(...values).toFixed(2)}-${Math.max(...values).toFixed(2)})`;
console.log(`journal of ${(journal.length / 1024).toFixed(0)} KB copied to storage, 40 rounds`);
console.log(`page thread held per copy: ${show(rounds.map((r) => r.held))}`);
console.log(`copy done after: ${show(rounds.map((r) => r.total))}`);
await browser.close();
await server.close();
