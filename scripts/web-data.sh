#!/usr/bin/env bash
# The content pack as the browser build ships it: data/ without the sharp picture set (a page
# draws the standard one), its pictures turned into palette pictures by pngquant where that is
# smaller and keeps the picture close to the original (quality 85 or better), everything else
# copied as it is. A picture's size stays, so the pack's digest and every layout are the
# desktop's; the page's frames match the desktop's within the page tests' tolerance.
# Usage: web-data.sh DATA OUT [JOBS] (OUT/data is written; only what changed is made again).
set -euo pipefail
source_dir=$(cd "$1" && pwd)
out=$2/data
jobs=${3:-${JOBS:-$(nproc 2>/dev/null || echo 2)}}
command -v pngquant >/dev/null || {
  echo "web-data: pngquant is missing (scripts/install-deps.sh --web)" >&2
  exit 1
}
mkdir -p "$out"

# Whatever has no source any more goes.
(cd "$out" && find . -type f -print0) | while IFS= read -r -d '' rel; do
  [ -f "$source_dir/$rel" ] || rm -f "$out/$rel"
done

# One file: made again only when its source is newer than what was made from it.
make_one() {
  local rel=$1 src="$source_dir/$1" dst="$out/$1"
  [ "$dst" -nt "$src" ] && return 0
  mkdir -p "$(dirname "$dst")"
  rm -f "$dst"
  if [[ "$rel" == *.png ]]; then
    # Status 98 or 99: the palette picture would be larger, or too far from the original.
    local status=0
    pngquant --quality=85-100 --speed 1 --strip --skip-if-larger --output "$dst" -- "$src" ||
      status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 98 ] || [ "$status" -eq 99 ] || return 1
  fi
  [ -f "$dst" ] || cp "$src" "$dst"
  touch "$dst" # newer than its source from now on
}
export -f make_one
export source_dir out
(cd "$source_dir" && find . -path ./hd -prune -o -type f -print0) |
  xargs -0 -r -P "$jobs" -n 16 bash -c 'for rel; do make_one "${rel#./}" || exit 255; done' _
