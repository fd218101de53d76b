#!/usr/bin/env bash
# The auto-play bot, headless from a fresh start, finishes the first chapter (body and skeleton
# claimed, the ending played) and starts the second within two and a half game hours.
# About 20 s; with the heart values before the rebalancing (docs/balance/README.md) the bot was
# stuck in cardiac arrest and this failed. Usage: bot_chapter.sh HEARTFLOW
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$exe" --headless --autoplay --seed 3 --store memory --data-dir "$work/d" --seconds 9000 \
  --state-out "$work/end.json" >"$work/log.txt" 2>&1 || { tail -n 30 "$work/log.txt"; exit 1; }
python3 - "$work/end.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
body = s["records"]["BodyDataSave"]
if body["chapter"] != 2:
    print("the bot is still in chapter", body["chapter"], "at level", body["currentLevel"],
          "with", body["countBodyDone"], "organs full; skeleton:", s["skeleton"])
    sys.exit(1)
print("chapter 2 reached; level", body["currentLevel"], "mode", s["mode"])
PY
