// Generated cases of counted loops over bodies that consume nothing: empty groups, lookaheads of both
// polarities with and without captures, anchors and word boundaries, and groups and alternations of these,
// with counts up to 100,000, nested counts, greedy and lazy, between ordinary parts (a tail such as "$" or
// a back-reference to a group in the body), over subjects up to `maxUnits` units. Beside them, for
// contrast, bodies that can consume but mostly match empty (a?, (a|)), whose iterations every engine
// walks, each with two ways through: their counts and subjects stay small.
'use strict';
const { mulberry32 } = require('./lookaheadCases.js');

const COUNTS = [0, 1, 2, 3, 7, 45, 100, 255, 256, 300, 1000, 1001, 4096, 100000];

function makeEmptyCountGenerator(seed, maxUnits) {
  const random = mulberry32(seed);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const chance = (p) => random() < p;
  let groups = 0;

  function capture(body) {
    groups++;
    return '(' + body + ')';
  }
  // A body that consumes nothing.
  function emptyBody(depth) {
    const r = random();
    if (r < 0.15) return chance(0.5) ? '(?:)' : capture('');
    if (r < 0.45) {
      const unit = pick(['a', 'b', '.', '[ab]', '\\w', 'x']);
      const inner = chance(0.4) ? capture(unit) : unit;
      return (chance(0.6) ? '(?=' : '(?!') + inner + (chance(0.2) ? pick(['a', '$', '']) : '') + ')';
    }
    // An anchor itself cannot be quantified (a pattern both reject), one in a group can.
    if (r < 0.6) return chance(0.1) ? pick(['\\b', '$']) : '(?:' + pick(['\\b', '\\B', '^', '$']) + ')';
    if (r < 0.7) return '(?:' + pick(['^', '\\b', '(?=a)']) + '|' + pick(['$', '', '(?!b)']) + ')';
    if (depth < 2 && r < 0.9) return (chance(0.5) ? capture : (b) => '(?:' + b + ')')(counted(depth + 1));
    return capture(emptyBody(depth + 1));
  }
  function count() {
    const min = pick(COUNTS);
    const r = random();
    if (r < 0.4) return `{${min}}`;
    if (r < 0.6) return `{${min},}`;
    if (r < 0.85) return `{${min},${min + pick([0, 1, 10, 255, 1000])}}`;
    return pick(['*', '+', '?']);
  }
  function counted(depth) {
    return emptyBody(depth) + count() + (chance(0.3) ? '?' : '');
  }
  function pattern() {
    groups = 0;
    const head = pick(['', '', '', 'a*', '.', 'x?', '(?:a|b)', '(a)', '^']);
    let body = counted(0);
    if (chance(0.3)) body += counted(0);
    let tail = pick(['', '$', '(?!.)', '(?:b|$)', 'x', '.', 'a+', '\\b', '(?=b)']);
    if (groups > 0 && chance(0.3)) tail = '\\' + (1 + Math.floor(random() * groups)) + tail;
    return head + body + tail;
  }
  // Bodies that can take a unit but mostly match empty.
  function nullablePattern() {
    groups = 0;
    const body = pick(['a?', '(a|)', '(?:b|)', '(a?)', '(?:x?)']);
    const min = pick([0, 1, 2, 3, 6]);
    return pick(['', '^', '.']) + (body.startsWith('(a') ? '(' : '(?:') + body + `){${min},${min + pick([0, 1, 5])}}` +
      pick(['', '$', 'b', '(?!.)']);
  }
  function subject(limit) {
    const length = Math.floor(Math.pow(random(), 2) * limit);
    const piece = pick(['a', 'a', 'ab', 'x', 'aab', 'a ', 'a\u4e2d']);
    let s = pick(['', 'x', 'b']);
    while (s.length < length) s += chance(0.998) ? piece : pick(['b', '\n', 'x']);
    return s + pick(['', 'b', 'a', 'x']);
  }
  return function next() {
    if (chance(0.15)) {
      const p = nullablePattern();
      return { pattern: p, flags: pick(['', 'g']), subject: subject(Math.min(maxUnits, 200)) };
    }
    const p = pattern();
    // A global search over a long subject answers a match at nearly every place: it keeps to shorter ones.
    const global = chance(0.3);
    const flags = (global ? 'g' : '') + (chance(0.2) ? 'i' : '') + (chance(0.2) ? 'm' : '');
    return { pattern: p, flags, subject: subject(global ? Math.min(maxUnits, 5000) : maxUnits) };
  };
}

module.exports = { makeEmptyCountGenerator };
