#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer.
# Any report stops the test that made it; leaks inside system libraries are listed in
# scripts/lsan.supp with the reason for each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${JOBS:-$(nproc)}
# -O1 with line tables only: the sanitizers' reports keep file and line, and the build (most of
# CI's time on two cores) takes under half as long as at -O2 with full debug information.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSC_SANITIZE=ON -DSC_BUILD_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
cmake --build build-sanitize -j "$jobs"
asan="halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
# Mesa's software driver is loaded and unloaded again by the GL tests; what it keeps for the life
# of the process then shows as a leak from an unknown module that no suppression can name. Loaded
# up front it stays resident, so those allocations are still reachable at exit. The shader cache
# is off so that every run takes the same path, fresh machine or not.
mesa=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
if [ -f "$mesa" ]; then
    export LD_PRELOAD="$mesa"
    asan="$asan:verify_asan_link_order=0"
fi
export MESA_SHADER_CACHE_DISABLE=true
export ASAN_OPTIONS="$asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
cd build-sanitize
ctest --output-on-failure -j "$jobs"
