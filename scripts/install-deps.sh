#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need; with --content, also
# the tools that regenerate the content pack, with --fuzz, clang and libFuzzer for the fuzz
# targets, with --lint, clang-format and clang-tidy for `make lint`, and with --web, the
# WebAssembly toolchain, the browser the page tests drive and the source packages' tools
# (scripts/web-deps.sh enables the source lists it needs). Skips what is present; updates the package
# lists once, only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpugixml-dev nlohmann-json3-dev zlib1g-dev libicu-dev libzstd-dev libdeflate-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-droid-fallback
  desktop-file-utils appstream dpkg-dev file groff-base xvfb xauth x11-utils xdotool
)
fuzz_packages=(clang clang-14 libfuzzer-14-dev libclang-rt-14-dev)
lint_packages=(clang-format clang-tidy git python3)
content_packages=(python3 python3-pil librsvg2-bin sox libsox-fmt-mp3 lame xvfb xauth fonts-wqy-microhei gettext
  python3-fonttools zopfli)
web_packages=(emscripten binaryen chromium nodejs node-acorn dpkg-dev python3 python3-fonttools
  pngquant)
# A node that bundles its own npm conflicts with Debian's npm package: ask for it only when absent.
command -v npm >/dev/null || web_packages+=(npm)

for arg in "$@"; do
  case "$arg" in
    --content) packages+=("${content_packages[@]}") ;;
    --fuzz) packages+=("${fuzz_packages[@]}") ;;
    --lint) packages+=("${lint_packages[@]}") ;;
    --web) packages+=("${web_packages[@]}") ;;
    -h|--help) echo "usage: $0 [--content] [--fuzz] [--lint] [--web]"; exit 0 ;;
    *) echo "install-deps.sh: unknown option '$arg' (try --help)" >&2; exit 2 ;;
  esac
done

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
