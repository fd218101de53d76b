#!/usr/bin/env bash
# A whole first session from a fresh data directory, through the organ dryer twice: the second
# lung (level 9, with the drying lesson) and the liver (level 15). Each organ is sent from the
# body, dried piece by piece, collected, unlocked, given a vein, and its blood must arrive.
# Usage: dryer_session.sh HEARTFLOW
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/ads_settings.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# No ad fills: the session is about the dryer, not about videos and interstitials.
write_ads_json "$work/d" 0
"$exe" --headless --seed 11 --flavour publish --data-dir "$work/d" --play "$here/dryer_session.play" --state-out "$work/end.json" \
  >"$work/log.txt" 2>&1 || { tail -n 30 "$work/log.txt"; exit 1; }
python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
LUNGS2, LIVER, DRY_LESSON = 6, 7, 6

def records(name):
    return json.load(open(os.path.join(work, name)))["records"]

def blood(recs, organ):
    for entry in recs["BodyDataSave"]["bloodCountForBodyPath"]:
        if entry["bodyType"] == organ:
            return entry["currentBlood"]
    return 0

def dryer_sound(rec):
    counts = (rec["pieceDried"], rec["pieceDrying"], rec["pieceRemain"])
    return 0 <= counts[0] <= counts[1] <= counts[2]

failures = []
def check(ok, what):
    if not ok:
        failures.append(what)

lungs = records("lungs_dried.json")
dryer = lungs["OrganDryerSave"]
check(dryer["dryedOrgan"] == [LUNGS2], f"the second lung is dried: {dryer}")
check(dryer["organToDries"] == [] and dryer["pieceRemain"] == 0, f"no piece of the lung is left: {dryer}")
check(dryer["unlockedDryers"] == [{"id": 0, "level": 1}], f"the free heater was bought: {dryer}")
check(DRY_LESSON in lungs["TutorialSave"]["finishedTutorials"], "the drying lesson is finished")
check(blood(records("lungs_blood.json"), LUNGS2) > 0, "blood reaches the second lung")

liver = records("liver_dried.json")["OrganDryerSave"]
check(liver["dryedOrgan"] == [LUNGS2, LIVER], f"the liver is dried after the lung: {liver}")
check(dryer_sound(liver), f"the dryer's counts stay in order: {liver}")
end = records("end.json")
check(any(v["bodyType"] == LIVER and v["level"] for v in end["BodyDataSave"]["vensSaves"]), "the liver has a vein")
check(blood(end, LIVER) > 0, "blood reaches the liver")
check(os.path.getsize(os.path.join(work, "dryer_heating.png")) > 0, "the heating screenshot was written")
# Progress tracking timed each organ's drying, from its arrival to its last piece collected.
progress = end["ALManagerAndSave"]
check(progress["listALDry"] == [], f"no drying is still being timed: {progress['listALDry']}")
for organ in ("Lungs2", "Liver"):
    check(any(l.startswith(f"Tracking Heater: {organ} duration: ") for l in progress["listStringTracking"]),
          f"the journal has the {organ}'s drying")
heaters = [json.loads(l) for l in open(os.path.join(work, "d", "analytics.jsonl")) if '"heater"' in l]
check([(h["params"]["organ_name"], list(h["params"])) for h in heaters] ==
      [("Lungs2", ["organ_name", "duration "]), ("Liver", ["organ_name", "duration "])], f"the heater events: {heaters}")
check(all(float(h["params"]["duration "]) > 0 for h in heaters), "each drying took time")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("both organs dried, unlocked and fed")
PY
