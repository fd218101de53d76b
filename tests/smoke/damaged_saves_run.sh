#!/usr/bin/env bash
# The game starts on a store of damaged records: a number beyond a double, a text nested far
# past any record, values out of range. Each unreadable or damaged text is kept aside whole,
# the game runs, its records are sound afterwards and the state snapshot is written.
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/d/prefs.db"

"$exe" --headless --seconds 1 --data-dir "$work/d"
python3 - "$db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
def put(key, text):
    db.execute("update prefs set value=? where key=?", (text, key))
put("SettingDataSave", '{"IsChangeData":false,"soundOn":1e309,"vibrationOn":true}')
put("TutorialSave", '{"IsChangeData":false,"x":' + '[' * 100000 + ']' * 100000 + '}')
body = db.execute("select value from prefs where key='BodyDataSave'").fetchone()[0]
body = body.replace('"currentLevel":1', '"currentLevel":1000000000').replace('"nextBodyPath":', '"nextBodyPath":99,"old":')
put("BodyDataSave", body)
db.commit()
PY
"$exe" --headless --seconds 2 --data-dir "$work/d" --state-out "$work/s.json" 2>"$work/err.txt"
python3 - "$db" "$work/s.json" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
keys = [k for (k,) in db.execute("select key from prefs")]
def kept(prefix, part):
    found = [k for k in keys if k.startswith(prefix + "." + part + ".")]
    assert len(found) == 1, (prefix, part, keys)
    return db.execute("select value from prefs where key=?", (found[0],)).fetchone()[0]
assert "1e309" in kept("SettingDataSave", "unreadable")
assert kept("TutorialSave", "unreadable").count("[") == 100000
assert '"currentLevel":1000000000' in kept("BodyDataSave", "damaged")
body = json.loads(db.execute("select value from prefs where key='BodyDataSave'").fetchone()[0])
assert 1 <= body["currentLevel"] <= 100, body["currentLevel"]
state = json.load(open(sys.argv[2]))
assert set(state["records"]) >= {"BodyDataSave", "TutorialSave", "SettingDataSave"}
assert len(state["keptAside"]) == 3, list(state["keptAside"])
PY
echo ok
