#!/bin/sh
# Runs every fuzz target of build folder $1 for $2 seconds on a copy of its seed corpus; new inputs
# it finds stay in the build folder, the checked-in seeds are not touched. Fails on the first crash.
set -eu
build="$1"
seconds="${2:-60}"
here="$(cd "$(dirname "$0")" && pwd)"
for target in json table template save; do
    bin="$build/fuzz/fuzz_$target"
    work="$build/fuzz/corpus-$target"
    mkdir -p "$work" "$build/fuzz/crashes"
    echo "== fuzz_$target for ${seconds}s"
    log="$build/fuzz/fuzz_$target.log"
    if ! "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
            -artifact_prefix="$build/fuzz/crashes/$target-" -print_final_stats=1 \
            "$work" "$here/$target/corpus" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz_$target failed; the input is in $build/fuzz/crashes/"
        exit 1
    fi
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$log" | sed "s/^/fuzz_$target: /"
done
