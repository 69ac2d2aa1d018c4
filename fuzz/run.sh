#!/bin/sh
# Runs every fuzz target of build folder $1 for $2 seconds on a copy of its seed corpus; new inputs
# it finds stay in the build folder, the checked-in seeds are not touched. The targets run side by
# side (each is one process on its own corpus); any crash fails the run.
set -eu
build="$1"
seconds="${2:-60}"
here="$(cd "$(dirname "$0")" && pwd)"
targets="json table template save"
mkdir -p "$build/fuzz/crashes"
echo "== fuzz_json, fuzz_table, fuzz_template and fuzz_save for ${seconds}s each, side by side"
for target in $targets; do
    work="$build/fuzz/corpus-$target"
    mkdir -p "$work"
    rm -f "$build/fuzz/fuzz_$target.status"
    (
        if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
                -artifact_prefix="$build/fuzz/crashes/$target-" -print_final_stats=1 \
                "$work" "$here/$target/corpus" >"$build/fuzz/fuzz_$target.log" 2>&1; then
            echo 0 >"$build/fuzz/fuzz_$target.status"
        else
            echo 1 >"$build/fuzz/fuzz_$target.status"
        fi
    ) &
done
wait
failed=0
for target in $targets; do
    log="$build/fuzz/fuzz_$target.log"
    if [ "$(cat "$build/fuzz/fuzz_$target.status")" != 0 ]; then
        tail -n 60 "$log"
        echo "fuzz_$target failed; the input is in $build/fuzz/crashes/"
        failed=1
        continue
    fi
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$log" | sed "s/^/fuzz_$target: /"
done
exit "$failed"
