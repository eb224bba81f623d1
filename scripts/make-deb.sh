#!/usr/bin/env bash
# Builds the Debian package build/steelconvoy_<version>_<arch>.deb from a Release build and
# prints its control fields; `apt install ./build/steelconvoy_*.deb` installs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target steelconvoy
(cd build && cpack -G DEB)
deb=$(ls -t build/steelconvoy_*.deb | head -1)
dpkg-deb --field "$deb" Package Version Section Depends
echo "$deb"
