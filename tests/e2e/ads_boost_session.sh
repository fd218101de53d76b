#!/usr/bin/env bash
# The boost offers played headless through the real executable: an offer opens after its period,
# the player watches it and the boost runs; a declined offer goes; a video closed early pays
# nothing; and with no ad to fill, pressing WATCH opens the notice. Usage: ads_boost_session.sh HEARTFLOW
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/ads_settings.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

session() {  # fill rate, output folder, play script
  write_ads_json "$work/$2/d" "$1"
  sed "s|OUT|$work/$2|g" "$3" >"$work/$2/session.play"
  "$exe" --headless --seed 3 --data-dir "$work/$2/d" --play "$work/$2/session.play" >"$work/$2/log.txt" 2>&1 || {
    echo "session $2 failed:"; tail -20 "$work/$2/log.txt"; exit 1; }
}

session 1 filled "$here/ads_boost_session.play"
python3 - "$work/filled" <<'PY'
import json, sys
d = sys.argv[1]
s = [json.load(open(f"{d}/{n}.json")) for n in ("1_offer", "2_video", "3_boost", "4_declined", "5_closed_early")]
def check(ok, what):
    if not ok:
        print("FAILED:", what); sys.exit(1)
check(s[0]["boostOffers"] == ["AutoClick"], f"the auto click offer is open: {s[0]['boostOffers']}")
check(s[0]["ads"]["rewardedLoaded"], "a rewarded video is loaded when the offer opens")
check(s[1]["ads"]["showing"] == "rewarded" and s[1]["boostOffers"] == [], "the video plays and the offer closed")
check(s[1]["boosts"] == {}, "nothing is paid while the video plays")
check(s[2]["ads"]["showing"] == "" and 55 < s[2]["boosts"].get("AutoClick", 0) <= 60, f"auto click runs: {s[2]['boosts']}")
check(s[2]["ads"]["banner"], "the banner shows")
check(s[3]["boostOffers"] == [], "the declined capsule offer is gone")
check(s[4]["boosts"] == {} and s[4]["ads"]["showing"] == "", f"a video closed early pays nothing: {s[4]['boosts']}")
check(s[4]["time"] > s[2]["time"] + 60, "the first auto click had ended before the second offer")
print("filled session ok")
PY

# No ad ever fills: pressing WATCH opens the notice instead, and nothing is paid.
head -n "$(grep -n 'state OUT/1_offer.json' "$here/ads_boost_session.play" | cut -d: -f1)" "$here/ads_boost_session.play" >"$work/empty.play"
printf 'tap OfferAutoClick/btnWatchADS\nwait 0.2\nstate OUT/notice.json\n' >>"$work/empty.play"
session 0 empty "$work/empty.play"
python3 - "$work/empty/notice.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
if "PanelNotify" not in s["panels"] or s["boosts"] or s["ads"]["rewardedLoaded"]:
    print("FAILED: the notice opens and nothing is paid:", s["panels"], s["boosts"], s["ads"]); sys.exit(1)
print("empty session ok")
PY
