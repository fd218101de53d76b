#!/usr/bin/env bash
# Takes the skeleton lab's screenshots of docs/screenshots in a window (under Xvfb): a player
# twelve bones into the skeleton, five tools at work, a quest waiting.
# Usage: [SIZE=450x1000] skeleton_screenshots.sh HEARTFLOW OUTPUT_DIR
# A SIZE other than the window's default 450x800 adds it to the names (skeleton_quest_450x1000.png).
set -euo pipefail
exe=$1
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$exe" --headless --seconds 1 --data-dir "$work/d" >/dev/null 2>&1
python3 - "$work/d/prefs.db" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
def put(key, record):
    db.execute("update prefs set value=? where key=?", (json.dumps(record, separators=(",", ":")), key))
put("TutorialSave", {"IsChangeData": False, "finishedTutorials": [1, 2, 5, 3, 6, 4], "onGoingTutorial": 0,
                     "currentStep": 0})
put("SkeletonConstructSave", {"IsChangeData": False, "currency": {"value": 5.2, "exp": 3}, "completed": False,
                              "currentQuest": 3, "buildedBoneCount": 12, "lv1Tool": 3, "lv2Tool": 1, "lv3Tool": 1,
                              "boneBuildingTime": [120, 300, 200], "toolLevel": 9, "speedLevel": 4,
                              "profitLevel": 5, "mergeLevel": 2, "freeUpgradeAds": 3})
db.commit()
PY
size=${SIZE:-450x800}
mkdir -p "$work/shots"
cd "$work/shots"
xvfb-run -a -s "-screen 0 1280x1200x24" "$exe" --seed 3 --data-dir "$work/d" --window-size "$size" \
  --play "$here/skeleton_screenshots.play" --seconds 12 >/dev/null 2>&1
for f in *.png; do
  if [ "$size" = 450x800 ]; then cp "$f" "$out/$f"; else cp "$f" "$out/${f%.png}_$size.png"; fi
done
