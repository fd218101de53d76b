#!/usr/bin/env bash
# A day of headless play: resident memory and the size of the log as game hours pass. The game
# must stay flat: a bounded sound history, routine lines (a haptic per heartbeat) below the
# default log level, and a log file that rotates at its size limit.
#
# Usage: bench/long_run.sh [build-dir] [game-hours] [log-level]
#   build-dir  default build/bench (a fresh one gets a RelWithDebInfo build)
#   game-hours default 24
#   log-level  the game's default (info) unless given; "debug" logs every heartbeat, to see the
#              rotation at work
# An on-demand check, not part of scripts/test: 24 game hours take about five minutes.
#
# The session plays the tutorial's first purchases (a vein to the brain, so the heart beats into
# it), then waits; the play script writes a state snapshot every game hour, from which the game
# time is read while resident memory is sampled from /proc.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
hours=${2:-24}
level=${3:-}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target heartflow >/dev/null

work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

{
  printf '%s\n' 'wait 12' 'tap btnBlood' 'wait 0.5' 'tap btnAddVein' 'wait 0.5' 'drag Heart Brain' 'wait 0.5'
  for ((h = 1; h <= hours; h++)); do
    # The first hour ends 13.5 s early: the opening above took that long.
    if [ "$h" -eq 1 ]; then echo "wait 3586.5"; else echo "wait 3600"; fi
    echo "state $work/hour.json"
  done
  # Game time to spare after the last snapshot, so the last hour is sampled before the run ends.
  echo "wait inf"
} >"$work/day.play"

data="$work/data"
"$build/heartflow" --headless --data-dir "$data" --play "$work/day.play" ${level:+--log-level "$level"} \
  --seconds "$((hours * 3600 + 900))" \
  >"$work/stderr.txt" 2>&1 &
pid=$!

kb() { awk -v k="$1" '/^'"$1"':/ {print $2}' "/proc/$pid/status" 2>/dev/null || true; }
logbytes() { cat "$data"/heartflow.log* 2>/dev/null | wc -c; }
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }

start=$(date +%s.%N)
printf '%-7s %-7s %-12s %-10s %s\n' "game h" "wall s" "resident MB" "log bytes" "log files"
last=-1 first_rss="" rss=""
while kill -0 "$pid" 2>/dev/null; do
  sleep 0.1
  [ -f "$work/hour.json" ] || continue
  t=$(grep -m1 -o '"time": *[0-9.e+]*' "$work/hour.json" 2>/dev/null | grep -o '[0-9.e+]*$' || true)
  [ -n "$t" ] || continue
  h=$(awk -v t="$t" 'BEGIN { printf "%d", t / 3600 + 0.5 }')
  [ "$h" != "$last" ] || continue
  last=$h
  rss=$(kb VmRSS)
  [ -n "$rss" ] || break
  [ -n "$first_rss" ] || first_rss=$rss
  files=$(cd "$data" && ls heartflow.log* | tr '\n' ' ')
  printf '%-7s %-7s %-12s %-10s %s\n' "$h" "$(awk -v s="$start" -v n="$(date +%s.%N)" 'BEGIN { printf "%.0f", n - s }')" \
    "$(mb "$rss")" "$(logbytes)" "$files"
done
wait "$pid" && code=0 || code=$?
pid=""
[ "$code" -eq 0 ] || { echo "long_run: the game exited $code:"; tail -5 "$work/stderr.txt"; exit 1; }
echo "resident memory: $(mb "${first_rss:-0}") MB after the first game hour, $(mb "${rss:-0}") MB at the end" \
  "(growth $(mb $(( ${rss:-0} - ${first_rss:-0} ))) MB)"
echo "log: $(logbytes) bytes in $(cd "$data" && ls heartflow.log* | wc -l) file(s); terminal output $(wc -c <"$work/stderr.txt") bytes"
