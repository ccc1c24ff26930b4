#!/usr/bin/env bash
# Plays every walkthrough under the run conditions that shift touch positions and
# timing by a hair (seed, window shape, language, recording, another build) and
# tabulates what each run earned. A walkthrough that wins only on one exact run asks
# for timing a touch player cannot give, and is a flaky test besides.
#   scripts/walkthrough_variants.sh [-j JOBS] [-l "1 4 6"] [-o DIR] BINARY [BINARY...]
# Each BINARY is a built vassenmoor; its build directory's name labels its rows.
# The table goes to stdout and DIR/table.txt (default /tmp/walkthrough_variants), every
# run's own output to DIR/runs/. The exit code is 1 when any run falls short of three
# stars, three gears and no death.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=4
levels=""
out=/tmp/walkthrough_variants
while getopts "j:l:o:" opt; do
  case "$opt" in
    j) jobs=$OPTARG ;;
    l) levels=$OPTARG ;;
    o) out=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { echo "usage: $0 [-j JOBS] [-l LEVELS] [-o DIR] BINARY..." >&2; exit 2; }

# One condition changed at a time from the plain run, then all of them at once; an
# empty --assets folder in front of the built-in assets changes nothing a level reads.
variants=(
  "plain|"
  "seed2|--seed 2"
  "seed3|--seed 3"
  "seed4|--seed 4"
  "seed5|--seed 5"
  "844x390|--size 844x390"
  "720x1280|--size 720x1280"
  "ru|--lang ru"
  "record|--record @REC@"
  "assets|--assets @EMPTY@"
  "all|--seed 4 --size 720x1280 --lang ru --record @REC@ --assets @EMPTY@"
)

if [ -z "$levels" ]; then
  levels=$(ls assets/Walkthroughs | sed -n 's/^Level\([0-9]*\)\.json$/\1/p' | sort -n | tr '\n' ' ')
fi

rm -rf "$out/runs"
mkdir -p "$out/runs" "$out/empty_assets"
jobs_file="$out/jobs.txt"
: >"$jobs_file"
for bin in "$@"; do
  [ -x "$bin" ] || { echo "$bin is not a built game" >&2; exit 2; }
  build=$(basename "$(dirname "$(realpath "$bin")")")
  for level in $levels; do
    for v in "${variants[@]}"; do
      echo "$(realpath "$bin")|$build|$level|$v" >>"$jobs_file"
    done
  done
done

play_one() {
  IFS='|' read -r bin build level name flags <<<"$1"
  local run="$2/runs/$build.Level$level.$name"
  flags=${flags//@REC@/$run.rec.jsonl}
  flags=${flags//@EMPTY@/$2/empty_assets}
  # shellcheck disable=SC2086
  timeout 900 nice -n 10 "$bin" --walkthrough "assets/Walkthroughs/Level$level.json" \
    --max-seconds 180 $flags >"$run.out" 2>"$run.err" || true
}
export -f play_one
tr '\n' '\0' <"$jobs_file" | xargs -0 -P "$jobs" -I{} bash -c 'play_one "$1" "$2"' _ {} "$out"

# One row per run: what it earned, and why it did not win when it did not.
row() { printf '%-17s %-8s %-9s %-4s %-6s %-6s %-7s %-7s %s\n' "$@"; }
{
  row build level variant win stars gears deaths seconds "why not"
  while IFS='|' read -r bin build level name flags; do
    run="$out/runs/$build.Level$level.$name"
    said=$(grep -h -m1 "^walkthrough " "$run.out" || true)
    said=${said#walkthrough Level$level.json: }
    win=no stars=- gears=- deaths=- seconds=- why=""
    if [[ $said =~ ^(.*)\ (in|after)\ ([0-9.]+)\ s,\ ([0-9])\ stars?,\ ([0-9])\ of\ 3\ gears,\ ([0-9]+)\ deaths?$ ]]; then
      seconds=${BASH_REMATCH[3]} stars=${BASH_REMATCH[4]} gears=${BASH_REMATCH[5]}
      deaths=${BASH_REMATCH[6]}
      if [ "${BASH_REMATCH[1]}" = win ]; then win=yes; else why=${BASH_REMATCH[1]}; fi
    else
      why="no result: $(tail -1 "$run.err" 2>/dev/null)"
    fi
    row "$build" "Level$level" "$name" "$win" "$stars" "$gears" "$deaths" "$seconds" "$why"
  done <"$jobs_file"
} | tee "$out/table.txt"
awk 'NR > 1 && !($4 == "yes" && $5 == 3 && $6 == 3 && $7 == 0) { bad++ }
     END { printf "%d of %d runs short of a win with 3 stars, 3 gears, no death\n", bad, NR - 1
           exit bad > 0 }' "$out/table.txt"
