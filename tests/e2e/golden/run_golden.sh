#!/usr/bin/env bash
# The seeded one-hour headless session ends with the records recorded before the engine's speed
# work: same rules, same drops, same stored values. Usage: run_golden.sh HEARTFLOW [EXTRA OPTIONS]
set -euo pipefail
exe=$1; shift
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$exe" --headless --seed 7 --data-dir "$work/d" --play "$here/one_hour.play" --seconds 3600 \
  --state-out "$work/out.json" "$@" >"$work/log.txt" 2>&1 || { cat "$work/log.txt"; exit 1; }
python3 - "$here/one_hour_records.json" "$work/out.json" <<'PY'
import json, sys
want = json.load(open(sys.argv[1]))["records"]
got = json.load(open(sys.argv[2]))["records"]
if want == got:
    print("records match")
    sys.exit(0)
for key in sorted(set(want) | set(got)):
    if want.get(key) != got.get(key):
        print(f"record {key} differs:\n  golden: {json.dumps(want.get(key), sort_keys=True)}\n  now:    {json.dumps(got.get(key), sort_keys=True)}")
sys.exit(1)
PY
