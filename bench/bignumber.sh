#!/usr/bin/env bash
# Builds and runs the big-number benchmark and its break_infinity.js peer on
# the same operands, then prints ns per operation side by side.
# Usage: bench/bignumber.sh [build-dir]   (default: build/bench, a Release build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}

"$root/scripts/setup" >/dev/null
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHF_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_bignumber >/dev/null

ours=$(mktemp)
trap 'rm -f "$ours"' EXIT
"$build/bench/bench_bignumber" --benchmark_format=json --benchmark_min_time=0.5 >"$ours" 2>/dev/null

if [ ! -d "$root/bench/peer/node_modules/break_infinity.js" ]; then
  echo "bignumber: break_infinity.js is not installed (scripts/setup installs it into bench/peer)" >&2
  exit 1
fi
peer=$(cd "$root/bench/peer" && node bignumber.js 500)

node - "$ours" "$peer" <<'JS'
const fs = require("fs");
const ours = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const peer = JSON.parse(process.argv[3]);
const rows = [];
for (const b of ours.benchmarks) {
  const name = b.name.replace(/^BM_/, "");
  const scale = { ns: 1, us: 1e3, ms: 1e6, s: 1e9 }[b.time_unit];
  const mine = b.cpu_time * scale;
  const theirs = peer[name];
  rows.push([name, mine.toFixed(1), theirs.toFixed(1), (theirs / mine).toFixed(2)]);
}
const head = ["operation", "BigNumber ns/op", "break_infinity.js ns/op", "peer / ours"];
const widths = head.map((h, i) => Math.max(h.length, ...rows.map((r) => r[i].length)));
const line = (r) => "| " + r.map((c, i) => c.padEnd(widths[i])).join(" | ") + " |";
console.log(line(head));
console.log("|" + widths.map((w) => "-".repeat(w + 2)).join("|") + "|");
for (const r of rows) console.log(line(r));
JS
