#!/usr/bin/env bash
# A session played in a window under Xvfb (its input driven by a play script) is recorded; the
# recording replayed headless from the same saved progress must end in the same state snapshot.
# A second, headless recording of a replay must give back the recording line for line.
# Usage: record_replay.sh HEARTFLOW
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing (scripts/setup installs it)"; exit 1
fi
cat >session.play <<'PLAY'
wait 12
tap btnBlood
wait 0.5
tap-if btnNoThanks
tap btnAddVein
wait 0.5
tap-if btnNoThanks
drag Heart Brain
wait 0.5
tap Heart
wait 0.3
tap Heart
key escape
wait 3
tap-if btnNoThanks
tap btnProfit
wait 2
PLAY
common=(--seed 21 --flavour normal --store memory --data-dir "$work/d")
xvfb-run -a -s "-screen 0 720x1280x24" \
  "$exe" "${common[@]}" --play session.play --record rec.play --state-out window.json >log1.txt 2>&1 \
  || { tail -n 30 log1.txt; exit 1; }
grep -q '^pointer-down ' rec.play || { echo "no press was recorded"; cat rec.play; exit 1; }
grep -q '^pointer-move ' rec.play || { echo "no drag was recorded"; exit 1; }
grep -q '^key-down escape' rec.play || { echo "no key was recorded"; exit 1; }
"$exe" --headless "${common[@]}" --play rec.play --record rec2.play --state-out replay.json >log2.txt 2>&1 \
  || { tail -n 30 log2.txt; exit 1; }
python3 - <<'PY'
import json, sys
a, b = json.load(open("window.json")), json.load(open("replay.json"))
# Where the window and a headless run legitimately differ: nothing of the game's own state.
if a["records"] != b["records"]:
    for k in sorted(set(a["records"]) | set(b["records"])):
        if a["records"].get(k) != b["records"].get(k):
            print("record differs:", k, "\n window:", a["records"].get(k), "\n replay:", b["records"].get(k))
    sys.exit(1)
for key in ("playMode", "heart"):
    if a.get(key) != b.get(key):
        print(key, "differs:", a.get(key), b.get(key)); sys.exit(1)
veins = json.load(open("replay.json"))["records"]["BodyDataSave"]
print("same state; level", veins.get("currentLevel"))
PY
diff rec.play rec2.play || { echo "a replay's recording differs from the recording"; exit 1; }
