#!/bin/sh
# The include graph between the game's folders, and the check that it runs one way.
#   scripts/layers.sh graph   prints "from -> to (files)" for every edge between folders
#   scripts/layers.sh check   lists every include that runs up the layers; fails if there is one
# The order, low to high; a folder may include itself and anything before it.
set -eu
cd "$(dirname "$0")/.."
LAYERS="engine foundation tables player sound online ui race items race_screens meta activities boot"

rank() {
    i=0
    for l in $LAYERS; do
        [ "$l" = "$1" ] && { echo $i; return; }
        i=$((i + 1))
    done
    echo -1
}

# One line per include between folders: "file from to".
edges() {
    for from in $LAYERS; do
        [ -d "$from" ] || continue
        grep -rnoE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$from" |
            sed -E 's/^([^:]+):[0-9]+:.*"([a-z_]+)\/$/\1 \2/' |
            while read -r file to; do
                [ "$to" = "$from" ] && continue
                [ "$(rank "$to")" -ge 0 ] && echo "$file $from $to"
            done
    done
}

case "${1:-check}" in
graph)
    edges | awk '{ print $2, $3, $1 }' | sort -u | awk '{ n[$1 " -> " $2]++ } END { for (e in n) print e " (" n[e] ")" }' | sort
    ;;
check)
    bad=0
    edges > "${TMPDIR:-/tmp}/zk-layers.$$"
    while read -r file from to; do
        if [ "$(rank "$to")" -gt "$(rank "$from")" ]; then
            echo "$file: $from includes $to, which sits above it"
            bad=1
        fi
    done < "${TMPDIR:-/tmp}/zk-layers.$$"
    rm -f "${TMPDIR:-/tmp}/zk-layers.$$"
    [ $bad -eq 0 ] && echo "layers: every include runs down ($LAYERS)"
    exit $bad
    ;;
*)
    echo "usage: $0 graph|check" >&2
    exit 2
    ;;
esac
