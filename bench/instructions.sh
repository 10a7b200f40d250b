#!/usr/bin/env bash
# Counts with callgrind the instructions that each PROGRAM (an oil_drop: this build's, or another
# build's beside it) spends a drop, as the dialogue, --csv, --svg, --summary and the class's table,
# and a file given as an argument beyond its drops; and the floor's a drop. One line a measure.
# usage: [LINES=100000] [FLOOR=PROGRAM] bench/instructions.sh [PROGRAM...]
#   (default: build/default/oil_drop; without FLOOR the floor is built from this tree)
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
(($#)) || { cd "$root"; set -- build/default/oil_drop; }
names=("$@")
programs=()
width=0  # of the names column
for name in "${names[@]}"; do
    [[ -x $name ]] || { echo "instructions.sh: no program $name" >&2; exit 1; }
    ((width = ${#name} > width ? ${#name} : width))
    programs+=("$(realpath "$name")")  # before the cd, as it was named
done
floor=${FLOOR:+$(realpath "$FLOOR")}
cd "$root"
lines=${LINES:-100000}
valgrind=$(command -v valgrind) || { echo "instructions.sh: needs valgrind" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[[ -n $floor ]] || { floor=$work/floor; bench/build_floor.sh "$floor"; }

# N drops, one a line, 100 to 400 V and 5 to 25 s, each of at least one elementary charge, as no
# message is to be timed. The generator is written out (Park and
# Miller's, exact in a double) so that every awk writes the same file. usage: drops N
drops() {
    awk -v n="$1" 'BEGIN { x = 1
        for (i = 0; i < n; i++) {
            x = x * 16807 % 2147483647; u = 100 + 300 * x / 2147483647
            x = x * 16807 % 2147483647; t = 5 + 20 * x / 2147483647
            printf "%.1f %.2f\n", u, t } }'
}
drops "$lines" >"$work/drops"
: >"$work/empty"
# The first hundred drops, one a file and all in one, named as a class's files would be: the
# length of the names counts, as each name's characters are judged.
mkdir "$work/files"
cd "$work/files"
drops 100 >all.txt
awk '{ print > sprintf("s%03d.txt", NR) }' all.txt
files=(s[0-9][0-9][0-9].txt)
cd - >/dev/null

# The instructions of PROGRAM [ARG...] with INPUT as its standard input and its output to
# /dev/null, in the C locale and an environment of nothing else. usage: count INPUT PROGRAM [ARG...]
count() {
    env -i LANG=C "$valgrind" --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
        "${@:2}" <"$1" >/dev/null 2>"$work/valgrind.log" || {
        cat "$work/valgrind.log" >&2
        return 1
    }
    awk '$1 == "totals:" { print $2 }' "$work/callgrind.out"
}

# The instructions a drop of the drops beyond those of an empty input. usage: a_drop NAME PROGRAM [ARG...]
a_drop() {
    local full empty
    full=$(count "$work/drops" "${@:2}")
    empty=$(count "$work/empty" "${@:2}")
    print "$1" "$full" "$empty" "$lines" drop
}

# The instructions a file given as an argument beyond its drops: a hundred files of a drop each
# against the same drops in one. usage: a_file NAME PROGRAM
a_file() {
    local many one
    cd "$work/files"
    many=$(count /dev/null "$2" "${files[@]}")
    one=$(count /dev/null "$2" all.txt)
    cd - >/dev/null
    print "$1 s001.txt...s100.txt" "$many" "$one" $((${#files[@]} - 1)) file
}

# usage: print NAME INSTRUCTIONS LESS_INSTRUCTIONS COUNT WHAT
print() {
    awk -v name="$1" -v all="$2" -v less="$3" -v n="$4" -v what="$5" -v width=$((width + 21)) \
        'BEGIN { printf "%-*s %6.0f instructions a %s\n", width, name, (all - less) / n, what }'
}

echo "callgrind, $lines drops, one a line, LANG=C, output to /dev/null"
for i in "${!programs[@]}"; do
    a_drop "${names[i]}" "${programs[i]}"
    a_drop "${names[i]} --csv" "${programs[i]}" --csv
    a_drop "${names[i]} --svg" "${programs[i]}" --svg
    a_drop "${names[i]} --summary" "${programs[i]}" --summary
    a_drop "${names[i]} --csv --summary" "${programs[i]}" --csv --summary
    a_file "${names[i]}" "${programs[i]}"
done
a_drop floor "$floor"
