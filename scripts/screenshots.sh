#!/usr/bin/env bash
# Regenerates the README's pictures in docs/screenshots/: one moment of each theme, driven by the
# autoplay, through the real window (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target steelconvoy
out=docs/screenshots
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

shoot() {  # level frames file
    local run=(build/app/steelconvoy --level "$1" --truck 0 --autoplay --ads never --frames "$2"
               --size 1280x720 --screenshot "$out/$3" --data-dir "$data" --log-level error)
    if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
        xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"
    else
        "${run[@]}"
    fi
    echo "$out/$3"
}

shoot 1 330 theme1.png
shoot 2 420 theme2.png
shoot 10 900 level10.png
# The game's own PNG writer stores pixels uncompressed; the repository keeps them small.
if command -v python3 >/dev/null; then python3 scripts/recompress_png.py "$out"/*.png; fi
