#!/usr/bin/env bash
# The game in a real window on a virtual display: the window names the desktop entry's id as
# its class and carries the icon, it opens where and as large as the last run left it, and the
# run exits 0 (in the sanitizer build too: nothing leaks, nothing is reported).
# usage: window-test.sh GAME_EXECUTABLE
set -euo pipefail
game=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export RAMPARTS_SAVE_DIR="$scratch/saves" game

xvfb-run -a -s "-screen 0 1280x800x24" bash -euo pipefail -c '
fail() { echo "FAIL: $*" >&2; exit 1; }
# Generous waits (a minute for a window, half a minute for its icon): a sanitizer build on a
# loaded machine starts slowly, and every wait ends as soon as its condition holds.
window_of() {
    for _ in $(seq 600); do
        id=$(xwininfo -root -tree | awk "/\"Ramparts\"/ {print \$1; exit}")
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.1
    done
    fail "no window appeared"
}
# Each run lasts long enough (15 s, 8 s at 60 frames a second) for a loaded machine to find
# its window and read it before the run ends by itself.
"$game" --mute --frames 900 --window 800x500 >"$RAMPARTS_SAVE_DIR.out" 2>&1 &
pid=$!
id=$(window_of)
# The icon is set once the window can be drawn into, a moment after it appears.
for _ in $(seq 300); do
    xprop -id "$id" _NET_WM_ICON | grep -q "Icon (128 x 128)" && break
    sleep 0.1
done
xprop -id "$id" _NET_WM_ICON | grep -q "Icon (128 x 128)" || fail "the window has no icon"
xprop -id "$id" WM_CLASS | grep -q "\"org.ramparts.Ramparts\", \"org.ramparts.Ramparts\"" ||
    fail "window class: $(xprop -id "$id" WM_CLASS)"
xdotool windowmove "$id" 200 120
wait "$pid" || fail "the windowed run failed: $(cat "$RAMPARTS_SAVE_DIR.out")"

# The next run, without --window, opens as the last one closed.
"$game" --mute --frames 480 >"$RAMPARTS_SAVE_DIR.out" 2>&1 &
pid=$!
id=$(window_of)
sleep 0.5
geometry=$(xwininfo -id "$id")
wait "$pid" || fail "the second windowed run failed: $(cat "$RAMPARTS_SAVE_DIR.out")"
[[ $geometry == *"Width: 800"* && $geometry == *"Height: 500"* ]] ||
    fail "the size was not remembered: $geometry"
[[ $geometry == *"Absolute upper-left X:  200"* && $geometry == *"Absolute upper-left Y:  120"* ]] ||
    fail "the place was not remembered: $geometry"
'
echo "window test: passed"
