#!/usr/bin/env bash
# Takes docs/screenshots/repair_*.png in a window under Xvfb: a broken path with its markers and
# repair button, the shooting game and the tapping game (the seeds draw one game each).
# Usage: [SIZE=450x1000] tests/e2e/repair_screenshots.sh [HEARTFLOW] [OUT_DIR]
# A SIZE other than the window's default 450x800 adds it to the names.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=$(realpath "${1:-build/dev/heartflow}")
out=$(realpath -m "${2:-$root/docs/screenshots}")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=${SIZE:-450x800}
suffix=""
[ "$size" = 450x800 ] || suffix="_$size"

# shot NAME SEED SCRIPT: plays SCRIPT on a fresh broken-path save and keeps its last picture.
shot() {
  local name=$1 seed=$2 script=$3 d="$work/$1"
  mkdir -p "$d"
  HEARTFLOW="$exe" python3 "$root/tests/game/ui/scripts/busy_save.py" "$d" broken
  printf '%b\nscreenshot %s\n' "$script" "$out/repair_${name}${suffix}.png" > "$d/shot.play"
  xvfb-run -a -s "-screen 0 1280x1200x24" "$exe" --seed "$seed" --data-dir "$d" --window-size "$size" \
    --play "$d/shot.play" >/dev/null 2>&1 || { echo "FAIL: $name"; exit 1; }
  echo "repair_${name}${suffix}.png"
}

shot broken_path 3 'wait 2.5'
shot shooting "${SHOOTING_SEED:-3}" 'wait 1.5\ntap btnActiveVein\nwait 4\npress 540,1300\nmove 660,1060\nwait 0.6'
shot tapping "${TAPPING_SEED:-5}" 'wait 1.5\ntap btnActiveVein\nwait 5.7\ntap virusBad\nwait 0.15'
