#!/usr/bin/env bash
# Fails when an include crosses the layers the other way round:
#   - the engine (src/platform) includes a header of the game or the program;
#   - the game (src/core … src/data) includes an SDL, GL or Bullet header, or the
#     engine's internals (platform/<module>/detail/, where those live);
#   - any source climbs out of its include root with "../".
# The build's include roots already refuse most of this; system headers in
# /usr/include stay reachable whatever the roots say, so this check catches those.
# Usage: scripts/check_layers.sh [repository root]   (default: this checkout)
set -uo pipefail

root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root" || exit 2

game_folders=(core heroes ui enemies mechanisms progress audio data)
game_and_program=("${game_folders[@]}" app)
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'

join() {
    local IFS='|'
    echo "$*"
}

# Prints "file:line: include" for each source under the given folders whose
# include matches the pattern.
offending() {
    local pattern=$1
    shift
    local folders=()
    for f in "$@"; do [ -d "$f" ] && folders+=("$f"); done
    [ ${#folders[@]} -eq 0 ] && return 0
    grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
        "${include}${pattern}" "${folders[@]}"
}

report() {
    local what=$1 found=$2
    [ -z "$found" ] && return 0
    echo "check_layers: $what:" >&2
    echo "$found" | sed 's/^/  /' >&2
    failed=1
}

failed=0

report "the engine includes a header of the game or the program" \
    "$(offending "($(join "${game_and_program[@]}"))/" src/platform)"

third_party='(SDL[^/]*(/|\.h)|SDL2/|GL/|GLES[0-9]*/|EGL/|KHR/|glad/|bt[A-Z][^/]*\.h|Bullet[A-Za-z]*/|LinearMath/|bullet/|platform/[a-z_]+/detail/)'
game_dirs=()
for f in "${game_folders[@]}"; do game_dirs+=("src/$f"); done
report "the game includes SDL, GL or Bullet (or the engine's internals that wrap them)" \
    "$(offending "$third_party" "${game_dirs[@]}")"

report "an include climbs out of its include root with ../ (name the header from its root)" \
    "$(offending '[^">]*\.\./' src)"

if [ "$failed" -ne 0 ]; then
    echo "check_layers: the engine stands alone below the game; see docs/architecture.md" >&2
    exit 1
fi
echo "check_layers: the engine and the game keep to their layers"
