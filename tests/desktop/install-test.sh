#!/usr/bin/env bash
# `cmake --install` into a scratch DESTDIR: every file a desktop expects, each valid, and the
# installed game run from another folder.
# usage: install-test.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$here/installed-game.sh"

DESTDIR="$scratch/root" cmake --install "$build" --prefix /opt/ramparts >"$scratch/install.log" ||
    fail "cmake --install: $(cat "$scratch/install.log")"
prefix="$scratch/root/opt/ramparts"
id=org.ramparts.Ramparts
share="$prefix/share"

for file in bin/ramparts lib/ramparts/ramparts-sound.so share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/man/man6/ramparts.6 share/doc/ramparts/LICENSE share/ramparts/data/modelData/LevelData1.plist \
    share/icons/hicolor/scalable/apps/$id.svg; do
    [ -s "$prefix/$file" ] || fail "not installed: $file"
done
for size in 16 24 32 48 64 128 256 512; do
    icon="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    [[ $(file -b "$icon") == "PNG image data, $size x $size,"* ]] ||
        fail "$icon is not a $size px picture: $(file -b "$icon")"
done

desktop-file-validate "$share/applications/$id.desktop" || fail "the desktop entry is not valid"
grep -qx "Icon=$id" "$share/applications/$id.desktop" || fail "the entry names another icon"
grep -qx "StartupWMClass=$id" "$share/applications/$id.desktop" ||
    fail "the entry names another window class"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >"$scratch/appstream.log" ||
    fail "the metainfo is not valid: $(cat "$scratch/appstream.log")"
# Each screenshot the metainfo names is installed beside the content.
shots=$(grep -o '[a-z-]*\.png</image>' "$share/metainfo/$id.metainfo.xml" | sed 's|</image>||')
[ -n "$shots" ] || fail "the metainfo names no screenshot"
for shot in $shots; do
    [[ $(file -b "$share/ramparts/screenshots/$shot") == "PNG image data, 960 x 640,"* ]] ||
        fail "screenshot $shot is not installed as a 960x640 picture"
done

# The manual page reads cleanly and lists every option --help lists.
warnings=$(groff -man -Tutf8 -ww -z "$share/man/man6/ramparts.6" 2>&1)
[ -z "$warnings" ] || fail "the manual page has faults: $warnings"
options=$("$prefix/bin/ramparts" --help | grep -o '^  --[a-z-]*')
[ -n "$options" ] || fail "--help lists no options"
for option in $options; do
    grep -qF ".B ${option//-/\\-}" "$share/man/man6/ramparts.6" || fail "the manual lacks $option"
done

check_installed_game "$prefix"
echo "install test: passed"
