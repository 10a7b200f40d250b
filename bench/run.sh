#!/usr/bin/env bash
# Times oil_drop on a file of N drops against a plain C stdio program doing the same work, and
# oil_drop --csv against the dialogue.
# usage: bench/run.sh [N...]   (default: 1000000 10000000; RUNS=5 runs of each, alternating)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-5}
export LC_ALL=C  # the texts' own GBK bytes, as the yardstick writes them
set -- ${@:-1000000 10000000}

cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -ffp-contract=off -o "$work/yardstick" bench/yardstick.c -lm

# Realistic readings: 50 to 600 V, 2 to 60 s, four significant digits, one number a line.
readings() {
    awk -v n="$1" 'BEGIN { srand(1); for (i = 0; i < n; i++)
        printf "%.4g\n%.4g\n", 50 + rand() * 550, 2 + rand() * 58 }'
}

# Runs a program on the readings with output to a file; prints its wall time in seconds and its
# peak resident memory in KiB. usage: timed PROGRAM NAME [ARG...]
timed() {
    local start=$EPOCHREALTIME
    /usr/bin/time -f %M -o "$work/rss" "$1" "${@:3}" <"$work/readings" >"$work/$2.out"
    local end=$EPOCHREALTIME
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') $(cat "$work/rss")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "$(nproc) cores, $runs runs of each, output to a file"
for n in "$@"; do
    readings "$n" >"$work/readings"
    : >"$work/ours"
    : >"$work/theirs"
    : >"$work/table"
    for ((run = 0; run < runs; run++)); do
        timed "$work/yardstick" yardstick >>"$work/theirs"
        timed build/default/oil_drop oil_drop >>"$work/ours"
        timed build/default/oil_drop table --csv >>"$work/table"
    done
    cmp -s "$work/yardstick.out" "$work/oil_drop.out" || { echo "N=$n: outputs differ" >&2; exit 1; }
    ours=$(cut -d' ' -f1 "$work/ours" | median)
    theirs=$(cut -d' ' -f1 "$work/theirs" | median)
    table=$(cut -d' ' -f1 "$work/table" | median)
    rss=$(cut -d' ' -f2 "$work/ours" | sort -n | tail -1)
    awk -v n="$n" -v o="$ours" -v t="$theirs" -v c="$table" -v m="$rss" 'BEGIN {
        printf "N=%-9d oil_drop %.3f s   yardstick %.3f s   ratio %.2f   oil_drop peak RSS %d KiB\n",
            n, o, t, o / t, m
        printf "N=%-9d oil_drop --csv %.3f s   ratio to the dialogue %.2f\n", n, c, c / o }'
done
