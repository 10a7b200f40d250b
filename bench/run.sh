#!/usr/bin/env bash
# Times oil_drop on a file of N drops against a plain C stdio program doing the same work and
# against a floor that does the least work, oil_drop --csv and oil_drop --svg against the dialogue,
# and, with BASELINE=PROGRAM, oil_drop against another build of it; then counts their instructions
# a drop with bench/instructions.sh, on as many drops as the largest N up to 10^5.
# usage: [BASELINE=PROGRAM] bench/run.sh [N...]   (default: 1000000 10000000; RUNS=5 runs of each,
# alternating)
set -euo pipefail
baseline=${BASELINE:+$(realpath "$BASELINE")}  # before the cd, as it was named
cd "$(dirname "$0")/.."
runs=${RUNS:-5}
export LC_ALL=C  # the texts' own GBK bytes, as the yardstick writes them
set -- ${@:-1000000 10000000}
[[ -z $baseline || -x $baseline ]] || { echo "BASELINE: no program $baseline" >&2; exit 1; }

cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -ffp-contract=off -o "$work/yardstick" bench/yardstick.c -lm
bench/build_floor.sh "$work/floor"

# Realistic readings: 100 to 400 V, 5 to 25 s, four significant digits, one number a line; each
# drop of at least one elementary charge, as no message is to be timed.
readings() {
    awk -v n="$1" 'BEGIN { srand(1); for (i = 0; i < n; i++)
        printf "%.4g\n%.4g\n", 100 + rand() * 300, 5 + rand() * 20 }'
}

# Runs a program on the readings with output to NAME.out, and adds a line to NAME.times: its wall
# time in seconds and its peak resident memory in KiB. usage: timed PROGRAM NAME [ARG...]
timed() {
    local start=$EPOCHREALTIME
    /usr/bin/time -f %M -o "$work/rss" "$1" "${@:3}" <"$work/readings" >"$work/$2.out"
    local end=$EPOCHREALTIME
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') $(cat "$work/rss")" \
        >>"$work/$2.times"
}

# The median of a column of numbers, and its lowest and highest.
median() {
    sort -n | awk '{ v[NR] = $1 }
        END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1], v[NR] }'
}
seconds() { cut -d' ' -f1 "$work/$1.times" | median | cut -d' ' -f1; }
peak() { cut -d' ' -f2 "$work/$1.times" | sort -n | tail -1; }
# oil_drop's time over NAME's in the same run, which the load of the moment slows alike: the
# median of those ratios, and the lowest and highest.
paired() {
    paste -d' ' "$work/oil_drop.times" "$work/$1.times" | awk '{ print $1 / $3 }' | median |
        awk '{ printf "%.2f (runs %.2f to %.2f)", $1, $2, $3 }'
}
baseline_run() { [[ -z $baseline ]] || timed "$baseline" baseline; }
same() {
    cmp -s "$work/oil_drop.out" "$work/$1.out" || { echo "N=$n: $1's output differs" >&2; exit 1; }
}

echo "$(nproc) cores, $runs runs of each, output to a file"
for n in "$@"; do
    readings "$n" >"$work/readings"
    rm -f "$work"/*.times
    for ((run = 0; run < runs; run++)); do
        timed "$work/yardstick" yardstick
        timed "$work/floor" floor
        # oil_drop and the baseline take turns to go first: neither always runs after the same.
        ((run % 2 == 0)) || baseline_run
        timed build/default/oil_drop oil_drop
        ((run % 2 == 1)) || baseline_run
        timed build/default/oil_drop table --csv
        timed build/default/oil_drop picture --svg
    done
    same yardstick
    same floor
    [[ -z $baseline ]] || same baseline
    awk -v n="$n" -v o="$(seconds oil_drop)" -v t="$(seconds yardstick)" -v c="$(seconds table)" \
        -v f="$(seconds floor)" -v p="$(paired floor)" -v m="$(peak oil_drop)" -v r="$(peak floor)" \
        -v s="$(seconds picture)" -v sm="$(peak picture)" \
        'BEGIN {
        printf "N=%-9d oil_drop %.3f s   yardstick %.3f s   ratio %.2f   oil_drop peak RSS %d KiB\n",
            n, o, t, o / t, m
        printf "N=%-9d oil_drop --csv %.3f s   ratio to the dialogue %.2f\n", n, c, c / o
        printf "N=%-9d oil_drop --svg %.3f s   ratio to the dialogue %.2f   peak RSS %d KiB\n", n, s, s / o, sm
        printf "N=%-9d floor %.3f s   oil_drop / floor %s   floor peak RSS %d KiB\n", n, f, p, r }'
    [[ -z $baseline ]] || printf 'N=%-9d baseline %.3f s   oil_drop / baseline %s\n' \
        "$n" "$(seconds baseline)" "$(paired baseline)"
done

largest=$(printf '%s\n' "$@" | sort -n | tail -1)
if command -v valgrind >/dev/null; then
    LINES=$((largest < 100000 ? largest : 100000)) FLOOR=$work/floor \
        bench/instructions.sh build/default/oil_drop ${baseline:+"$baseline"}
else
    echo "instructions: not counted, as valgrind is missing"
fi
