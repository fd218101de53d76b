// The big-number benchmark's operations on break_infinity.js: the same
// operands (same generator) as bench/bignumber.cpp.
// Usage: node bignumber.js OPERATION [min-ms]   (Add, Multiply, Compare, ToString)
// Prints {"OPERATION": ns per operation} as JSON.
//
// Each operation has a loop of its own, written out, and runs in a process of
// its own (bench/bignumber.sh starts one per operation): a loop shared by all
// operations through a callback turns polymorphic after the first and stops
// inlining the library call, which would make the peer look slower than it is.
"use strict";
const lib = require("break_infinity.js");
const Decimal = lib.default || lib;

const N = 1024;  // a power of two: the index wraps with a mask, as in the C++ loop
let x = 12345;
function next() {
  x = (Math.imul(x, 1664525) + 1013904223) >>> 0;
  return x;
}
function make() {
  const mantissa = 1 + ((next() >>> 8) / 16777216) * 999;
  const exp = 3 * ((next() >>> 8) % 20);
  return Decimal.fromMantissaExponent(mantissa, exp);
}
const a = [];
const b = [];
for (let i = 0; i < N; i++) {
  a.push(make());
  b.push(make());
}

// One round: every operand pair once, the results feeding a sum so no call is
// dead (the C++ loops have the same shape).
function roundAdd() {
  let s = 0;
  for (let i = 0; i < N; i++) {
    const r = a[i].add(b[i]);
    s += r.e;
    if (r.m !== r.m) s++;  // the mantissa is used too (never NaN here)
  }
  return s;
}
function roundMultiply() {
  let s = 0;
  for (let i = 0; i < N; i++) {
    const r = a[i].mul(b[i]);
    s += r.e;
    if (r.m !== r.m) s++;
  }
  return s;
}
function roundCompare() {
  let s = 0;
  for (let i = 0; i < N; i++) if (a[i].gte(b[i])) s++;
  return s;
}
function roundToString() {
  let s = 0;
  for (let i = 0; i < N; i++) s += a[i].toString().length;
  return s;
}
const rounds = { Add: roundAdd, Multiply: roundMultiply, Compare: roundCompare, ToString: roundToString };

const name = process.argv[2];
const round = rounds[name];
if (!round) {
  console.error(`usage: node bignumber.js {${Object.keys(rounds).join("|")}} [min-ms]`);
  process.exit(2);
}
const minMs = Number(process.argv[3] || 500);

let sink = 0;
// Warm-up, so the optimising compiler has settled before the clock starts.
for (let r = 0; r < 2000; r++) sink += round();
// Best of several timed slices (the machine is shared): each slice is whole rounds.
let best = Infinity;
const deadline = process.hrtime.bigint() + BigInt(minMs) * 1000000n;
do {
  const start = process.hrtime.bigint();
  for (let r = 0; r < 100; r++) sink += round();
  const ns = Number(process.hrtime.bigint() - start) / (100 * N);
  if (ns < best) best = ns;
} while (process.hrtime.bigint() < deadline);

if (sink === 0.5) console.error("");  // keeps the work observable
console.log(JSON.stringify({ [name]: best }));
