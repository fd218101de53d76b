#!/usr/bin/env bash
# CPU use of the windowed game under Xvfb, mid-game, with SDL's software renderer (the window's
# own choice on a machine without a GPU): a returning player with five organ paths of level-3
# veins, played for some seconds; the share of one core is the process's user + system time
# (from /proc/<pid>/stat) over the measured seconds, after a warm-up. Also writes a screenshot of
# the last frame, to look at.
#
# Usage: bench/render_cpu.sh [build-dir] [seconds] [runs]
# Target: at most 25 % of a core at 60 frames a second.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
seconds=${2:-10}
runs=${3:-3}
warmup=3

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target heartflow >/dev/null
command -v sqlite3 >/dev/null || { echo "render_cpu: needs the sqlite3 shell to seed the save" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "render_cpu: no DISPLAY and no Xvfb" >&2; exit 1; }
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" 2>/dev/null &
  xvfb_pid=$!
  read -r -t 10 num <"$work/displayfd" || { echo "render_cpu: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$num"
fi

# seed DIR: the save of a returning player in the middle of the game.
seed() {
  mkdir -p "$1"
  local veins='[3,3,3,3,3]'
  local body
  body=$(printf '{"IsChangeData":false,"vensSaves":[%s],"chapter":1,"currentLevel":12,"currentExp":0,"profitAmount":2.0,"bloodCoin":{"value":5000.0,"exp":0},"levelBloodSave":20,"levelVeinSave":10,"nextBodyPath":6}' \
    "$(for t in 1 2 3 4 5; do printf '{"bodyType":%d,"level":%s},' "$t" "$veins"; done | sed 's/,$//')")
  sqlite3 "$1/prefs.db" <<SQL
CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value);
INSERT OR REPLACE INTO prefs VALUES('ResourseSave','string','{"IsChangeData":false,"firstGame":false,"noAds":false}');
INSERT OR REPLACE INTO prefs VALUES('BodyDataSave','string','$body');
SQL
}

ticks=$(getconf CLK_TCK)
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }
echo "display $DISPLAY, $(nproc) cores, $runs runs of ${seconds}s after ${warmup}s warm-up"
for ((i = 0; i < runs; i++)); do
  data="$work/data.$i"
  seed "$data"
  "$build/heartflow" --data-dir "$data" --seconds $((warmup + seconds + 2)) --screenshot "$work/last.png" >"$work/log.$i" 2>&1 &
  pid=$!
  sleep "$warmup"
  c0=$(cpu_of "$pid"); t0=$(date +%s.%N)
  sleep "$seconds"
  c1=$(cpu_of "$pid"); t1=$(date +%s.%N)
  wait "$pid" || { echo "run $i: the game failed:"; tail -5 "$work/log.$i"; exit 1; }
  awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$ticks" -v run="$i" \
    'BEGIN { printf "run %d: %.1f %% of a core\n", run, 100 * (c1 - c0) / hz / (t1 - t0) }'
done
cp "$work/last.png" "${TMPDIR:-/tmp}/heartflow-render-cpu.png" && echo "last frame: ${TMPDIR:-/tmp}/heartflow-render-cpu.png"
