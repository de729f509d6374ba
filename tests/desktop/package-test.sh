#!/usr/bin/env bash
# The Debian package: made by CPack, its library dependencies found, unpacked into a scratch
# root (no root needed) and the game run from there.
# usage: package-test.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$here/installed-game.sh"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$scratch/cpack.log")"
deb=$(ls "$scratch"/package/ramparts_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = ramparts ] || fail "the package has another name"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libsdl2-mixer libsdl2-ttf libsdl2-image libpugixml libicu libzstd; do
    [[ $depends == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done
dpkg -x "$deb" "$scratch/root"
[ -s "$scratch/root/usr/share/applications/org.ramparts.Ramparts.desktop" ] ||
    fail "the package holds no desktop entry"
check_installed_game "$scratch/root/usr"
echo "package test: passed"
