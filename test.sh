#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh             Release build in build/, the whole suite
#   ./test.sh --sanitize  the whole suite under AddressSanitizer, UBSan and LeakSanitizer (build-sanitize/)
#   ./test.sh --fuzz      builds the fuzz targets with clang (build-fuzz/) and runs each for 30 s
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-}
case "$mode" in
"") ;;
--sanitize) exec scripts/test-sanitize.sh ;;
--fuzz) exec scripts/test-fuzz.sh ;;
*)
    echo "usage: $0 [--sanitize | --fuzz]" >&2
    exit 2
    ;;
esac
scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
cd build
ctest --output-on-failure -j "$jobs"
