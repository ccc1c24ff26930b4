#!/usr/bin/env bash
# Installs what the browser build needs: Emscripten, Chromium for the headless
# page test, and the source packages of SDL2 and Bullet (Emscripten cannot link
# the desktop's prebuilt libraries, and its own SDL2 port would download at build
# time). Only `./play web` calls it; the desktop set-up never does.
set -euo pipefail

packages=(emscripten chromium dpkg-dev libglm-dev nlohmann-json3-dev libstb-dev python3 python3-websocket brotli gzip)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# apt-get source needs deb-src lines for the mirror already configured.
add_source_lines() {
  local list=/etc/apt/sources.list.d/vassenmoor-web-src.sources
  if grep -rqs "^Types:.*deb-src\|^deb-src " /etc/apt/sources.list /etc/apt/sources.list.d/; then return; fi
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $SUDO tee /etc/apt/sources.list.d/vassenmoor-web-src.list >/dev/null
  fi
  echo "setup_web: added source package lines for the configured mirror"
  need_update=1
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

need_update=0
add_source_lines
if [ ${#missing[@]} -gt 0 ]; then need_update=1; fi
if [ "$need_update" = 1 ]; then $SUDO apt-get update -qq; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup_web: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
echo "setup_web: done"
