#!/usr/bin/env bash
# Fuzzes the dialogue, the console's conversions, the input's decoder and the reading of a class's
# files made by their grammar side by side, each for SECONDS (default 60).
# New inputs go to scratch copies of fuzz/corpus/TARGET; a crashing input lands in build/fuzz/ as
# TARGET-crash-... and belongs in fuzz/corpus/TARGET once its fault is fixed.
# usage: fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; then
    echo "fuzz: SKIPPED, clang's fuzzer runtime is missing (Debian package libclang-rt-14-dev)"
    exit 0
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
targets=(dialogue console input class_file)
pids=()
for target in "${targets[@]}"; do
    cp -r "fuzz/corpus/$target" "$work/$target"
    build/fuzz/fuzz/"$target"_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="build/fuzz/$target-" "$work/$target" \
        >"$work/$target.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    wait "${pids[i]}" || status=1
    echo "== ${targets[i]}_fuzz"
    cat "$work/${targets[i]}.log"
done
exit "$status"
