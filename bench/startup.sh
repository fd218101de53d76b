#!/usr/bin/env bash
# Start-up and memory of the windowed game: the time from process start to the first presented
# frame (the window logs it: "window: first frame presented N ms after process start") and the
# resident memory after some seconds of play, for the game itself and for the platform's own
# window benchmark (bench_startup_window, the window and renderer alone).
#
# Usage: bench/startup.sh [build-dir] [seconds] [runs]
# Without a DISPLAY it starts a private Xvfb for the runs. Targets: first frame within 300 ms,
# under 100 MB resident.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
seconds=${2:-5}
runs=${3:-5}

# A fresh build directory gets an optimised build; an existing one keeps its own settings.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target heartflow bench_startup_window >/dev/null

xvfb_pid=""
work=$(mktemp -d)
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "startup: no DISPLAY and no Xvfb" >&2; exit 1; }
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" 2>/dev/null &
  xvfb_pid=$!
  read -r -t 10 num <"$work/displayfd" || { echo "startup: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$num"
fi

# measure NAME CMD... : runs the command $runs times; prints the median and worst first-frame time
# and the median and worst resident set after $seconds seconds.
measure() {
  local name=$1; shift
  local firsts=() rss=() hwm=()
  for ((i = 0; i < runs; i++)); do
    local log="$work/$name.$i.log" data="$work/data.$name.$i"
    mkdir -p "$data"
    HEARTFLOW_DATA="$data" "$@" >"$log" 2>&1 &
    local pid=$!
    sleep "$seconds"
    if [ -r "/proc/$pid/status" ]; then
      rss+=("$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")")
      hwm+=("$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")")
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    local ms
    ms=$(grep -ho 'first frame presented [0-9]* ms' "$log" "$data/heartflow.log" 2>/dev/null | head -1 | awk '{print $4}' || true)
    [ -n "$ms" ] && firsts+=("$ms")
  done
  if [ ${#firsts[@]} -eq 0 ] || [ ${#rss[@]} -eq 0 ]; then
    echo "$name: not measured (no first-frame line or the process ended early); last log:"
    sed 's/^/  /' "$work/$name.$((runs - 1)).log" | tail -5
    return
  fi
  median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
  worst() { printf '%s\n' "$@" | sort -n | tail -1; }
  mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }
  printf '%-12s first frame: median %4d ms, worst %4d ms | resident after %ss: median %s MB, worst %s MB, peak %s MB (%d runs)\n' \
    "$name" "$(median "${firsts[@]}")" "$(worst "${firsts[@]}")" "$seconds" \
    "$(mb "$(median "${rss[@]}")")" "$(mb "$(worst "${rss[@]}")")" "$(mb "$(worst "${hwm[@]}")")" "${#firsts[@]}"
}

echo "display $DISPLAY, $(nproc) cores, $runs runs each"
measure window-only "$build/bench/bench_startup_window" "$((seconds + 5))"
measure heartflow sh -c "exec '$build/heartflow' --data-dir \"\$HEARTFLOW_DATA\" --seconds $((seconds + 5))"
