#!/usr/bin/env bash
# A broken asset stops the game before its first frame: exit 5 and one line naming the file,
# the field and what is wrong. Each case damages one asset of a copy of assets/ (pointed at by
# HEARTFLOW_ASSETS); the shipped copy must start.
set -euo pipefail
exe=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # run ASSET_ROOT -> sets out and code
  code=0
  out=$(HEARTFLOW_ASSETS="$1" "$exe" --headless --seconds 0.1 --data-dir "$work/data" 2>&1) || code=$?
}

run "$assets"
[ "$code" -eq 0 ] || { echo "the shipped assets do not start (exit $code):"; printf '%s\n' "$out"; exit 1; }

# check NAME FILE SED-EXPRESSION TEXT: damage FILE with the sed expression; the message must hold TEXT
check() {
  local name=$1 file=$2 expr=$3 want=$4
  rm -rf "$work/a" && cp -r "$assets" "$work/a"
  sed -i -e "$expr" "$work/a/$file"
  cmp -s "$assets/$file" "$work/a/$file" && { echo "$name: the damage changed nothing"; exit 1; }
  run "$work/a"
  [ "$code" -eq 5 ] || { echo "$name: expected exit 5, got $code:"; printf '%s\n' "$out"; exit 1; }
  lines=$(printf '%s\n' "$out" | grep -c . || true)
  [ "$lines" -eq 1 ] || { echo "$name: expected one line, got:"; printf '%s\n' "$out"; exit 1; }
  case "$out" in
    *"$file"*"$want"*) echo "$name: $out" ;;
    *) echo "$name: the message does not name $file and \"$want\": $out"; exit 1 ;;
  esac
}

check "number beyond a double" config/BodyDataConfig.json '0,/"radius": [0-9.]*/s//"radius": 1e309/' \
  'venObj[0].radius: holds 1e309'
check "huge radius" scenes/body.json '0,/"radius": [0-9.]*/s//"radius": 1e308/' \
  'heart.radius: must be a number from 0.1 to 100, found 1e308'
check "empty organ list" config/OrganDataConfig.json '/"organInfos": \[/,/^  \],/c\  "organInfos": [],' \
  'organInfos: must have exactly 7 entries, has 0'
check "an organ twice in the level table" config/BodyDataConfig.json 's/"pathType": "Kidney2"/"pathType": "Kidney1"/' \
  'bodyPathLevelRequires[6].pathType: "Kidney1" is listed twice'
check "int past its limit" scenes/body.json 's/"timeComeZeroSetting": [0-9]*/"timeComeZeroSetting": 2147483648/' \
  'heart.timeComeZeroSetting: must be a whole number from 1 to 1000, found 2147483648'
check "unknown key in the body" scenes/body.json 's/"fillMax": /"fillMaximum": /' \
  'heart.fillMaximum: is not a known field'
check "newline in a text" scenes/cameras.json '0,/"VeinConnector"/s//"Vein\\nConnector"/' \
  'Vein\nConnector: is not a known field'
check "truncated" config/TutorialDataConfig.json '$d' 'is not valid JSON'
check "a picture that is not SVG" art/body/heart.svg 's/<svg /<gvs /' 'does not parse (no <svg> element)'
check "a picture cut short" art/body/heart.svg '$d' 'does not parse (cut short'
check "a picture that draws nothing" art/body/heart.svg 's/<path\|<circle/<nothing/g' 'does not parse (it draws nothing)'

# A picture the game draws, gone: the same stop, naming the file.
rm -rf "$work/a" && cp -r "$assets" "$work/a" && rm "$work/a/art/body/heart.svg"
run "$work/a"
[ "$code" -eq 5 ] || { echo "missing picture: expected exit 5, got $code:"; printf '%s\n' "$out"; exit 1; }
case "$out" in
  *"art/body/heart.svg: file not found"*) echo "missing picture: $out" ;;
  *) echo "missing picture: the message does not name the file: $out"; exit 1 ;;
esac
echo ok
