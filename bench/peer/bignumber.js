// The big-number benchmark's operations on break_infinity.js: the same
// operands (same generator) as bench/bignumber.cpp. Prints ns per operation as JSON.
"use strict";
const lib = require("break_infinity.js");
const Decimal = lib.default || lib;

const N = 1024;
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

let sink = 0;
const ops = {
  Add: (i) => { sink += a[i].add(b[i]).exponent; },
  Multiply: (i) => { sink += a[i].mul(b[i]).exponent; },
  Compare: (i) => { sink += a[i].gte(b[i]) ? 1 : 0; },
  ToString: (i) => { sink += a[i].toString().length; },
};

function measure(op, minMs) {
  // Warm up so the JIT has compiled the loop, then time whole rounds.
  for (let r = 0; r < 200; r++) for (let i = 0; i < N; i++) op(i);
  let count = 0;
  const start = process.hrtime.bigint();
  let elapsed = 0n;
  const limit = BigInt(minMs) * 1000000n;
  while (elapsed < limit) {
    for (let r = 0; r < 50; r++) for (let i = 0; i < N; i++) op(i);
    count += 50 * N;
    elapsed = process.hrtime.bigint() - start;
  }
  return Number(elapsed) / count;
}

const minMs = Number(process.argv[2] || 500);
const result = {};
for (const [name, op] of Object.entries(ops)) result[name] = measure(op, minMs);
result.sink = sink % 7;  // keeps the work observable
console.log(JSON.stringify(result));
