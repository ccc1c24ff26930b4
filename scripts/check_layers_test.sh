#!/usr/bin/env bash
# Proves scripts/check_layers.sh refuses each kind of crossing include and lets a
# tree that keeps its layers pass. Each case is a file and one line of it.
set -uo pipefail

check="$(cd "$(dirname "$0")" && pwd)/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A small tree that keeps its layers: the engine uses itself and the standard
# library, the game uses the engine, the program uses SDL.
clean_tree() {
    rm -rf "$work/src"
    mkdir -p "$work/src/platform/core" "$work/src/platform/physics/detail" "$work/src/heroes" \
        "$work/src/app"
    printf '#include <vector>\n#include "platform/core/math.h"\n' >"$work/src/platform/core/engine.cpp"
    printf '#include <btBulletDynamicsCommon.h>\n' >"$work/src/platform/physics/detail/world.h"
    printf '#include "platform/core/engine.h"\n// #include <SDL.h> is only a comment\n' \
        >"$work/src/heroes/hero.cpp"
    printf '#include <SDL.h>\n#include "heroes/hero.h"\n' >"$work/src/app/window_loop.cpp"
}

# file | line that must be refused
cases=(
    'src/platform/core/engine.cpp|#include "heroes/hero.h"'
    'src/platform/ui/icon_atlas.cpp|#include "ui/game_icons.h"'
    'src/platform/core/engine.h|  #  include "app/app.h"'
    'src/heroes/hero.cpp|#include <SDL.h>'
    'src/ui/hud.cpp|#include <SDL2/SDL_events.h>'
    'src/core/level.cpp|#include <GL/gl.h>'
    'src/audio/music.cpp|#include <btBulletDynamicsCommon.h>'
    'src/enemies/enemy.cpp|#include <LinearMath/btVector3.h>'
    'src/mechanisms/gate.h|#include <BulletCollision/CollisionShapes/btBoxShape.h>'
    'src/progress/save.cpp|#include "platform/render/detail/gl_api.h"'
    'src/data/record.cpp|#include "../platform/core/engine.h"'
)

failures=0
clean_tree
if ! out=$(bash "$check" "$work" 2>&1); then
    echo "FAIL: a tree that keeps its layers is refused:"
    echo "$out"
    failures=$((failures + 1))
fi

for c in "${cases[@]}"; do
    file=${c%%|*}
    line=${c#*|}
    clean_tree
    mkdir -p "$work/$(dirname "$file")"
    echo "$line" >>"$work/$file"
    if out=$(bash "$check" "$work" 2>&1) || ! grep -qF "$file" <<<"$out"; then
        echo "FAIL: $file with '$line' passes the layer check:"
        echo "$out"
        failures=$((failures + 1))
    fi
done

total=$((${#cases[@]} + 1))
echo "check_layers: $((total - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
