#!/usr/bin/env bash
# Serves the browser build on this machine: `scripts/web_serve.sh [port] [address]`.
# 127.0.0.1 by default; give the machine's address on the local network to open
# the game on a phone in the same network.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${WEB_BUILD_DIR:-build-web}
port=${1:-8080}
address=${2:-127.0.0.1}
if [ ! -f "$out/vassenmoor.html" ]; then
  echo "web_serve: $out/vassenmoor.html is missing: run ./play web first" >&2
  exit 1
fi
echo "web_serve: open http://$address:$port/vassenmoor.html"
exec python3 -m http.server "$port" --bind "$address" --directory "$out"
