#!/usr/bin/env bash
# Builds bench/power.cpp with the build's own flags and runs it: the rounded power against pow.
# usage: bench/power.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O2 -ffp-contract=off -fno-fast-math -Wall -Wextra -Wpedantic -Wconversion -Werror \
    -Isrc -o "$work/power" bench/power.cpp src/charge.cpp src/power.cpp
"$work/power"
