#!/usr/bin/env bash
# Makes the program's icon set in data/icons/hicolor/ from the game's own first truck: the
# program renders a small icon scene (the truck template on a sky, seen from the front three
# quarters) through its window, and ImageMagick rounds the corners and scales the picture to
# every size the desktop asks for. Run it by hand after changing the truck's model; the PNGs
# are kept in the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v convert >/dev/null || { echo "make-icons.sh needs ImageMagick (convert)" >&2; exit 2; }
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target steelconvoy

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The game's content with one more scene, so the truck comes from the very template it plays with.
cp -r content "$work/content"
cat >"$work/content/scenes/Icon.json" <<'SCENE'
{
  "objects": [
    {"name": "Main Camera", "position": [3.3, 0.8, -5.5], "rotation": [4, -32, 0],
     "components": [{"type": "Camera", "fieldOfView": 42, "clearFlags": "Skybox",
                     "skyTop": [0.16, 0.36, 0.70], "skyBottom": [0.93, 0.72, 0.40]}]},
    {"name": "Sun", "rotation": [40, -60, 0],
     "components": [{"type": "Light", "lightType": "Directional", "intensity": 1.15}]},
    {"name": "Ground", "position": [0, -1.75, 0],
     "components": [{"type": "MeshRenderer", "shape": {"kind": "Box", "size": [40, 1, 40]},
                     "material": {"color": [0.42, 0.62, 0.30]}}]},
    {"name": "Truck", "template": "trucks/truck0", "position": [0, 0, 0]}
  ]
}
SCENE
sed -i 's/"scenes": \[/"scenes": ["Icon", /' "$work/content/project.json"

run=(build/app/steelconvoy --content "$work/content" --scene Icon --frames 1 --size 512x512
     --screenshot "$work/icon.png" --data-dir "$work/data" --log-level error)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1024x768x24" "${run[@]}"
else
    "${run[@]}"
fi

# A rounded square, as desktop icons of games usually are: 12 % corner radius.
convert -size 512x512 xc:none -fill white -draw "roundrectangle 0,0 511,511 62,62" "$work/mask.png"
convert "$work/icon.png" "$work/mask.png" -alpha off -compose CopyOpacity -composite "$work/rounded.png"
for size in 16 22 24 32 48 64 128 256 512; do
    out=data/icons/hicolor/${size}x${size}/apps
    mkdir -p "$out"
    convert "$work/rounded.png" -filter Lanczos -resize "${size}x${size}" -strip "PNG32:$out/steelconvoy.png"
    echo "$out/steelconvoy.png"
done
