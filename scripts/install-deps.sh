#!/usr/bin/env bash
# Installs the Debian packages the game builds and tests with; does nothing when all are present.
# desktop-file-utils and appstream check the menu entry and the metadata in the suite; dpkg-dev
# gives dpkg-shlibdeps, which works out the .deb's Depends (scripts/make-deb.sh).
set -euo pipefail

packages=(
    cmake g++ ninja-build pkg-config
    libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libepoxy-dev libopenal-dev
    libbox2d-dev libbullet-dev libsqlite3-dev nlohmann-json3-dev libglm-dev
    libspdlog-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth libgl1-mesa-dri libegl-mesa0 libpng-dev
    desktop-file-utils appstream dpkg-dev
)
if [ "${WITH_FUZZ:-0}" = 1 ]; then
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
