#!/usr/bin/env bash
# Two whole sessions from a fresh data directory to a virus and its repair, one through each game:
# five veins on the brain, the virus breaks them, the button leads behind the fade into the game
# (seed 11 draws the tapping game, seed 12 the shooting game), the game is won, and back in the
# main mode the brain gets blood again. After the shooting game the no-virus boost is offered.
# Usage: repair_session.sh HEARTFLOW [SCREENSHOT_DIR]
set -euo pipefail
exe=$1
shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/ads_settings.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

session() {  # name, seed, play script
  local d="$work/$1"
  # No ad fills: offers are declined, so the sessions are about the virus and its repair.
  write_ads_json "$d/data" 0
  (cd "$d" && "$exe" --headless --seed "$2" --data-dir "$d/data" --play "$3" >"$d/log.txt" 2>&1) || {
    echo "session $1 failed:"; tail -n 30 "$d/log.txt"; exit 1; }
}

session tapping 11 "$here/repair_tapping_session.play"
session shooting 12 "$here/repair_shooting_session.play"

python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
BRAIN = 1
failures = []

def check(ok, what):
    if not ok:
        failures.append(what)

def blood(s, organ):
    for entry in s["records"]["BodyDataSave"]["bloodCountForBodyPath"]:
        if entry["bodyType"] == organ:
            return entry["currentBlood"]
    return 0

for name in ("tapping", "shooting"):
    def state(file):
        return json.load(open(os.path.join(work, name, file)))
    def say(what):
        return f"{name}: {what}"

    five = state("five_veins.json")["records"]["BodyDataSave"]
    check(any(v["bodyType"] == BRAIN and len(v["level"]) == 5 for v in five["vensSaves"]),
          say(f"five veins on the brain: {five['vensSaves']}"))
    check(five["canAddVeinFix"], say("the fifth vein lets viruses in"))

    broken = state("broken.json")
    check(broken["repair"]["brokenPaths"] == ["Brain"], say(f"the brain is broken: {broken['repair']}"))
    check(broken["repair"]["markers"] == 5, say(f"a marker on each of its five veins: {broken['repair']}"))
    check("PanelVeinNeedFix" in broken["panels"], say("the repair button shows"))

    game = state("game.json")
    running = game["repair"].get("running", {})
    check(game["mode"] == "MiniGameShooting" and running.get("game") == name, say(f"the game runs: {game['repair']}"))
    check(blood(broken, BRAIN) == blood(game, BRAIN), say("no blood reaches the broken brain"))

    if name == "tapping":
        check("PanelGameMouseVirus" in game["panels"], say(f"its panel shows: {game['panels']}"))
        repaired = state("repaired.json")
        check(repaired["boostOffers"] != ["NoVirus"], say("no no-virus offer after the tapping game"))
    else:
        check("PanelMiniGameShooting" in game["panels"], say(f"its panel shows: {game['panels']}"))
        check(running["alive"] == running["spawned"] and running["spawned"] in (5, 6), say(f"5/5 or 6/6 at the start: {running}"))
        shooting = state("shooting.json")["repair"]["running"]
        check(shooting["laserEnergy"] < 100, say(f"the laser drains while held: {shooting}"))
        offer = state("offer.json")
        check(offer["boostOffers"] == ["NoVirus"], say(f"the no-virus boost is offered: {offer['boostOffers']}"))
        repaired = state("repaired.json")
        check(repaired["boostOffers"] == [] and not repaired["records"]["BodyDataSave"]["onNoVirus"],
              say("the declined offer goes and grants nothing"))
    check(repaired["repair"]["brokenPaths"] == [] and repaired["repair"]["markers"] == 0, say(f"repaired: {repaired['repair']}"))
    check(repaired["mode"] in ("VeinConnector", "HeartAttack"), say(f"back in the main mode: {repaired['mode']}"))
    fed = state("fed.json")
    check(blood(fed, BRAIN) > blood(repaired, BRAIN), say(f"blood reaches the brain again: {blood(repaired, BRAIN)} -> {blood(fed, BRAIN)}"))

for shot in ("tapping/broken_path.png", "tapping/tapping.png", "shooting/shooting.png"):
    check(os.path.getsize(os.path.join(work, shot)) > 0, f"{shot} was written")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("the brain broke and was repaired through each game, and is fed again")
PY
if [ -n "$shots" ]; then cp "$work"/tapping/broken_path.png "$work"/tapping/tapping.png "$work"/shooting/shooting.png "$shots"/; fi
