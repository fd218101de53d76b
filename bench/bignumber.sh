#!/usr/bin/env bash
# Builds and runs the big-number benchmark and its break_infinity.js peer on
# the same operands, then prints ns per operation side by side and the ratio.
# Each operation runs in a loop of its own on both sides (the peer in a node
# process of its own per operation). The machine is shared, so both sides
# report the best of several runs: ours the fastest of the benchmark's
# repetitions, the peer's the fastest of its timed slices.
# Usage: bench/bignumber.sh [build-dir]   (default: build/bench, a Release build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
ops=(Add Multiply Compare ToString)

"$root/scripts/setup" >/dev/null
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHF_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_bignumber >/dev/null

if [ ! -d "$root/bench/peer/node_modules/break_infinity.js" ]; then
  echo "bignumber: break_infinity.js is not installed (scripts/setup installs it into bench/peer)" >&2
  exit 1
fi

ours=$(mktemp)
trap 'rm -f "$ours"' EXIT
"$build/bench/bench_bignumber" --benchmark_format=json --benchmark_min_time=0.3 --benchmark_repetitions=5 \
  >"$ours" 2>/dev/null

# One line of JSON per operation.
peer=$(cd "$root/bench/peer" && for op in "${ops[@]}"; do node bignumber.js "$op" 1500; done)

node - "$ours" "$peer" <<'JS'
const fs = require("fs");
const ours = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const peer = Object.assign({}, ...process.argv[3].trim().split("\n").map((l) => JSON.parse(l)));
const best = {};
for (const b of ours.benchmarks) {
  if (b.run_type && b.run_type !== "iteration") continue;
  const name = b.run_name.replace(/^BM_/, "");
  // An iteration is a round over all operand pairs; items are operations.
  best[name] = Math.min(best[name] ?? Infinity, 1e9 / b.items_per_second);
}
const row = (label, name, peerName) => [
  label, best[name].toFixed(2), peer[peerName].toFixed(2), (peer[peerName] / best[name]).toFixed(2)];
const rows = Object.keys(peer).map((name) => row(name, name, name));
// The text left in its own buffer, against the same peer figure.
if (best.ToText) rows.push(row("ToText (buffer)", "ToText", "ToString"));
const head = ["operation", "BigNumber ns/op", "break_infinity.js ns/op", "peer / ours"];
const widths = head.map((h, i) => Math.max(h.length, ...rows.map((r) => r[i].length)));
const line = (r) => "| " + r.map((c, i) => c.padEnd(widths[i])).join(" | ") + " |";
console.log(line(head));
console.log("|" + widths.map((w) => "-".repeat(w + 2)).join("|") + "|");
for (const r of rows) console.log(line(r));
JS
