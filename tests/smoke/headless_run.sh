#!/usr/bin/env bash
# A headless run on a fresh data directory writes every record into the store and the snapshot,
# and bad invocations fail with a one-line error and a non-zero exit.
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$exe" --headless --seconds 5 --data-dir "$work/d" --state-out "$work/s.json" --screenshot "$work/shot.png"
colours=$(convert "$work/shot.png" -format "%k" info:)
[ "$colours" -gt 1 ] || { echo "the headless screenshot is a single colour"; exit 1; }
test -s "$work/d/prefs.db"
for key in ResourseSave SettingDataSave; do
  sqlite3 "$work/d/prefs.db" "select value from prefs where key='$key'" | grep -q IsChangeData \
    || { echo "record $key missing from the store"; exit 1; }
  grep -q "\"$key\"" "$work/s.json" || { echo "record $key missing from the snapshot"; exit 1; }
done

expect_fail() {
  local what=$1; shift
  if out=$("$exe" "$@" 2>&1); then echo "$what: exited 0"; exit 1; fi
  lines=$(printf '%s\n' "$out" | grep -c . || true)
  [ "$lines" -eq 1 ] || { echo "$what: expected one line, got:"; printf '%s\n' "$out"; exit 1; }
  echo "$what: $out"
}
expect_fail "bad option" --headless --bogus
expect_fail "bad flavour" --headless --flavour nope
mkdir -p "$work/ro" && touch "$work/ro/file"
expect_fail "data dir is a file" --headless --seconds 0 --data-dir "$work/ro/file"
env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --seconds 0 --data-dir "$work/d2" >"$work/nodisplay.txt" 2>&1 \
  && { echo "no display: exited 0"; exit 1; }
grep -q "headless" "$work/nodisplay.txt" || { echo "no display: message does not say what to do"; cat "$work/nodisplay.txt"; exit 1; }
echo ok
