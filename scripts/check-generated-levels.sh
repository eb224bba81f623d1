#!/usr/bin/env bash
# Fails when the committed Theme1.json level lines or Theme2.json differ from what
# make_theme1_levels.py and make_theme2.py write now. The generators run on a scratch copy of the
# scripts and of the content they read, so the working tree is never written.
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/scripts" "$scratch/content/scenes"
cp scripts/*.py "$scratch/scripts/"
cp content/scenes/Theme1.json "$scratch/content/scenes/"
cp -r content/templates "$scratch/content/"
python3 "$scratch/scripts/make_theme1_levels.py" >/dev/null
python3 "$scratch/scripts/make_theme2.py" >/dev/null
lag=""
for scene in Theme1 Theme2; do
    if ! cmp -s "content/scenes/$scene.json" "$scratch/content/scenes/$scene.json"; then
        lag="$lag content/scenes/$scene.json"
    fi
done
if [ -n "$lag" ]; then
    echo "generated levels differ from their generators:$lag" >&2
    echo "run python3 scripts/make_theme1_levels.py, then python3 scripts/make_theme2.py, and commit" >&2
    exit 1
fi
