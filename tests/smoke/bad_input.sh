#!/usr/bin/env bash
# Bad input on the command line and in play scripts: each is refused before the first frame with
# exit 2 and one line naming the option or the script line; outputs go only to regular files or
# new paths, and one that cannot be written ends the run with exit 1 naming the path and reason.
# Also: the new script commands wait-for and tap-if, and what the log keeps at each level.
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# The default data directory, so a run may also pass a --data-dir of its own.
export XDG_DATA_HOME="$work/xdg"
d="$XDG_DATA_HOME/heartflow"
fail() { echo "FAIL: $*"; exit 1; }
# run CODE WHAT ARGS...: runs the game (at most 60 s), checks its exit code; the output is in $out.
run() {
  local code=$1 what=$2; shift 2
  local rc=0
  out=$(timeout 60 "$exe" --headless "$@" 2>&1) || rc=$?
  [ "$rc" -eq "$code" ] || fail "$what: exit $rc, expected $code; output:"$'\n'"$out"
}
# refused WHAT NEEDLE ARGS...: exit 2 with exactly one line, which contains NEEDLE.
refused() {
  local what=$1 needle=$2; shift 2
  run 2 "$what" "$@"
  [ "$(printf '%s\n' "$out" | grep -c .)" -eq 1 ] || fail "$what: expected one line, got:"$'\n'"$out"
  [[ "$out" == *"$needle"* ]] || fail "$what: the line does not name \"$needle\": $out"
  echo "ok  $what: $out"
}
# has WHAT NEEDLE: the output of the last run contains NEEDLE.
has() { [[ "$out" == *"$2"* ]] || fail "$1: output does not contain \"$2\":"$'\n'"$out"; echo "ok  $1"; }

# ---- bad options
refused "--seconds nan" "--seconds must be a number of game seconds" --seconds nan
refused "--seconds inf" "--seconds must be a number of game seconds" --seconds inf
refused "--seconds -1" "--seconds" --seconds -1
refused "--fixed-dt nan" "--fixed-dt must be a number of seconds from 0.0001 to 1" --fixed-dt nan
refused "--fixed-dt 0" "--fixed-dt must be a number of seconds from 0.0001 to 1" --seconds 1 --fixed-dt 0
refused "--fixed-dt 2" "--fixed-dt" --seconds 1 --fixed-dt 2
refused "--window-size 450" "--window-size must be WIDTHxHEIGHT" --seconds 0 --window-size 450
refused "--window-size 0x800" "--window-size must be WIDTHxHEIGHT" --seconds 0 --window-size 0x800
refused "--window-size 450x-1" "--window-size must be WIDTHxHEIGHT" --seconds 0 --window-size 450x-1
refused "--window-size 9000x9000" "--window-size must be WIDTHxHEIGHT" --seconds 0 --window-size 9000x9000
refused "--seed -1" "--seed must be a whole number from 0 to 4294967295" --seconds 0 --seed -1
refused "--seed too big" "--seed must be a whole number from 0 to 4294967295" --seconds 0 --seed 4294967296
refused "--log-level loud" "--log-level must be debug, info, warning or error" --seconds 0 --log-level loud
refused "--data-dir empty" "--data-dir must name a directory" --seconds 0 --data-dir ""
refused "--state-out empty" "--state-out must name a file" --seconds 0 --state-out ""
if printf '%s\n' "$out" | grep -q 179769313486; then fail "a range error prints the largest double"; fi

# ---- outputs that are not regular files: refused at option time, the thing itself untouched
echo "precious" > target.json
ln -s target.json link.json
mkfifo pipe
mkdir adir
for opt in --state-out --screenshot; do
  refused "$opt at a symlink" "$opt link.json: it is a symbolic link" --seconds 0 $opt link.json
  refused "$opt at a FIFO" "$opt pipe: it is a named pipe" --seconds 0 $opt pipe
  refused "$opt at a directory" "$opt adir: it is a directory" --seconds 0 $opt adir
done
[ -L link.json ] && [ "$(cat target.json)" = precious ] || fail "the symlink or its target was changed"
[ -p pipe ] || fail "the FIFO was replaced"

# ---- outputs that cannot be written: exit 1 with the path and the reason, nothing left behind
touch plainfile
run 1 "--state-out in a missing directory" --seconds 0 --state-out "$work/nodir/s.json"
has "--state-out in a missing directory names path and reason" "$work/nodir/s.json: cannot write the state snapshot: No such file or directory"
run 1 "--screenshot under a file" --seconds 0 --screenshot "$work/plainfile/shot.png"
has "--screenshot under a file names path and reason" "$work/plainfile/shot.png: cannot write the screenshot: Not a directory"
printf 'wait 0.1\nstate nodir/s.json\nwait 1\n' > state.play
run 1 "script state to a missing directory" --play state.play
has "script state names the line, path and reason" "state.play:2: nodir/s.json: cannot write the state snapshot: No such file or directory"
printf 'screenshot plainfile/s.png\n' > shot.play
run 1 "script screenshot under a file" --play shot.play
has "script screenshot names the line, path and reason" "shot.play:1: plainfile/s.png: cannot write the screenshot: Not a directory"
printf 'state link.json\n' > link.play
run 1 "script state at a symlink" --play link.play
has "script state at a symlink is refused" "link.play:1: link.json: cannot write the state snapshot: it is a symbolic link"
[ -L link.json ] && [ "$(cat target.json)" = precious ] || fail "the script's state replaced the symlink or its target"
if ls -a | grep -q '^\..*\.[A-Za-z0-9]\{6\}$'; then fail "a temporary file was left behind: $(ls -a)"; fi

# ---- an existing regular file is replaced whole
echo "old" > s.json
run 0 "--state-out over a regular file" --seconds 1 --state-out s.json
grep -q '"records"' s.json || fail "--state-out did not replace the regular file"
echo "ok  --state-out over a regular file"

# ---- bad script lines: exit 2, one line naming file and line
bad_line() {
  local what=$1 line=$2 needle=$3
  printf '# a comment first\n%s\n' "$line" > bad.play
  refused "script: $what" "bad.play:2: $needle" --play bad.play
}
bad_line "wait nan" "wait nan" "seconds must be a number >= 0"
bad_line "wait inf without --seconds" "wait inf" "an endless wait never ends a run without a time limit"
bad_line "key NOSUCHKEY" "key NOSUCHKEY" 'unknown key "NOSUCHKEY"'
bad_line "tap off the canvas" "tap 99999,99999" "point 99999,99999 is outside the canvas"
bad_line "drag off the canvas" "drag Heart -5,10" "point -5,10 is outside the canvas"
bad_line "wait-for without seconds" "wait-for Heart" 'expected "wait-for NAME SECONDS"'
bad_line "wait-for nan" "wait-for Heart nan" "the seconds to wait for must be a finite number"
bad_line "tap-if a point" "tap-if 5,5" "tap-if needs a node name"
bad_line "unknown command" "jump 3" 'unknown command "jump"'

# ---- accepted: a byte-order mark, an endless wait ended by --seconds, wait-for and tap-if
printf '\xEF\xBB\xBFwait 0.5\nstate bom.json\n' > bom.play
run 0 "a script starting with a byte-order mark" --play bom.play
grep -q '"records"' bom.json || fail "the byte-order-mark script did not run its state line"
echo "ok  a script starting with a byte-order mark"
printf 'wait inf\n' > endless.play
run 0 "wait inf with --seconds" --play endless.play --seconds 2
echo "ok  wait inf with --seconds"
printf 'wait-for Heart 30\ntap-if NoSuchPopup/btnClose\ntap Heart\nwait 0.5\nstate tapped.json\n' > popup.play
run 0 "wait-for and tap-if" --play popup.play
grep -q '"records"' tapped.json || fail "wait-for/tap-if: the script did not reach its end"
echo "ok  wait-for a node that shows, tap-if a node that does not"
printf 'wait 0.5\nwait-for NoSuchPopup 1.5\nstate never.json\n' > missing.play
run 1 "wait-for a node that never shows" --play missing.play
has "wait-for names the line and the node" 'missing.play:2: "NoSuchPopup" was not on screen within 1.5 s'
[ ! -e never.json ] || fail "the script went on past a failed wait-for"

# ---- the log: info lines in the file, not on the terminal; routine debug lines only on demand
# The tutorial's first purchases start the heart beating into a vein: a haptic every beat.
beats='wait 12
tap btnBlood
wait 0.5
tap btnAddVein
wait 0.5
drag Heart Brain
wait 20'
printf '%s\n' "$beats" > beats.play
rm -rf "$d"
run 0 "a session at the default level" --play beats.play
if printf '%s\n' "$out" | grep -q '^\[Info\]'; then fail "info lines were copied to the terminal:"$'\n'"$out"; fi
grep -q ' \[Info\] ' "$d/heartflow.log" || fail "the log file has no info lines"
if grep -q 'haptics:' "$d/heartflow.log"; then fail "routine haptics lines at the default level"; fi
echo "ok  default level: no routine lines, info in the file only"
rm -rf "$d"
run 0 "a session at debug level" --play beats.play --log-level debug
grep -q ' \[Debug\] haptics: success' "$d/heartflow.log" || fail "--log-level debug did not log the haptics"
if printf '%s\n' "$out" | grep -q 'haptics:'; then fail "debug lines were copied to the terminal"; fi
echo "ok  --log-level debug: haptics lines in the file"
echo "all bad-input checks passed"
