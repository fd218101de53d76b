#!/usr/bin/env bash
# Windowed smoke test: under Xvfb the game opens its window, runs two seconds, writes a
# screenshot that is not a single colour, and exits 0.
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing (scripts/setup installs it)"; exit 1
fi
xvfb-run -a -s "-screen 0 720x1280x24" \
  "$exe" --data-dir "$work/data" --seconds 2 --screenshot "$work/shot.png" --state-out "$work/state.json"

test -s "$work/shot.png" || { echo "no screenshot written"; exit 1; }
colours=$(convert "$work/shot.png" -format "%k" info:)
echo "screenshot has $colours colours"
[ "$colours" -gt 1 ] || { echo "the screenshot is a single colour"; exit 1; }
test -s "$work/data/prefs.db" || { echo "no save store in the data directory"; exit 1; }
