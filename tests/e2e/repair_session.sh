#!/usr/bin/env bash
# A whole session from a fresh data directory to a virus and its repair through the tapping game:
# the brain's veins break, the button leads behind the fade into the game, every virus is tapped,
# and back in the main mode the brain gets blood again.
# Usage: repair_session.sh HEARTFLOW [SCREENSHOT_DIR]
set -euo pipefail
exe=$1
shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p "$work/d"
# No ad fills: offers are declined, so the session is about the virus and its repair.
cat >"$work/d/ads.json" <<'JSON'
{"sdkKey":"e2e-key","interstitialAdUnitId":"e2e-inter","rewardedAdUnitId":"e2e-rewarded",
 "bannerAdUnitId":"e2e-banner","fillRate":0,"loadSeconds":1,"interstitialSeconds":5,
 "rewardedSeconds":15,"interstitialRevenue":0.01,"rewardedRevenue":0.02,"bannerRevenue":0.001}
JSON
"$exe" --headless --seed 11 --data-dir "$work/d" --play "$here/repair_session.play" --state-out "$work/end.json" \
  >"$work/log.txt" 2>&1 || { tail -n 30 "$work/log.txt"; exit 1; }
python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
BRAIN = 1

def state(name):
    return json.load(open(os.path.join(work, name)))

def blood(s, organ):
    for entry in s["records"]["BodyDataSave"]["bloodCountForBodyPath"]:
        if entry["bodyType"] == organ:
            return entry["currentBlood"]
    return 0

failures = []
def check(ok, what):
    if not ok:
        failures.append(what)

five = state("five_veins.json")["records"]["BodyDataSave"]
check(any(v["bodyType"] == BRAIN and len(v["level"]) == 5 for v in five["vensSaves"]), f"five veins on the brain: {five['vensSaves']}")
check(five["canAddVeinFix"], "the fifth vein lets viruses in")

broken = state("broken.json")
check(broken["repair"]["brokenPaths"] == ["Brain"], f"the brain is broken: {broken['repair']}")
check(broken["repair"]["markers"] == 5, f"a marker on each of its five veins: {broken['repair']}")
check("PanelVeinNeedFix" in broken["panels"], "the repair button shows")

game = state("game.json")
check(game["mode"] == "MiniGameShooting" and game["repair"].get("running", {}).get("game") == "tapping",
      f"the tapping game runs: {game['mode']} {game['repair']}")
check("PanelGameMouseVirus" in game["panels"],
      f"its panel shows: {game['panels']}")

repaired = state("repaired.json")
check(repaired["repair"]["brokenPaths"] == [] and repaired["repair"]["markers"] == 0, f"repaired: {repaired['repair']}")
check(repaired["mode"] in ("VeinConnector", "HeartAttack"), f"back in the main mode: {repaired['mode']}")
check(repaired["boostOffers"] != ["NoVirus"], "the tapping game offers no no-virus boost")

fed = state("fed.json")
check(blood(broken, BRAIN) == blood(game, BRAIN), "no blood reaches the broken brain")
check(blood(fed, BRAIN) > blood(repaired, BRAIN), f"blood reaches the brain again: {blood(repaired, BRAIN)} -> {blood(fed, BRAIN)}")
for shot in ("broken_path.png", "tapping.png"):
    check(os.path.getsize(os.path.join(work, shot)) > 0, f"{shot} was written")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("the brain broke, was repaired through the tapping game and is fed again")
PY
if [ -n "$shots" ]; then cp "$work"/broken_path.png "$work"/tapping.png "$shots"/; fi
