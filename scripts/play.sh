#!/bin/sh
# Starts the game from the build folder given as $1; further arguments go to the game.
set -eu
build="$1"; shift
exec "$build/apps/zephon-kart" "$@"
