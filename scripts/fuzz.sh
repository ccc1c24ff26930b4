#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer under AddressSanitizer and
# UBSan and runs each for a bounded time from a seed corpus of the game's assets and
# the tests' fixtures.
#   scripts/fuzz.sh [SECONDS] [TARGET...]   (default 60 seconds, every target)
# FUZZ_BUILD_DIR (default build-fuzz) and FUZZ_JOBS adjust the build; findings are
# left in $FUZZ_BUILD_DIR/findings/TARGET/ and the exit code is 1.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(level_data scene save_files sound_recipe automation_line replay)
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}

command -v clang++ >/dev/null || bash scripts/setup.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVASSENMOOR_FUZZ=ON -DVASSENMOOR_SANITIZE=ON -DVASSENMOOR_BENCH=OFF >/dev/null
cmake --build "$build_dir" --parallel "$jobs" --target "${targets[@]/#/fuzz_}"

# The seeds of each target: files of the kind it reads.
seeds() {
  case "$1" in
    level_data) find assets/LevelsDataJSON tests/fixtures -path '*LevelsDataJSON*' -name '*.json' ;;
    scene) find assets/Scenes assets/Prefabs tests/fixtures -path '*Scenes*' -name '*.json' -o -path '*Prefabs*' -name '*.json' ;;
    save_files) find tests/fixtures -name 'prefs*.json' -o -name 'Grs*.json' -o -name 'Strs*.json' -o -name 'Upgr*.json' ;;
    sound_recipe) find assets/Audio tests/fixtures -path '*Audio*' -name '*.json' ;;
    automation_line) ;;
    replay) find tests/fixtures -name '*.jsonl' ;;
  esac
}

# Lines and records no file in the tree holds.
builtin_seeds() {
  local dir=$1
  case "$2" in
    save_files)
      printf '{"gearsArray":[true,false]}' >"$dir/grs"
      printf '{"starsArray":[false]}' >"$dir/strs"
      printf '{"upgrades":[{"heroName":0,"healthLevel":1,"energyLevel":0,"actionLevel":2}]}' >"$dir/upgr"
      printf '{"int":{"Gears":5},"float":{"yCameraOffset":10},"string":{"SoundStatus":"ON"}}' >"$dir/prefs" ;;
    automation_line)
      local i=0
      for line in '{"cmd":"state"}' '{"cmd":"step","frames":2}' '{"cmd":"step","seconds":0.1}' \
        '{"cmd":"find","tag":"Hero"}' '{"cmd":"prefs","set":{"Gears":3}}' '{"cmd":"files"}' \
        '{"cmd":"events"}' '{"cmd":"load","scene":"Level1"}' \
        '{"cmd":"get","path":"Heroes/Nora","component":"Hero","field":"health"}' \
        '{"cmd":"set","path":"Heroes","field":"layer","value":3}' \
        '{"cmd":"transform","path":"Heroes","position":{"x":1,"y":2,"z":3}}' \
        '{"cmd":"key","key":"space","action":"down"}' '{"cmd":"joystick","x":1,"y":0}'; do
        printf '%s' "$line" >"$dir/line$((i++))"
      done ;;
    replay)
      printf '{"replay":1,"scene":"Level1","seed":1,"lang":"en","width":1280,"height":720}\n{"dt":0.016}\n' >"$dir/header" ;;
  esac
}

# FUZZ_RUNS makes a run repeatable (CI): that many inputs from a fixed seed instead of a
# stretch of time from a random one.
if [ -n "${FUZZ_RUNS:-}" ]; then
  budget=(-runs="$FUZZ_RUNS" -seed=1)
  span="$FUZZ_RUNS inputs"
else
  budget=(-max_total_time="$seconds")
  span="$seconds s"
fi

status=0
for target in "${targets[@]}"; do
  corpus="$build_dir/corpus/$target"
  findings="$build_dir/findings/$target"
  mkdir -p "$corpus" "$findings"
  while IFS= read -r file; do
    [ -f "$file" ] && cp "$file" "$corpus/seed-$(echo "$file" | tr '/' '_')"
  done < <(seeds "$target")
  builtin_seeds "$corpus" "$target"
  echo "== fuzz_$target for $span ($(ls "$corpus" | wc -l) inputs in the corpus)"
  if ! "$build_dir/fuzz_$target" "${budget[@]}" -timeout=30 -rss_limit_mb=4096 \
      -max_len=65536 -artifact_prefix="$findings/" "$corpus" 2>"$build_dir/fuzz_$target.log"; then
    echo "fuzz_$target: a finding (see $findings and $build_dir/fuzz_$target.log)" >&2
    status=1
  fi
  echo "   corpus now $(ls "$corpus" | wc -l) inputs"
done
exit $status
