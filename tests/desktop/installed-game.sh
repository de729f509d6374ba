# Shared by the install and package tests: checks of an installed tree and of the game run
# from it. Sourced; `fail` stops the test with a message.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The installed game, from a folder that is neither the source tree nor the build, with no
# display and saves in a folder of the test.
run_installed() {
    local prefix=$1
    shift
    (cd "$scratch/elsewhere" &&
        env -u DISPLAY -u WAYLAND_DISPLAY RAMPARTS_SAVE_DIR="$scratch/saves" \
            "$prefix/bin/ramparts" "$@")
}

# The game finds the content under its own prefix and plays from it; a file taken out of the
# installed pack is missed, so the pack read is the installed one (not the source tree's).
check_installed_game() {
    local prefix=$1
    mkdir -p "$scratch/elsewhere"
    local out
    out=$(run_installed "$prefix" --check-content) || fail "installed --check-content: $out"
    [[ $out == *"content check: 0 faults"* ]] || fail "installed --check-content said: $out"
    run_installed "$prefix" --headless --frames 30 --screenshot "$scratch/shot.png" ||
        fail "the installed game did not run headless"
    [ -s "$scratch/shot.png" ] || fail "no screenshot from the installed game"
    rm "$prefix/share/ramparts/data/modelData/Tools1.plist"
    out=$(run_installed "$prefix" --check-content) && fail "a missing file went unnoticed"
    [[ $out == *"Tools1.plist"* ]] || fail "the check did not name the missing file: $out"
}
