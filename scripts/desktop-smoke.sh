#!/bin/sh
# Runs the game in a real window under a virtual X server for a few seconds and checks it drew.
# Usage: desktop-smoke.sh path/to/zephon-kart OUTDIR
set -eu
game="$1"; out="$2"
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "desktop-smoke: xvfb-run is not installed; skipping"
    exit 77
fi
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
rm -f "$out/desktop-smoke.png"
unset SDL_VIDEODRIVER
SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --frames 90 --data-dir "$data" --screenshot "$out/desktop-smoke.png"
test -s "$out/desktop-smoke.png"
test -s "$data/PlayerData"
echo "desktop-smoke: ran 90 frames in a window, wrote $out/desktop-smoke.png, saved the record"
