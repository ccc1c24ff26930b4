#!/usr/bin/env bash
# Builds the browser version (./play web) and plays it in headless Chromium on
# 127.0.0.1: first picture, Level 1's walkthrough to the win panel, a save kept
# across a reload. Screenshots in build-web/screens/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${WEB_TEST_NO_BUILD:-}" != 1 ]; then bash scripts/web_build.sh; fi
# Debian's own Python, which sees the python3-websocket package.
exec /usr/bin/python3 web/web_test.py "${WEB_BUILD_DIR:-build-web}"
