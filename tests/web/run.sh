#!/usr/bin/env bash
# The browser build's tests (make web-test): installs the pinned test drivers from the lockfile
# when they are missing or stale, then runs every *.test.js here with node's test runner, one
# file at a time. Pictures of the pages go to build/web-test/. Given files (make web-bench),
# runs those with node instead.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
# puppeteer-core drives Debian's chromium: it downloads no browser.
if ! cmp -s package-lock.json node_modules/.installed-lock.json; then
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.installed-lock.json
fi
[ -x /usr/bin/chromium ] || { echo "web-test: chromium is missing (scripts/install-deps.sh --web)" >&2; exit 1; }
if [ $# -gt 0 ]; then
  for file in "$@"; do node --no-experimental-fetch "$file"; done
  exit 0
fi
exec node --no-experimental-fetch --test --test-concurrency=1 "$here"/*.test.js
