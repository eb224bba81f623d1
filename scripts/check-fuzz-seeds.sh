#!/usr/bin/env bash
# Fails when the committed fuzz seeds or fuzz_content's dictionary lag behind what
# fuzz/make_corpus.py and fuzz/make_dict.py make from the content and sources now (a test of the
# normal suite, so CI refreshes nothing silently: run both scripts and commit their output).
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
python3 fuzz/make_corpus.py "$scratch/corpus" >/dev/null
python3 fuzz/make_dict.py "$scratch/content.dict"
lag=$(diff -rq fuzz/corpus "$scratch/corpus" | grep -E '^(Files|Only in '"$scratch"')' || true)
if ! cmp -s fuzz/content.dict "$scratch/content.dict"; then lag="$lag
fuzz/content.dict differs"; fi
if [ -n "$lag" ]; then
    echo "fuzz seeds lag behind; run fuzz/make_corpus.py and fuzz/make_dict.py and commit:" >&2
    echo "$lag" >&2
    exit 1
fi
