#!/usr/bin/env bash
# Builds the benchmark's floor from this tree's formula, with the build's own flags.
# usage: bench/build_floor.sh OUTPUT
set -euo pipefail
cd "$(dirname "$0")/.."
c++ -std=c++20 -O2 -ffp-contract=off -fno-fast-math -Wall -Wextra -Wpedantic -Wconversion -Werror \
    -Isrc -o "$1" bench/floor.cpp src/charge.cpp src/power.cpp
