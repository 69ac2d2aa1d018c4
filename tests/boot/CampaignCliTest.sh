#!/bin/sh
# zephon-sim --campaign from the command line: --until 8 reaches level 8 and the same seed prints
# the same lines again; options the campaign cannot honour are refused with a reason.
set -u
sim="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$sim" --campaign --until 8 --seed 5 > "$dir/a" || fail "campaign run exited $?"
"$sim" --campaign --until 8 --seed 5 > "$dir/b" || fail "second campaign run exited $?"
cmp -s "$dir/a" "$dir/b" || fail "the same seed printed different lines"
last=$(tail -n 1 "$dir/a")
echo "$last" | grep -q '^{"summary":' || fail "no summary line: $last"
echo "$last" | grep -q '"reached":8,' || fail "level 8 not reached: $last"
echo "$last" | grep -q '"done":true' || fail "not done: $last"
[ "$(grep -c '"campaign_race":' "$dir/a")" -ge 8 ] || fail "fewer than 8 race lines"

# A race limit stops it and says where.
"$sim" --campaign --until 8 --max-races 2 --seed 5 > "$dir/c" || fail "limited run exited $?"
tail -n 1 "$dir/c" | grep -q '"stuck":{"level":3,' || fail "limit not reported: $(tail -n 1 "$dir/c")"

refused() {
    want="$1"; shift
    out=$("$sim" "$@" 2>&1) && fail "accepted: $*"
    echo "$out" | grep -q -- "$want" || fail "$*: no \"$want\" in: $out"
}
refused "the last level is 40" --campaign --until 41
refused "requires --campaign" --until 8
refused "excludes" --campaign --level 3
refused "excludes" --campaign --races 4
exit 0
