#!/usr/bin/env bash
# Takes docs/screenshots/repair_*.png in a window under Xvfb: a broken path with its markers and
# repair button, the shooting game and the tapping game (the seeds draw one game each).
# Usage: tests/e2e/repair_screenshots.sh [HEARTFLOW] [OUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=$(realpath "${1:-build/dev/heartflow}")
out=$(realpath -m "${2:-$root/docs/screenshots}")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME SEED SCRIPT: plays SCRIPT on a fresh broken-path save and keeps its last picture.
shot() {
  local name=$1 seed=$2 script=$3 d="$work/$1"
  mkdir -p "$d"
  HEARTFLOW="$exe" python3 "$root/tests/game/ui/scripts/busy_save.py" "$d" broken
  printf '%b\nscreenshot %s\n' "$script" "$out/repair_${name}.png" > "$d/shot.play"
  xvfb-run -a -s "-screen 0 1280x1200x24" "$exe" --seed "$seed" --data-dir "$d" --window-size 450x800 \
    --play "$d/shot.play" >/dev/null 2>&1 || { echo "FAIL: $name"; exit 1; }
  echo "repair_${name}.png"
}

shot broken_path 3 'wait 2.5'
shot shooting "${SHOOTING_SEED:-3}" 'wait 1.5\ntap btnActiveVein\nwait 4\npress 540,1300\nmove 660,1060\nwait 0.6'
shot tapping "${TAPPING_SEED:-5}" 'wait 1.5\ntap btnActiveVein\nwait 5.7\ntap virusBad\nwait 0.15'
