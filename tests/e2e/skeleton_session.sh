#!/usr/bin/env bash
# The end of a chapter played through the executable: a player with a complete body, all lessons
# done and the skeleton three bones short claims the body, builds the last bones, claims the
# skeleton, the ending plays, and chapter 2 starts with every record reset and the HUD showing it.
# Usage: skeleton_session.sh HEARTFLOW
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/ads_settings.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# No ad fills: the session is about the chapter's end, not about videos and interstitials.
write_ads_json "$work/d" 0
# A first run makes the records; then they become those of a player at the end of chapter 1.
"$exe" --headless --seed 5 --data-dir "$work/d" --seconds 1 >"$work/first.txt" 2>&1 || { tail -n 30 "$work/first.txt"; exit 1; }
python3 - "$work/d/prefs.db" "$here/../../assets/config/BodyDataConfig.json" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
config = json.load(open(sys.argv[2]))
def get(key):
    return json.loads(db.execute("select value from prefs where key=?", (key,)).fetchone()[0])
def put(key, record):
    db.execute("update prefs set value=? where key=?", (json.dumps(record, separators=(",", ":")), key))
ORGANS = [1, 2, 3, 4, 5, 6, 7]
NAMES = {"Brain": 1, "Kidney1": 2, "Kidney2": 3, "Stomach": 4, "Lungs1": 5, "Lungs2": 6, "Liver": 7}
need = {NAMES[e["pathType"]]: e["bloodRequire"] for e in config["bodyPathLevelRequires"]}
body = get("BodyDataSave")
body.update({"vensSaves": [{"bodyType": o, "level": [1]} for o in ORGANS],
             "bloodCountForBodyPath": [{"bodyType": o, "currentBlood": need[o]} for o in ORGANS],
             "currentLevel": 42, "currentExp": 0, "countBodyDone": 7, "nextBodyPath": -1,
             "levelVeinSave": 14, "levelBloodSave": 30, "levelProfitSave": 30, "levelMergeSave": 7,
             "bloodCoin": {"value": 12.0, "exp": 6}})
put("BodyDataSave", body)
put("TutorialSave", {"IsChangeData": False, "finishedTutorials": [1, 2, 5, 3, 6, 4], "onGoingTutorial": 0,
                     "currentStep": 0})
dryer = get("OrganDryerSave")
dryer.update({"unlockedDryers": [{"id": 0, "level": 4}, {"id": 1, "level": 2}], "dryedOrgan": [6, 7, 4, 2, 3]})
put("OrganDryerSave", dryer)
put("SkeletonConstructSave", {"IsChangeData": False, "currency": {"value": 3.0, "exp": 3}, "completed": False,
                              "currentQuest": 6, "buildedBoneCount": 27, "lv1Tool": 1, "lv2Tool": 1, "lv3Tool": 2,
                              "boneBuildingTime": [450, 450, 450], "toolLevel": 12, "speedLevel": 9,
                              "profitLevel": 10, "mergeLevel": 4, "freeUpgradeAds": 0})
db.commit()
PY
"$exe" --headless --seed 11 --data-dir "$work/d" --play "$here/skeleton_session.play" --state-out "$work/end.json" \
  >"$work/log.txt" 2>&1 || { tail -n 30 "$work/log.txt"; exit 1; }
python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
def state(name):
    return json.load(open(os.path.join(work, name)))
failures = []
def check(ok, what):
    if not ok:
        failures.append(what)

claimed = state("body_claimed.json")
check(claimed["records"]["BodyDataSave"]["chapter"] == 1, "claiming the body alone ends nothing")
check(claimed["mode"] == "VeinConnector", f"still in the body: {claimed['mode']}")

building = state("skeleton_building.json")
lab = building["records"]["SkeletonConstructSave"]
check(building["mode"] == "SkeletonConstructor", f"the lab is open: {building['mode']}")
check(lab["currentQuest"] == 7, f"the waiting quest was claimed: {lab['currentQuest']}")
check(lab["toolLevel"] == 13 and lab["lv1Tool"] == 2, f"its reward bought a tool: {lab}")
check(building["skeleton"]["tools"] == 5, f"five tools at work: {building['skeleton']}")

built = state("skeleton_built.json")
check(built["skeleton"]["built"] == built["skeleton"]["bones"] == 30, f"every bone is built: {built['skeleton']}")
check(not built["records"]["SkeletonConstructSave"]["completed"], "the skeleton waits to be claimed")

ending = state("ending.json")
check(ending["panels"] == [] or "PanelVeinConnector" not in ending["panels"], f"the ending covers the game: {ending['panels']}")
check(ending["records"]["BodyDataSave"]["chapter"] == 2, "the next chapter is prepared while the ending plays")

two = state("chapter2.json")
recs = two["records"]
body = recs["BodyDataSave"]
check(two["mode"] == "VeinConnector" and "PanelVeinConnector" in two["panels"], f"back in the body: {two['mode']} {two['panels']}")
check(body["chapter"] == 2 and body["currentLevel"] == 1 and body["countBodyDone"] == 0, f"the body starts over: {body}")
check([v["bodyType"] for v in body["vensSaves"]] == [1] and body["vensSaves"][0]["level"] == [], "only the brain, without veins")
coin = body["bloodCoin"]["value"] * 10 ** body["bloodCoin"]["exp"]
check(abs(coin - 20) < 1e-6, f"chapter 2 starts with twice the starting coin: {coin}")
skel = recs["SkeletonConstructSave"]
check(not skel["completed"] and skel["buildedBoneCount"] == 0 and skel["toolLevel"] == 0 and skel["currentQuest"] == 0,
      f"the skeleton starts over: {skel}")
check(skel["currency"]["value"] * 10 ** skel["currency"]["exp"] == 150, f"with 150 to spend: {skel['currency']}")
dryer = recs["OrganDryerSave"]
check(dryer["dryedOrgan"] == [] and dryer["unlockedDryers"] == [], f"the dryer starts over: {dryer}")
check(recs["TutorialSave"]["finishedTutorials"] == [1, 2, 5, 3, 6, 4], "the lessons stay learnt")
check(two["hud"].get("level") == "LV.1", f"the HUD shows the new chapter's level: {two['hud']}")
check(two["hud"].get("bloodCoin") == "20", f"and its coin: {two['hud']}")
check(os.path.getsize(os.path.join(work, "skeleton_building.png")) > 0, "the building screenshot was written")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("chapter 1 ended, chapter 2 began")
PY
