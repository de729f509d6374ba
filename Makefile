# The two set-up commands: `make play` and `make test`. Everything else is for maintainers.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: play test deps configure build build-asan bench balance content fuzz lint clean install \
	package web web-serve web-test web-bench
SECONDS ?= 60
PREFIX ?= /usr/local
DESTDIR ?=

deps:
	@scripts/install-deps.sh

build/default/CMakeCache.txt: | deps
	cmake --preset default

build/asan/CMakeCache.txt: | deps
	cmake --preset asan

build: deps build/default/CMakeCache.txt
	cmake --build --preset default -j $(JOBS)

build-asan: deps build/asan/CMakeCache.txt
	cmake --build --preset asan -j $(JOBS)

# Only the game and what it links: a first start compiles no test or benchmark.
play: deps build/default/CMakeCache.txt
	cmake --build --preset default --target ramparts -j $(JOBS)
	build/default/src/ramparts $(ARGS)

# The game with its content, desktop entry, icons, metainfo and manual page, under PREFIX (and
# DESTDIR, for staging); the installed game finds its content relative to its own prefix.
install: deps build/default/CMakeCache.txt
	cmake --build --preset default --target ramparts desktop-files -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install build/default --prefix "$(PREFIX)"

# A Debian package of that install, written into build/default/.
package: deps build/default/CMakeCache.txt
	cmake --build --preset default --target ramparts desktop-files -j $(JOBS)
	cd build/default && cpack -G DEB

test: build build-asan
	ctest --preset default -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Each benchmark prints its figures; the closing lines (each the median of interleaved rounds,
# with the spread of rounds) are gathered and printed last.
BENCH_RATIOS = build/default/bench/ratios.txt
bench: build
	@rm -f $(BENCH_RATIOS)
	@for b in build/default/bench/bench_*; do \
	  [ -x "$$b" ] && RAMPARTS_BENCH_RATIOS=$(CURDIR)/$(BENCH_RATIOS) "$$b" || exit 1; done
	@echo
	@for name in "heaviest frame / plain floor" "heaviest frame / careful floor" \
	  "1080p frame / 640p frame" "mirrored sprite / bare SDL flip" \
	  "cost per enemy 800 / 50" "cost per enemy 3200 / 50" \
	  "peak memory of the heaviest battle at 1620x1080, MB" "cold start / bare SDL window" \
	  "journal / heaviest frame, %" "carrying on a 15-minute battle, s"; do \
	  grep -F "$$name: " $(BENCH_RATIOS) || { echo "$$name: not measured"; exit 1; }; done

# The balance tables in docs/content.md, played by the game itself with each automatic player.
balance: build
	scripts/balance-table.sh

# Runs every fuzz target for SECONDS seconds, all at once (at most JOBS of them, 6 by default);
# new crashes are kept under fuzz/crashes/<target>/.
fuzz:
	@scripts/install-deps.sh --fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	fuzz/run.sh $(SECONDS) $(if $(filter command line,$(origin JOBS)),$(JOBS),6)

# clang-format and clang-tidy over the whole tree, on JOBS cores; only what changed since it
# last passed is checked again (CONTRIBUTING.md).
lint: deps
	@scripts/install-deps.sh --lint
	@cmake --preset default > /dev/null
	scripts/lint.py -j $(JOBS)

# The browser build: build/web/ holds the page, its module and data (web/README.md).
WEB_PORT ?= 8027
web:
	@scripts/install-deps.sh --web
	scripts/web-build.sh $(JOBS)

web-serve: web
	@echo "Serving build/web at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build/web

web-test: web build
	tests/web/run.sh

# The heaviest frames of a recorded battle in the page against the native offscreen frames.
web-bench: web build
	tests/web/run.sh heaviest-frame.bench.js

content:
	@scripts/install-deps.sh --content
	python3 tools/content/generate.py

clean:
	rm -rf build
