#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each from its seed corpus for
# FUZZ_SECONDS (30) seconds. Fails when a target finds a crash, undefined behaviour or a leak;
# the input that did it is left in build-fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
WITH_FUZZ=1 scripts/install-deps.sh
jobs=${JOBS:-$(nproc)}
seconds=${FUZZ_SECONDS:-30}
targets=(fuzz_content fuzz_timeline fuzz_prefs)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DSC_SANITIZE=ON -DSC_BUILD_FUZZ=ON -DSC_BUILD_TESTS=OFF -DSC_BUILD_BENCH=OFF
# Only the targets and what they link: CI has 2 cores and three builds to make.
cmake --build build-fuzz -j "$jobs" --target "${targets[@]}"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
# The shipped content as it is now joins the committed seeds, so a new scene or template is
# fuzzed from the first run; a note says when the committed seeds lag behind it.
rm -rf build-fuzz/seeds
fuzz/make_corpus.py build-fuzz/seeds
lag=$(diff -rq fuzz/corpus build-fuzz/seeds | grep -E '^(Files|Only in build-fuzz)' || true)
if [ -n "$lag" ]; then
    echo "note: fuzz/corpus lags behind the content; run fuzz/make_corpus.py and commit the seeds:"
    echo "$lag"
fi
failed=0
for t in "${targets[@]}"; do
    # New inputs go to a scratch copy: the committed seeds stay as they are.
    work=build-fuzz/corpus/$t
    findings=build-fuzz/findings/$t
    mkdir -p "$work" "$findings"
    echo "== $t: ${seconds} s"
    dict=()
    [ -f "fuzz/${t#fuzz_}.dict" ] && dict=(-dict="fuzz/${t#fuzz_}.dict")
    if ! build-fuzz/fuzz/"$t" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$findings/" -print_final_stats=1 "$work" "fuzz/corpus/$t" "build-fuzz/seeds/$t" \
        2>"build-fuzz/$t.log"; then
        tail -n 60 "build-fuzz/$t.log"
        echo "== $t found a problem; input in $findings/" >&2
        failed=1
    else
        grep -E '^(stat::number_of_executed_units|Done)' "build-fuzz/$t.log" || true
    fi
done
exit $failed
