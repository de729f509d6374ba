#!/bin/sh
# Writes the balance tables of the four automatic players, played by the game itself
# (`ramparts --simulate all`), between the balance markers of docs/content.md.
set -eu
cd "$(dirname "$0")/.."
game=build/default/src/ramparts
doc=docs/content.md
begin='<!-- balance: begin (written by make balance) -->'
end='<!-- balance: end -->'
grep -qF "$begin" "$doc" && grep -qF "$end" "$doc" || {
    echo "balance-table: $doc has no balance markers" >&2
    exit 1
}
tables=$(mktemp)
trap 'rm -f "$tables" "$tables.doc"' EXIT
{
    echo '```'
    first=yes
    for player in idle novice greedy planner; do
        [ "$first" = yes ] || echo
        first=no
        "$game" --simulate all --player "$player"
    done
    echo '```'
} >"$tables"
awk -v begin="$begin" -v end="$end" -v tables="$tables" '
    $0 == begin { print; while ((getline line < tables) > 0) print line; skipping = 1; next }
    $0 == end { skipping = 0 }
    !skipping { print }
' "$doc" >"$tables.doc"
mv "$tables.doc" "$doc"
echo "balance-table: wrote the tables of idle, novice, greedy and planner into $doc"
