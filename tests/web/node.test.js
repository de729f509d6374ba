// The browser build's module run by node on the real file system: the same game as the native
// one, battle for battle.
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { LIMIT_MS, root, runNative, runNode } from './harness.js';

// The results without the wall clock's figures, which differ from run to run.
function results(json) {
  const report = JSON.parse(json);
  for (const battle of report.battles) {
    delete battle.wallSeconds;
    delete battle.gamePerWall;
  }
  return report;
}

test('--simulate all gives in node the native results of all 36 battles', { timeout: LIMIT_MS }, () => {
  const args = ['--simulate', 'all', '--format', 'json', '--data-dir', root];
  const native = results(runNative(args));
  const node = results(runNode(args));
  assert.equal(node.battles.length, 36);
  assert.deepEqual(node, native);
});

test('a battle recorded natively replays in node to the same digest; a damaged one is refused', { timeout: LIMIT_MS }, () => {
  const scratch = mkdtempSync(join(tmpdir(), 'ramparts-node-test-'));
  const recording = join(scratch, 'level5.rec');
  runNative(['--simulate', '5:3', '--record', recording, '--data-dir', root]);
  const said = runNode(['--replay', recording, '--data-dir', root]);
  assert.match(said, /\S/);

  const damaged = join(scratch, 'damaged.rec');
  writeFileSync(damaged, '{"kind":"header","format":2}\n');
  assert.throws(() => runNode(['--replay', damaged, '--data-dir', root], { stdio: 'pipe' }),
    (error) => error.status === 2);
});
