#!/bin/sh
# zephon-kart refuses a bad command line before the game starts: exit 2, the option named, and
# nothing written to the data folder.
set -u
kart="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir "$dir/data"
touch "$dir/a-file"

refused() {
    want="$1"; shift
    out=$("$kart" --headless --data-dir "$dir/data" "$@" 2>&1)
    rc=$?
    [ "$rc" -eq 2 ] || fail "$*: exit $rc, not 2: $out"
    echo "$out" | grep -q -- "$want" || fail "$*: no \"$want\" in: $out"
    [ -z "$(ls -A "$dir/data")" ] || fail "$*: wrote to the data folder"
}
# A negative count used to mean "until the player quits", so a scripted run never ended.
refused "--frames" --frames -3
refused "--seed" --seed -1
refused "--assets" --assets "$dir/a-file"
refused "--assets" --assets "$dir/no-such-folder"
refused "--width" --width 0
refused "--fps" --fps 5000
echo "all refused"
