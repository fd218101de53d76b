#!/usr/bin/env bash
# Takes the layout screenshots of docs/screenshots/layout_*.png: every screen of the game in a
# busy moment, in a window under Xvfb, at 450x800 (9:16) and 450x1000 (9:20).
# Usage: tests/game/ui/scripts/layout_screenshots.sh [HEARTFLOW] [OUT_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "${1:-build/dev/heartflow}")
out=$(realpath -m "${2:-docs/screenshots}")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME VARIANT SCRIPT: plays SCRIPT on a fresh save of VARIANT ("new" for a new player) and
# keeps the picture its last line takes, at both sizes.
shot() {
  local name=$1 variant=$2 script=$3
  for size in 450x800 450x1000; do
    local d="$work/$name-$size"
    rm -rf "$d"; mkdir -p "$d"
    [ "$variant" = new ] || HEARTFLOW="$exe" python3 "$here/busy_save.py" "$d" "$variant"
    printf '%b\nscreenshot %s\n' "$script" "$out/layout_${name}_${size}.png" > "$d/shot.play"
    xvfb-run -a -s "-screen 0 1280x1200x24" "$exe" --data-dir "$d" --window-size "$size" \
      --play "$d/shot.play" >/dev/null 2>&1 || { echo "FAIL: $name at $size"; exit 1; }
    echo "layout_${name}_${size}.png"
  done
}

shot opening new 'wait 2.5'
shot tutorial_blood new 'wait 12'
shot tutorial_vein new 'wait 12\ntap btnBlood\nwait 0.6'
shot main_running_dry empty 'wait 0.5\ntap dryerBtn\nwait 0.3'
shot main_notice dry 'wait 1.5\ntap dryerBtn\nwait 0.4'
shot organ_right right 'wait 1.5'
shot organ_drying drying 'wait 1.5'
shot organ_locked lock 'wait 1.5'
shot drawing_vein rich 'wait 1\ntap btnAddVein\nwait 0.5'
shot new_organ dried 'wait 1\ntap btnUnlock\nwait 1.5'
shot body_complete complete 'wait 1.5'
shot settings dry 'wait 1\ntap btnSetting\nwait 1'
shot no_video dry 'wait 1\ntap btnBlood/objAds/btnADS\nwait 0.6'
shot heart_attack empty 'wait 4'

# The game writes its pictures quickly, not small; squeeze them for the docs when ImageMagick is here.
if command -v convert >/dev/null; then
  for f in "$out"/layout_*.png; do convert "$f" -strip -define png:compression-level=9 "$f"; done
fi
