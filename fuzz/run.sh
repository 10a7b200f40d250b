#!/usr/bin/env bash
# Fuzzes the dialogue for SECONDS (default 60). New inputs go to a scratch copy of the corpus;
# a crashing input lands in build/fuzz/ and belongs in fuzz/corpus once its fault is fixed.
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
cp fuzz/corpus/* "$work/"
build/fuzz/fuzz/dialogue_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix=build/fuzz/ "$work"
