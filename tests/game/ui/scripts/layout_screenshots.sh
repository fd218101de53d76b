#!/usr/bin/env bash
# Takes the layout screenshots of docs/screenshots/layout_*.png and ads_*.png: every screen of the
# game in a busy moment, in a window under Xvfb, at 450x800 (9:16) and 450x1000 (9:20).
# Usage: tests/game/ui/scripts/layout_screenshots.sh [HEARTFLOW] [OUT_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "${1:-build/dev/heartflow}")
out=$(realpath -m "${2:-docs/screenshots}")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME VARIANT SCRIPT [PREFIX]: plays SCRIPT on a fresh save of VARIANT ("new" for a new
# player) and keeps the picture its last line takes, at both sizes, as PREFIX_NAME_SIZE.png
# (PREFIX: layout). Every ad fills (fill=RATE before the call says otherwise), soon: the banner is
# up from about half a second; the ads are short.
shot() {
  local name=$1 variant=$2 script=$3 prefix=${4:-layout}
  for size in 450x800 450x1000; do
    local d="$work/$name-$size"
    rm -rf "$d"; mkdir -p "$d"
    [ "$variant" = new ] || HEARTFLOW="$exe" python3 "$here/busy_save.py" "$d" "$variant"
    printf '{"fillRate": %s, "loadSeconds": 0.2, "rewardedSeconds": 5, "interstitialSeconds": 3}\n' "${fill:-1}" > "$d/ads.json"
    printf '%b\nscreenshot %s\n' "$script" "$out/${prefix}_${name}_${size}.png" > "$d/shot.play"
    xvfb-run -a -s "-screen 0 1280x1200x24" "$exe" --data-dir "$d" --window-size "$size" \
      --play "$d/shot.play" >/dev/null 2>&1 || { echo "FAIL: $name at $size"; exit 1; }
    echo "${prefix}_${name}_${size}.png"
  done
}

shot opening new 'wait 2.5'
shot tutorial_blood new 'wait 12'
shot tutorial_vein new 'wait 12\ntap btnBlood\nwait 0.6'
shot main_running_dry empty 'wait 1.2'
shot organ_right right 'wait 1.5'
shot organ_drying drying 'wait 1.5'
shot organ_locked lock 'wait 1.5'
shot drawing_vein rich 'wait 1\ntap btnAddVein\nwait 0.5'
shot new_organ dried 'wait 1\ntap btnUnlock\nwait 1.5'
shot body_complete complete 'wait 1.5'
shot settings dry 'wait 1\ntap btnSetting\nwait 1'
# No ad fills: no video, and no banner either.
fill=0 shot no_video dry 'wait 1\ntap btnBlood/objAds/btnADS\nwait 0.6'
# A player who keeps tapping the dry heart stops it: sixty taps, then the attack's screen.
shot heart_attack empty "wait 0.5$(printf '\\ntap-if Heart\\nwait 0.25%.0s' $(seq 60))\\nwait 1.5"
# The drying lesson in the dryer: the free heater bought, the first piece on it.
shot dryer drying 'wait 1\ntap dryerBtn\nwait 3.5\ntap UIDryerPruchase0/purchaseBtn\nwait 0.5\ntap OrganPlate0\nwait 2.5'

# The boosts and ads (docs/ads.md): an offer, its video, the gauge of the boost it paid for, and
# the thank-you panel after the interstitial that follows a declined offer.
shot offer dry 'wait 1\ntap btnDoubleIncome\nwait 0.8' ads
shot video dry 'wait 1\ntap btnDoubleIncome\nwait 0.8\ntap OfferDoubleIncome/btnWatchADS\nwait 1.5' ads
shot gauges dry 'wait 1\ntap btnDoubleIncome\nwait 0.8\ntap OfferDoubleIncome/btnWatchADS\nwait 6\ntap btnCloseAd\nwait 1.5' ads
# Interstitials wait out their cooldown, 90 s from the start: the auto click offer comes then.
shot thanks dry 'wait-for OfferAutoClick/btnNoThanks 120\nwait 0.5\ntap OfferAutoClick/btnNoThanks\nwait 1\ntap btnCloseAd\nwait 1.2' ads

# The game writes its pictures quickly, not small; squeeze them for the docs when ImageMagick is here.
if command -v convert >/dev/null; then
  for f in "$out"/layout_*.png "$out"/ads_*.png; do convert "$f" -strip -define png:compression-level=9 "$f"; done
fi
