// Differential test of our engine against V8 over long subjects, up to 100,000 units: lookaheads with
// loops in their bodies inside repeated groups (repeatedLookaheadCases.js), whose entries a plain
// backtracking matcher walks again and again and whose backtrack records pile up, and counted loops over
// bodies that consume nothing (emptyCountCases.js), whose counts a plain matcher walks at every place.
// Beside the generated cases, fixed ones: those shapes at the sizes where they once ran out of memory or
// took seconds. The matches and every group's indices must agree with V8's, as must the decision to
// reject a pattern.
//
// usage: node longSubjects.js DRIVER [CASES] (DRIVER a regexDriver.exe: run under Wine)
// The driver runs without its tiny-memo run (--no-small-memo), which over such subjects would only walk
// to its bound of steps; differential.js runs these shapes over short subjects with it.
'use strict';
const { runDriver } = require('./driverProcess.js');
const { makeEmptyCountGenerator } = require('./emptyCountCases.js');
const { makeRepeatedLookaheadGenerator } = require('./repeatedLookaheadCases.js');
const { compareWithV8 } = require('./v8Oracle.js');

const MAX_UNITS = 100000;

function fixedCases() {
  const b = (n) => 'b'.repeat(n);
  return [
    { pattern: '(?:(?=(b)*).)+', flags: '', subject: b(2200) },
    { pattern: '(?:(?=(b)*).)+', flags: '', subject: b(20000) },
    { pattern: '((?=(b)*)b)+', flags: '', subject: b(3000) },
    { pattern: '(?:(?=(b)+)b)*', flags: '', subject: b(3000) },
    { pattern: '(?:(?=(?:b|c)*d).)+', flags: '', subject: b(5000) + 'd' },
    { pattern: '(?:(?=(?:b|c|bc)*d)\\w)+', flags: '', subject: 'aaa' + 'bc'.repeat(5000) + 'd' },
    { pattern: '(?:(?=b*d).)+', flags: '', subject: b(10000) + 'd' },
    { pattern: '(?:(?=(b)).)+', flags: '', subject: b(100000) },
    { pattern: '^(?:(?=((b)*))\\1c?)+$', flags: '', subject: 'bbc'.repeat(3000) },
    { pattern: '(?:){100000}$', flags: '', subject: 'x'.repeat(100000) },
    { pattern: '((?=a){1000,1001}){256}', flags: 'g', subject: 'x' + 'a'.repeat(1301) },
    { pattern: '(?:(?:){45,300}){256}(?!.)', flags: '', subject: 'a'.repeat(303) },
    { pattern: '(?:(?:){45,300}){256}(?!.)', flags: '', subject: 'a'.repeat(100000) },
    { pattern: '(){1000,}(?:b|$)', flags: '', subject: 'a'.repeat(1003) },
    { pattern: '(?:(?=(a))|){100000}\\1$', flags: 'm', subject: 'a'.repeat(50000) + '\n' + 'a'.repeat(49999) },
  ];
}

function main() {
  const driver = process.argv[2];
  const count = Number(process.argv[3] || 600);
  const cases = fixedCases();
  for (const seed of [1, 2]) {
    const nextLookahead = makeRepeatedLookaheadGenerator(seed + 4000, MAX_UNITS);
    for (let k = 0; k < count / 4; k++) cases.push(nextLookahead());
    const nextCount = makeEmptyCountGenerator(seed + 5000, MAX_UNITS);
    for (let k = 0; k < count / 4; k++) cases.push(nextCount());
  }
  const ours = runDriver(driver, cases, ['--no-small-memo']);
  const r = compareWithV8(cases, ours);
  const units = cases.reduce((sum, c) => sum + c.subject.length, 0);
  console.log(`${cases.length} cases over ${units} units: ${r.agreed} agree, ${r.failures} differ` +
    ` (V8 rejected ${r.rejected}, matched in ${r.matched})`);
  process.exit(r.failures === 0 ? 0 : 1);
}

main();
