#!/usr/bin/env bash
# Builds the browser version into build-web/: installs the web tools when missing,
# builds SDL2 and Bullet for the browser once (build-webdeps/), then the game.
# WEB_JOBS sets the parallel jobs (4 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup_web.sh
bash scripts/web_deps.sh
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
out=${WEB_BUILD_DIR:-build-web}
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DWEB_DEPS_PREFIX="$PWD/build-webdeps/prefix" ${VASSENMOOR_CMAKE_FLAGS:-} >/dev/null
cmake --build "$out" -j "${WEB_JOBS:-4}" --target vassenmoor
echo "web: $out/vassenmoor.html ($(du -ch "$out"/vassenmoor.{html,js,wasm,data} | tail -n1 | cut -f1))"
