#!/usr/bin/env bash
# Regenerates the README's pictures in docs/screenshots/: one moment of each theme, driven by the
# autoplay, and a contact sheet of every screen at 1280x720 (docs/screenshots/screens-1280x720.png).
# `--sheets` also makes the sheets at 1024x768 and 2560x1080 in build/screenshots/ (kept out of
# the repository); `--sheet WxH` makes only that one there, with its screens beside it. Every picture comes through the real window
# (SDL's offscreen driver), each screen reached by an input timeline of clicks by object path.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v montage >/dev/null || { echo "screenshots.sh needs ImageMagick (apt install imagemagick)" >&2; exit 1; }
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target steelconvoy
out=docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen

shoot() {  # level frames file
    build/app/steelconvoy --level "$1" --truck 0 --autoplay --ads never --frames "$2" --size 1280x720 \
        --screenshot "$out/$3" --data-dir "$work/theme" --log-level error 2>/dev/null
    echo "$out/$3"
}

# screen NAME SIZE FRAMES TIMELINE [ARGS...]: one screen, from a fresh progress folder.
screen() {
    local name=$1 size=$2 frames=$3 timeline=$4
    shift 4
    rm -rf "$work/data"
    printf '%b' "$timeline" >"$work/input.txt"
    build/app/steelconvoy --size "$size" --frames "$frames" --input "$work/input.txt" --data-dir "$work/data" \
        --screenshot "$work/$size/$name.png" --log-level error "$@" 2>/dev/null || true
}

# The menu side: the welcome popup is claimed first.
claim='150 ui-click "AdManager/Popups/Welcome/Claim"\n'
levels="${claim}"'200 ui-click "Canvas/MenuPage/Play"\n'
hud='--level 1 --truck 0 --ads never'

sheet() {  # SIZE OUTPUT
    local size=$1
    mkdir -p "$work/$size"
    screen 1-boot "$size" 12 ''
    screen 2-welcome "$size" 140 ''
    screen 3-menu "$size" 300 "$claim"
    screen 4-settings "$size" 300 "${claim}"'200 ui-click "Canvas/MenuPage/Settings"\n'
    screen 5-quit-popup "$size" 290 "${claim}"'220 key-down escape\n222 key-up escape\n'
    screen 6-levels "$size" 290 "$levels"
    local garage="${levels}"'280 ui-click "Canvas/LevelSelection/ViewAnchor/LevelsView/Levels/Level1/Unlocked"\n'
    screen 7-garage-offer "$size" 400 "$garage"
    screen 8-garage "$size" 480 "${garage}"'400 ui-click "Canvas/Garage/ExtraCoins/Close"\n'
    screen 9-weapons "$size" 370 "${levels}"'280 ui-click "Canvas/LevelSelection/WeaponsBtn"\n'
    screen 10-ad "$size" 330 "${levels}"'280 ui-click "Canvas/LevelSelection/WatchUnlock"\n' --ads always
    screen 11-hud-hint "$size" 110 '' $hud
    screen 12-pause "$size" 140 '100 ui-click "Canvas/Hud/PauseButton"\n' $hud
    screen 13-crash "$size" 800 '' $hud --autoplay --autoplay-fall
    screen 14-complete "$size" 3000 '' $hud --autoplay
    screen 15-fail "$size" 190 '100 ui-click "Canvas/Hud/PauseButton"\n140 ui-click "Canvas/Pause/Home"\n' $hud
    montage "$work/$size"/{1,2,3,4,5,6,7,8,9,10,11,12,13,14,15}-*.png -tile 4x -geometry 480x+6+6 \
        -background '#101418' -title "Steel Convoy, every screen at $size" -fill white "$2"
    echo "$2"
}

if [ "${1:-}" = "--sheet" ]; then
    mkdir -p build/screenshots
    sheet "$2" "build/screenshots/screens-$2.png"
    rm -rf "build/screenshots/$2" && cp -r "$work/$2" build/screenshots/
    exit 0
fi
shoot 1 330 theme1.png
shoot 2 420 theme2.png
shoot 10 900 level10.png
sheet 1280x720 "$out/screens-1280x720.png"
# 256 colours keep the sheet a few hundred kilobytes; its flat UI colours come through.
convert "$out/screens-1280x720.png" -strip -colors 256 "PNG8:$out/screens-1280x720.png"
if [ "${1:-}" = "--sheets" ]; then
    mkdir -p build/screenshots
    sheet 1024x768 build/screenshots/screens-1024x768.png
    sheet 2560x1080 build/screenshots/screens-2560x1080.png
fi
# The game's own PNG writer stores pixels uncompressed; the repository keeps them small.
if command -v python3 >/dev/null; then python3 scripts/recompress_png.py "$out"/theme1.png "$out"/theme2.png "$out"/level10.png; fi
