#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for the given seconds (default 60), several at once
# (default 6), each on its corpus (kept in build/fuzz/corpus/), the content pack's files and the
# saved regressions. New crashes land in fuzz/crashes/<target>/; each target's last lines say
# how many inputs it ran and the coverage reached. Exits 1 when any target found something.
set -uo pipefail

duration="${1:-60}"
parallel="${2:-6}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
targets=(property_list tmx armature particle bitmap_font saves message_catalog replay journal)

# Copies the target's seeds from the content pack (or fuzz/seeds/) into the folder.
copy_seeds() {
  local target="$1" folder="$2"
  local files=()
  case "$target" in
    property_list) files=("$root"/data/modelData/*.plist) ;;
    tmx) files=("$root"/data/maps/*.tmx) ;;
    armature) files=("$root"/data/imgs/*.ExportJson) ;;
    particle) files=("$root"/data/particle/*.plist) ;;
    bitmap_font) files=("$root"/data/font/*.fnt) ;;
    saves) files=("$root"/fuzz/seeds/saves/*) ;;
    message_catalog) files=("$root"/data/locale/*/LC_MESSAGES/*.mo) ;;
    replay) files=("$root"/fuzz/seeds/replay/*) ;;
    journal) files=("$root"/fuzz/seeds/journal/*) ;;
  esac
  cp -f "${files[@]}" "$folder/"
}

mkdir -p "$build/logs"
stamp="$build/logs/.started"
touch "$stamp"
run_one() {
  local target="$1"
  local binary="$build/fuzz/fuzz_$target"
  local corpus="$build/corpus/$target"
  local seeds="$build/seeds/$target"
  local crashes="$root/fuzz/crashes/$target"
  mkdir -p "$corpus" "$seeds" "$crashes"
  copy_seeds "$target" "$seeds"
  local regressions=()
  [ -d "$root/fuzz/regressions/$target" ] && regressions=("$root/fuzz/regressions/$target")
  # Reports stop the run (-fno-sanitize-recover); a second per input is a hang, 256 MB too much.
  ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=32:malloc_context_size=20" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$binary" -max_total_time="$duration" -timeout=1 -rss_limit_mb=256 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$crashes/" \
      "$corpus" "$seeds" "${regressions[@]}" >"$build/logs/$target.log" 2>&1
}

pids=()
for target in "${targets[@]}"; do
  [ -x "$build/fuzz/fuzz_$target" ] || { echo "fuzz: $build/fuzz/fuzz_$target is not built" >&2; exit 2; }
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 1; done
  run_one "$target" &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || status=1
done

for target in "${targets[@]}"; do
  log="$build/logs/$target.log"
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{print $2}' | tail -1)
  coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
  found=$(find "$root/fuzz/crashes/$target" -type f -newer "$stamp" 2>/dev/null | wc -l)
  printf '%-14s %12s inputs  %-22s %s\n' "$target" "${runs:-?}" "${coverage:-?}" \
    "$( [ "$found" -gt 0 ] && echo "$found new in fuzz/crashes/$target/" || echo "nothing found")"
done
find "$root/fuzz/crashes" -type f -newer "$stamp" 2>/dev/null | grep -q . && status=1
exit $status
