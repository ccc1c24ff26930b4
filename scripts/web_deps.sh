#!/usr/bin/env bash
# Builds SDL2 and Bullet for the browser from Debian's source packages, with
# Emscripten, into build-webdeps/prefix, beside the header-only libraries the game
# uses. A finished prefix is kept: later builds reuse it.
set -euo pipefail
cd "$(dirname "$0")/.."

deps=${WEB_DEPS_DIR:-$PWD/build-webdeps}
prefix="$deps/prefix"
jobs=${WEB_JOBS:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

if [ -f "$prefix/.complete" ]; then
  echo "web_deps: $prefix is ready"
  exit 0
fi
mkdir -p "$deps/src" "$prefix/include"

fetch_source() {  # package, then the folder glob apt-get source unpacks to
  local package=$1 pattern=$2
  if ! compgen -G "$deps/src/$pattern" >/dev/null; then
    (cd "$deps/src" && apt-get source -qq "$package" >/dev/null)
  fi
  compgen -G "$deps/src/$pattern" | head -n1
}

sdl_source=$(fetch_source libsdl2 'libsdl2-2*/')
bullet_source=$(fetch_source bullet 'bullet-3*/')

echo "web_deps: SDL2 from $sdl_source"
emcmake cmake -S "$sdl_source" -B "$deps/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >/dev/null
cmake --build "$deps/sdl2" -j "$jobs" >/dev/null
cmake --install "$deps/sdl2" >/dev/null

echo "web_deps: Bullet from $bullet_source"
emcmake cmake -S "$bullet_source" -B "$deps/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=ON \
  -DCMAKE_POLICY_DEFAULT_CMP0077=NEW >/dev/null
cmake --build "$deps/bullet" -j "$jobs" >/dev/null
cmake --install "$deps/bullet" >/dev/null

# Header-only libraries: the desktop's Debian packages, copied beside the others
# because Emscripten's sysroot hides /usr/include.
cp -r /usr/include/glm "$prefix/include/"
cp -r /usr/include/nlohmann "$prefix/include/"
mkdir -p "$prefix/include/stb" "$prefix/share/cmake"
cp /usr/include/stb/*.h "$prefix/include/stb/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/" 2>/dev/null || true
cp -r /usr/lib/cmake/glm "$prefix/share/cmake/" 2>/dev/null || true
touch "$prefix/.complete"
echo "web_deps: done"
