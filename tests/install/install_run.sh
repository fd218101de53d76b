#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays the installed game headless from an unrelated
# directory: it must answer --version, find the installed assets (not the build's or the source
# tree's), write its data directory, and, copied away from its assets, stop with a clear error.
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }

exe="$prefix/bin/heartflow"
for f in "$exe" \
         "$prefix/share/heartflow/config/BodyDataConfig.json" \
         "$prefix/share/heartflow/scenes/body.json" \
         "$prefix/share/applications/heartflow.desktop" \
         "$prefix/share/icons/hicolor/scalable/apps/heartflow.svg" \
         "$prefix/share/icons/hicolor/48x48/apps/heartflow.png" \
         "$prefix/share/icons/hicolor/256x256/apps/heartflow.png"; do
  [ -e "$f" ] || { echo "not installed: ${f#$prefix/}"; exit 1; }
done
# Every folder of the assets goes along, new ones included.
for d in "$build"/assets/*/; do
  name=$(basename "$d")
  [ -d "$prefix/share/heartflow/$name" ] || { echo "asset folder $name not installed"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/heartflow.desktop"
grep -q '^Exec=heartflow' "$prefix/share/applications/heartflow.desktop"
grep -q '^Icon=heartflow' "$prefix/share/applications/heartflow.desktop"
size=$(convert "$prefix/share/icons/hicolor/48x48/apps/heartflow.png" -format "%wx%h" info:)
[ "$size" = "48x48" ] || { echo "the 48px icon is $size"; exit 1; }

out=$("$exe" --version)
[ "$out" = "heartflow $version" ] || { echo "--version said: $out"; exit 1; }

mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
env -u HEARTFLOW_ASSETS "$exe" --headless --seconds 3 --data-dir "$work/data" --state-out "$work/s.json" \
  --log-level info 2>"$work/stderr.txt" || { echo "the installed game failed:"; cat "$work/stderr.txt"; exit 1; }
test -s "$work/data/prefs.db" || { echo "no store written in the data directory"; exit 1; }
grep -q '"ResourseSave"' "$work/s.json" || { echo "the snapshot has no records"; exit 1; }
log="$work/data/heartflow.log"
grep -q "assets: $prefix/share/heartflow" "$log" || { echo "the game did not read the installed assets:"; grep "assets:" "$log"; exit 1; }

# Away from any assets the game stops at once, saying where it looked.
mkdir -p "$work/lonely/bin"
cp "$exe" "$work/lonely/bin/"
code=0
out=$(env -u HEARTFLOW_ASSETS "$work/lonely/bin/heartflow" --headless --seconds 1 --data-dir "$work/data2" 2>&1) || code=$?
[ "$code" -eq 5 ] || { echo "without assets: exit $code, expected 5: $out"; exit 1; }
case "$out" in
  *"$work/lonely/bin/assets"*"$work/lonely/share/heartflow"*) ;;
  *) echo "without assets the error does not name where it looked: $out"; exit 1 ;;
esac
# A mistyped override is refused rather than quietly replaced by the installed assets.
code=0
out=$(HEARTFLOW_ASSETS="$work/nowhere" "$exe" --headless --seconds 1 --data-dir "$work/data3" 2>&1) || code=$?
[ "$code" -eq 5 ] && [[ "$out" == *"$work/nowhere"* ]] || { echo "bad override: exit $code: $out"; exit 1; }
echo ok
