#!/usr/bin/env bash
# Builds Release, runs every benchmark and prints one table: figure, value, goal, method, met.
# README.md ("Performance") says how each figure is produced; bench/figures.py runs them.
#   SC_BENCH_PEER=<package> ./bench.sh   also times the peer game of issue 19 (its Debian package
#       and program name) beside ours at start-up, installing it first if it is missing;
#       SC_BENCH_PEER_ARGS gives its command-line options (its window size, no sound).
set -euo pipefail
cd "$(dirname "$0")"
build=build

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j8 >/dev/null

# The optional step: the peer is never installed by CI or the tests, only here and when asked.
peer=${SC_BENCH_PEER:-}
if [ -n "$peer" ] && ! command -v "$peer" >/dev/null; then
    echo "installing the peer ($peer) for the start-up pairs..." >&2
    if [ "$(id -u)" = 0 ]; then apt-get install -y "$peer" >&2; else sudo apt-get install -y "$peer" >&2; fi
fi

echo "running the benchmarks (several minutes)..." >&2
exec python3 bench/figures.py "$build"
