#!/bin/sh
# The Release build the speed figures come from: an instrumented build of the simulator races a
# few levels headless, then everything is built again with the profile those races wrote.
# Usage: release-build.sh BUILD_DIR JOBS
set -eu
BUILD=${1:-build-release}
JOBS=${2:-$(nproc)}

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZK_PGO=generate >/dev/null
rm -rf "$BUILD/pgo-profile"
cmake --build "$BUILD" -j "$JOBS" --target zephon-sim

SIM="$BUILD/apps/zephon-sim"
echo "release-build: training races"
for level in 1 10 25 33; do
    for seed in 1 2; do
        "$SIM" --level "$level" --seed "$seed" >/dev/null
        "$SIM" --level "$level" --seed "$seed" --core-only >/dev/null
    done
done
"$SIM" --endless --seed 1 >/dev/null
"$SIM" --endless --seed 1 --core-only >/dev/null

cmake -S . -B "$BUILD" -DZK_PGO=use >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target zephon-sim zephon-kart benches
echo "release-build: $BUILD/apps/zephon-sim and $BUILD/apps/zephon-kart"
