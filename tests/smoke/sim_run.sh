#!/usr/bin/env bash
# The simulator's short run: its help, its files, and the same seed giving the same files.
# Usage: sim_run.sh HEARTFLOW-SIM
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$exe" --help | grep -q -- "--runs" || { echo "--help does not explain --runs"; exit 1; }
if "$exe" --runs 0 --out "$work/bad" 2>/dev/null; then echo "--runs 0 was accepted"; exit 1; fi
for d in a b; do "$exe" --runs 3 --chapters 1 --seed 7 --jobs 2 --max-hours 0.1 --out "$work/$d" >/dev/null 2>&1; done
for f in milestones.csv samples.csv chapters.csv report.md coin.svg level.svg heart_attack.svg milestones.svg; do
  test -s "$work/a/$f" || { echo "no $f"; exit 1; }
done
diff -r "$work/a" "$work/b" || { echo "the same seed gave different results"; exit 1; }
# Three runs, one chapter each, given up after six game minutes.
[ "$(tail -n +2 "$work/a/chapters.csv" | wc -l)" -eq 3 ] || { echo "expected three chapter rows"; cat "$work/a/chapters.csv"; exit 1; }
grep -q "unlock Lungs1" "$work/a/milestones.csv" || { echo "no run unlocked the first lung in six minutes"; exit 1; }
if ls -a "$work/a" | grep -q '^\.run-'; then echo "worker files were left behind"; exit 1; fi
# A bot that takes offers watches videos, and its runs repeat too.
for d in oa ob; do "$exe" --runs 2 --chapters 1 --seed 7 --jobs 2 --max-hours 0.1 --offers --out "$work/$d" >/dev/null 2>&1; done
diff -r "$work/oa" "$work/ob" || { echo "the same seed gave different results with --offers"; exit 1; }
awk -F, 'NR > 1 && $8 > 0 && $9 > 0 { found = 1 } END { exit !found }' "$work/oa/chapters.csv" ||
  { echo "a bot taking offers watched no video in six minutes"; cat "$work/oa/chapters.csv"; exit 1; }
