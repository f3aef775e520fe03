// Differential test of our regular-expression engine against V8's RegExp (Node.js, non-unicode mode).
//
// usage: node differential.js DRIVER [CASES] [SEED] (DRIVER a regexDriver.exe: run under Wine)
// A grammar-based generator with fixed seeds makes (pattern, flags, subject) cases rich in what breaks
// engines: empty iterations, nested quantifiers, backreferences, lookaheads, case folding of Greek,
// Cyrillic and full-width letters, line terminators. Each case runs in V8 and in DRIVER (our engine,
// see regexDriver.cpp); the matches and every group's indices must agree, as must the decision to
// reject a pattern. A disagreement fails the test unless it is listed in KNOWN_DIFFERENCES.
'use strict';
const { runDriver } = require('./driverProcess.js');
const { makeEmptyCountGenerator } = require('./emptyCountCases.js');
const { makeLookaheadGenerator, mulberry32 } = require('./lookaheadCases.js');
const { makeRepeatedLookaheadGenerator } = require('./repeatedLookaheadCases.js');
const { compareWithV8 } = require('./v8Oracle.js');

// Differences that are ours by design, each with its reason.
const KNOWN_DIFFERENCES = [
  {
    reason: 'lookbehind and named groups are later than ES3; V8 accepts them, we reject them',
    applies: (c) => /\(\?<|\\k</.test(c.pattern),
  },
];

// Units that test case folding, word boundaries, white space and line terminators.
const LETTERS = ['a', 'b', 'c', 'A', 'B', 'C', 'x', 'X', '0', '1', '_', ' ', ',', '"', '-',
  '\n', '\r', '\u2028', '\u2029', '\t', '\u00a0', '\ufeff', '\u3000',
  '\u03c3', '\u03a3', '\u03c2', '\u0434', '\u0414', '\u0451', '\u0401', '\uff41', '\uff21',
  '\u00df', '\u1e9e', '\u017f', 's', 'S', '\u212a', 'k', 'K', '\u0130', '\u0131', 'i', 'I', '\u00b5', '\u039c', '\u03bc',
  '\u00e9', '\u00c9', '\u01c5', '\u01c4', '\u01c6', '\u4e2d'];
const PATTERN_UNITS = ['a', 'b', 'c', 'A', 'B', 'x', '0', '_', ' ', ',', '"', '-', '\u03c3', '\u03a3', '\u03c2',
  '\u0434', '\u0414', '\uff41', '\uff21', '\u00df', '\u017f', 's', 'S', '\u212a', 'k', '\u0130', '\u0131', 'i',
  '\u00b5', '\u00e9', '\u01c5', '\u4e2d'];
const ESCAPES = ['\\d', '\\D', '\\w', '\\W', '\\s', '\\S', '\\n', '\\r', '\\t', '\\v', '\\f', '\\0', '\\x41', '\\x61',
  '\\u03c3', '\\u03a3', '\\cJ', '\\cm', '\\.', '\\*', '\\-', '\\/', '\\u2028', '\\xa0'];
// Forms that the browsers' leniency (or its limits) decides.
const ODD = [']', '{', '}', 'a{', 'a{1', 'a{,2}', '{1}', 'a{2,1}', '\\c', '\\c1', '\\c_', '\\x4', '\\x4g', '\\u12',
  '\\u00g1', '\\8', '\\9', '\\12', '\\07', '\\377', '\\400', '[\\c1]', '[\\c_]', '[\\b]', '[\\B]', '[\\d-z]',
  '[a-\\d]', '[z-a]', '[]', '[^]', '(?=a)*', '(?!a)+', '(?=a){2}', '^*', '$+', '\\b*', 'a**', 'a*??', '(?<=a)',
  '(?<n>a)', '(?i)a', '(?', '(', ')', '\\', '[', 'a|*', '(?:)', '()', '\\k', '\\k<n>', '[\\1]', '[\\0]', '\\01',
  '\\00', '[-a]', '[a-]', '[\\w-]', '[\\s-\\d]', 'x{0}', 'x{0,0}', '(a){0}', '[\\u03c3-\\u03c9]', '[\\u0410-\\u044f]',
  '[^\\W]', '[\\S\\s]', '\\B', '\\b'];

function makeGenerator(random) {
  const pick = (list) => list[Math.floor(random() * list.length)];
  const chance = (p) => random() < p;
  let groups = 0;

  function quantifier() {
    const q = pick(['*', '+', '?', '{0,2}', '{1}', '{2}', '{2,}', '{1,3}', '{0,1}', '{0}']);
    return q + (chance(0.35) ? '?' : '');
  }
  function cls() {
    let body = chance(0.3) ? '^' : '';
    const n = 1 + Math.floor(random() * 3);
    for (let k = 0; k < n; k++) {
      const r = random();
      if (r < 0.35) body += pick(PATTERN_UNITS).replace(/[\]\\^-]/, '\\$&');
      else if (r < 0.55) body += pick(['a-c', 'A-C', '0-9', '\\u03b1-\\u03c9', '\\u0430-\\u044f', 'a-z', 'A-Z', '\\uff41-\\uff5a', '\\0-\\x1f']);
      else if (r < 0.75) body += pick(['\\d', '\\w', '\\s', '\\W', '\\S', '\\D']);
      else body += pick(['\\n', '\\r', '\\u2028', ',', '"', '.', '$', '|', '(', ')', '*']);
    }
    return '[' + body + ']';
  }
  function atom(depth) {
    const r = random();
    if (r < 0.35) return pick(PATTERN_UNITS).replace(/[.*+?^${}()|[\]\\]/, '\\$&');
    if (r < 0.42) return '.';
    if (r < 0.52) return cls();
    if (r < 0.60) return pick(ESCAPES);
    if (depth < 3 && r < 0.75) {
      const kind = random();
      if (kind < 0.6) {
        groups++;
        return '(' + disjunction(depth + 1) + ')';
      }
      if (kind < 0.8) return '(?:' + disjunction(depth + 1) + ')';
      return (chance(0.5) ? '(?=' : '(?!') + disjunction(depth + 1) + ')';
    }
    if (r < 0.82) return '\\' + (1 + Math.floor(random() * Math.max(1, groups + 1)));
    if (r < 0.90) return pick(['^', '$', '\\b', '\\B']);
    return pick(ODD);
  }
  function term(depth) {
    const a = atom(depth);
    if (/^(\^|\$|\\b|\\B)$/.test(a)) return a;
    return chance(0.35) ? a + quantifier() : a;
  }
  function alternative(depth) {
    const n = Math.floor(random() * 4);
    let out = '';
    for (let k = 0; k < n; k++) out += term(depth);
    return out;
  }
  function disjunction(depth) {
    let out = alternative(depth);
    while (chance(depth === 0 ? 0.25 : 0.2)) out += '|' + alternative(depth);
    return out;
  }
  const ASCII_LETTERS = LETTERS.filter((u) => u.charCodeAt(0) < 0x80);
  function subject() {
    const n = Math.floor(random() * 16);
    // A third of the subjects are ASCII, which also exercises the byte matcher.
    const letters = chance(0.33) ? ASCII_LETTERS : LETTERS;
    let s = '';
    for (let k = 0; k < n; k++) {
      if (chance(0.15)) s += pick(['aa', 'ab', 'abc', 'AB', '\r\n', 'xx', ',"', '  ', letters === LETTERS ? '\u03c3\u03a3\u03c2' : 'aA']);
      else s += pick(letters);
    }
    return s;
  }
  function flags() {
    let f = '';
    if (chance(0.5)) f += 'i';
    if (chance(0.4)) f += 'm';
    if (chance(0.6)) f += 'g';
    return f;
  }
  return function next() {
    groups = 0;
    const pattern = disjunction(0);
    return { pattern, flags: flags(), subject: subject() };
  };
}

// Chains of literals joined by lazy dot runs ("a"(.*?)"b".*?"c"), the shape the record pattern has, over
// subjects built from the same literals, their case variants and line terminators: each run must end
// where its literal first stands, and a line terminator before it must fail the attempt.
function makeChainGenerator(random) {
  const pick = (list) => list[Math.floor(random() * list.length)];
  const chance = (p) => random() < p;
  const UNITS = ['a', 'b', 'A', 'x', '"', ',', ':', '1', '\u03c3', '\u03a3', '\u017f', 's', 'k', '\u212a', '\u4e2d'];
  const FILLER = ['a', 'b', 'B', 'x', 'X', '"', ',', ':', '1', ' ', '\u03c2', '\u03c3', 'S', 's', 'K', '\u212a', '\u4e2d'];
  function literal() {
    const n = 1 + Math.floor(random() * 3);
    let out = '';
    for (let k = 0; k < n; k++) out += pick(UNITS);
    return out;
  }
  return function next() {
    const runs = 1 + Math.floor(random() * 3);
    const literals = [];
    for (let k = 0; k <= runs; k++) literals.push(literal());
    const escape = (t) => t.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    let pattern = escape(literals[0]);
    for (let k = 1; k <= runs; k++) pattern += (chance(0.7) ? '(.*?)' : '.*?') + escape(literals[k]);
    let subject = '';
    // Half the subjects hold the literals in order, with filler and now and then a line terminator
    // between them, so that most of those match; the others are pieces in any order.
    const filler = () => (chance(0.5) ? '' : pick(FILLER)) + (chance(0.1) ? pick(['\n', '\r', '\u2029']) : '') +
      (chance(0.3) ? pick(literals) : '');
    if (chance(0.5)) {
      const records = 1 + Math.floor(random() * 3);
      for (let r = 0; r < records; r++) {
        for (let k = 0; k <= runs; k++) subject += (chance(0.2) ? literals[k].toUpperCase() : literals[k]) + filler();
      }
    }
    const pieces = 2 + Math.floor(random() * 10);
    for (let k = 0; k < pieces && subject.length < 24; k++) {
      const r = random();
      if (r < 0.45) subject += pick(literals);
      else if (r < 0.55) subject += pick(literals).toUpperCase();
      else if (r < 0.65) subject += pick(['\n', '\r', '\u2028', '\r\n']);
      else subject += pick(FILLER);
    }
    const asciiOnly = chance(0.4);
    if (asciiOnly) {
      pattern = pattern.replace(/[^\x00-\x7f]/g, 'b');
      subject = subject.replace(/[^\x00-\x7f]/g, 'a');
    }
    return { pattern, flags: (chance(0.5) ? 'i' : '') + (chance(0.3) ? 'm' : '') + (chance(0.7) ? 'g' : ''), subject };
  };
}

function main() {
  const driver = process.argv[2];
  const count = Number(process.argv[3] || 6000);
  const seeds = process.argv[4] ? [Number(process.argv[4])] : [1, 2, 3, 4, 5];
  const cases = [];
  for (const seed of seeds) {
    const next = makeGenerator(mulberry32(seed));
    for (let k = 0; k < count / seeds.length; k++) cases.push(next());
    const nextChain = makeChainGenerator(mulberry32(seed + 1000));
    for (let k = 0; k < count / seeds.length / 5; k++) cases.push(nextChain());
    // Nested quantified groups in and around lookaheads, over subjects short enough for V8's
    // backtracking (timedLookahead.js runs longer ones, and times them).
    const nextLookahead = makeLookaheadGenerator(seed + 2000, 8);
    for (let k = 0; k < count / seeds.length / 5; k++) cases.push(nextLookahead());
    // Lookaheads with loops inside repeated groups, and counted loops over bodies that consume nothing,
    // over short subjects, where every run of the driver is compared (longSubjects.js has long ones).
    const nextRepeated = makeRepeatedLookaheadGenerator(seed + 3000, 40);
    for (let k = 0; k < count / seeds.length / 10; k++) cases.push(nextRepeated());
    const nextCount = makeEmptyCountGenerator(seed + 3500, 40);
    for (let k = 0; k < count / seeds.length / 10; k++) cases.push(nextCount());
  }
  // Fixed cases beside the generated ones: the program's own patterns and ES3's examples.
  const recordPattern = '"expiration_time":(.*?),"pokemonId":"(.*?)","latitude":(.*?),"longitude":(.*?),';
  cases.push({ pattern: recordPattern, flags: 'ig', subject: '[{"expiration_time":1,"pokemonId":"16","latitude":37.8,"longitude":-122.47,"x":1},{"EXPIRATION_TIME":2,"pokemonId":"17","latitude":1,"longitude":2}]' });
  cases.push({ pattern: recordPattern, flags: 'ig', subject: '{"expiration_time":1,"latitude":3,"longitude":4,"x":0},{"expiration_time":5,"pokemonId":"9","latitude":6,"longitude":7},\n"expiration_time":1,"pokemonId":"2",\n"latitude":3,"longitude":4,' });
  cases.push({ pattern: '<meta.+?charset=[^\\w]?([-\\w]+)', flags: 'img', subject: '<html><META http-equiv="Content-Type" content="text/html; CHARSET=utf-8">' });
  cases.push({ pattern: '<meta.+?charset=[^\\w]?([-\\w]+)', flags: 'img', subject: '<meta\ncharset="gbk"><meta charset=\'big5\'>' });
  cases.push({ pattern: '(z)((a+)?(b+)?(c))*', flags: '', subject: 'zaacbbbcac' });
  cases.push({ pattern: '(a*)*', flags: 'g', subject: 'b' });
  cases.push({ pattern: '(a*)b\\1+', flags: '', subject: 'baaaac' });
  cases.push({ pattern: '(?=(a+))', flags: '', subject: 'baaabac' });
  cases.push({ pattern: '(?=(a+))a*b\\1', flags: '', subject: 'baaabac' });
  cases.push({ pattern: '(.*?)a(?!(a+)b\\2c)\\2(.*)', flags: '', subject: 'baaabaac' });
  cases.push({ pattern: '(a)|b', flags: 'g', subject: 'xabx' });
  cases.push({ pattern: '(?:(a)|b)+', flags: '', subject: 'ab' });
  cases.push({ pattern: '\\u03a3+', flags: 'ig', subject: '\u03c3\u03c2\u03a3 \uff21\uff41' });

  const ours = runDriver(driver, cases);
  const r = compareWithV8(cases, ours, KNOWN_DIFFERENCES);
  console.log(`${cases.length} cases: ${r.agreed} agree, ${r.known} known differences, ${r.failures} unexplained` +
    ` (V8 rejected ${r.rejected}, matched in ${r.matched})`);
  process.exit(r.failures === 0 ? 0 : 1);
}

main();
