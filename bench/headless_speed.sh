#!/usr/bin/env bash
# Headless speed of the real executable on a mid-game save, on both stores: game seconds per
# wall second with 1/60 s steps. The save is the end of the golden one-hour session
# (tests/e2e/golden/one_hour_records.json), written into a fresh data directory before each run.
# Each store runs `runs` times; the best and the median are printed (the machine is shared).
#
# Usage: bench/headless_speed.sh [build-dir] [game-seconds] [runs]
# Targets: SQLite store >= 1500x, in-memory store >= 3000x.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
seconds=${2:-600}
runs=${3:-5}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target heartflow >/dev/null
exe="$build/heartflow"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# seed DIR: a store holding the golden session's records, as the game writes them.
seed() {
  mkdir -p "$1"
  {
    echo "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value);"
    jq -r '.records | to_entries[] |
      "INSERT INTO prefs VALUES(\(.key | @json | gsub("\""; "'"'"'")), '"'"'string'"'"', \(.value | tojson | gsub("'"'"'"; "'"'"''"'"'") | "'"'"'" + . + "'"'"'"));"' \
      "$root/tests/e2e/golden/one_hour_records.json"
  } | sqlite3 "$1/prefs.db"
}

# run STORE: prints the game-seconds-per-wall-second of one run.
run() {
  local data="$work/data.$1.$RANDOM"
  seed "$data"
  local start end
  start=$(date +%s.%N)
  "$exe" --headless --data-dir "$data" --store "$1" --seconds "$seconds" >/dev/null 2>"$work/err" ||
    { echo "headless_speed: the $1 run failed:" >&2; cat "$work/err" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v s="$seconds" -v a="$start" -v b="$end" 'BEGIN { printf "%.0f\n", s / (b - a) }'
  rm -rf "$data"
}

declare -A best median
for store in sqlite memory; do
  results=()
  for ((i = 0; i < runs; i++)); do results+=("$(run "$store")"); done
  sorted=($(printf '%s\n' "${results[@]}" | sort -n))
  best[$store]=${sorted[$((runs - 1))]}
  median[$store]=${sorted[$((runs / 2))]}
  echo "$store: ${seconds} game s per run; x real time per run: ${results[*]}"
done
printf 'store    best      median    target\n'
printf 'sqlite   %-8s  %-8s  >= 1500x\n' "${best[sqlite]}x" "${median[sqlite]}x"
printf 'memory   %-8s  %-8s  >= 3000x\n' "${best[memory]}x" "${median[memory]}x"
awk -v s="${best[sqlite]}" -v m="${best[memory]}" 'BEGIN { printf "memory / sqlite: %.2f\n", m / s }'
