#!/usr/bin/env python3
"""Writes a data directory holding a busy mid-game save, for layout screenshots.

usage: busy_save.py DATA_DIR VARIANT   (VARIANT: dry | drying | dried | lock | right | empty | rich | complete | broken)

It starts the game once headless to make the store, then replaces the records: a level-12
player with full veins on three organs, almost no coin (so the video offers show) and the next
organ in the state the variant names.
"""
import json, os, sqlite3, subprocess, sys

data_dir, variant = sys.argv[1], sys.argv[2]
exe = os.environ.get("HEARTFLOW", "build/dev/heartflow")
subprocess.run([exe, "--headless", "--data-dir", data_dir, "--seconds", "1"],
               check=True, stderr=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
db = sqlite3.connect(os.path.join(data_dir, "prefs.db"))
def get(key):
    return json.loads(db.execute("select value from prefs where key=?", (key,)).fetchone()[0])
def put(key, rec):
    db.execute("update prefs set value=? where key=?", (json.dumps(rec), key))

body = get("BodyDataSave")
owned = [1, 5, 6] if variant != "lock" else [1, 5, 6]
body["vensSaves"] = [{"bodyType": t, "level": [3, 2, 2, 1, 1]} for t in owned]
body["bloodCountForBodyPath"] = [{"bodyType": t, "currentBlood": 900} for t in owned]
body["currentLevel"] = 12
body["currentExp"] = 40
body["currentMaxExp"] = 95
body["bloodCount"] = 200.0
body["bloodCoin"] = {"value": 3.0, "exp": 0}
body["levelBloodSave"] = 45
body["levelVeinSave"] = 15
body["levelMergeSave"] = 4
body["levelProfitSave"] = 6
# The liver (level 15) is the next organ; the lock variant keeps it locked at level 12.
body["nextBodyPath"] = 7
if variant in ("dry", "drying", "dried", "rich", "complete", "broken"):
    body["currentLevel"] = 16
if variant == "right":
    # The second lung, by the side buttons, is the next organ and waits for the dryer.
    body["vensSaves"] = body["vensSaves"][:2]
    body["bloodCountForBodyPath"] = body["bloodCountForBodyPath"][:2]
    body["nextBodyPath"] = 6
if variant == "rich":
    # Coin to spare and room for more veins: a vein can be bought and drawn.
    body["bloodCoin"] = {"value": 900.0, "exp": 3}
    body["vensSaves"] = [{"bodyType": t, "level": [3, 2]} for t in owned]
    body["levelVeinSave"] = 6
if variant == "empty":
    # A small heart for many veins: it runs dry within the first beats.
    body["levelBloodSave"] = 12
if variant == "complete":
    body["vensSaves"] = [{"bodyType": t, "level": [1]} for t in range(1, 8)]
    body["bloodCountForBodyPath"] = [{"bodyType": t, "currentBlood": 10 ** 7} for t in range(1, 8)]
    body["countBodyDone"] = 7
    body["isComplete"] = False
    body["nextBodyPath"] = -1
if variant == "broken":
    # A virus has broken the brain's veins.
    body["canAddVeinFix"] = True
    body["currentVeinNeedFixIDs"] = [1]
put("BodyDataSave", body)

dryer = get("OrganDryerSave")
if variant == "drying":
    dryer["organToDries"] = [{"bodyPathType": 7, "pieceAmount": 4}]
    dryer["pieceRemain"] = 4
if variant == "dried":
    dryer["dryedOrgan"] = [7]
put("OrganDryerSave", dryer)

tut = get("TutorialSave")
# Every lesson learnt; with the liver in the dryer, the drying lesson is still to come.
tut["finishedTutorials"] = [1, 2, 5, 3, 6]
tut["onGoingTutorial"] = 0
tut["currentStep"] = 0
if variant == "drying":
    tut["finishedTutorials"] = [1, 2, 5, 3]
    tut["onGoingTutorial"] = 6
put("TutorialSave", tut)
res = get("ResourseSave")
res["firstGame"] = False
put("ResourseSave", res)
db.commit()
