#!/usr/bin/env bash
# Builds Release, runs every benchmark and prints one table: figure, value, goal, method, met.
# README.md ("Performance") says how each figure is produced; bench/figures.py runs them.
#   SC_BENCH_PEER=1 ./bench.sh   also installs the peer game (package xmoto) if it is missing, for
#                                the side-by-side start-up pairs; without it the peer is measured
#                                only when already installed.
set -euo pipefail
cd "$(dirname "$0")"
build=build

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j8 >/dev/null

# The optional step: the peer is never installed by CI or the tests, only here and when asked.
if [ "${SC_BENCH_PEER:-0}" = 1 ] && ! command -v xmoto >/dev/null; then
    echo "installing the peer (xmoto) for the start-up pairs..." >&2
    if [ "$(id -u)" = 0 ]; then apt-get install -y xmoto >&2; else sudo apt-get install -y xmoto >&2; fi
fi

echo "running the benchmarks (several minutes)..." >&2
exec python3 bench/figures.py "$build"
