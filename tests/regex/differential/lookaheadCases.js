// Generated cases of nested quantified groups inside and around lookaheads: both polarities, greedy and
// lazy quantifiers, bodies that can match the empty text, with and without captures and now and then a
// back-reference, over subjects made of the pattern's own units so that attempts get far before they
// fail. Used by differential.js (results against V8, short subjects) and timedLookahead.js (results and
// times against V8, subjects up to 1 KB).
'use strict';

// The generators' random numbers: a small fixed-seed generator, so that every run makes the same cases.
function mulberry32(seed) {
  return function () {
    seed |= 0;
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const UNITS = ['a', 'b', 'c', 'x', '1', ',', '"', '\u0414', '\u4e2d', '\u03c3'];
const SETS = ['.', '[^]', '\\S', '\\w', '[ab]', '[^a]', '[a-c1]', '\\d', '[^,]'];

function makeLookaheadGenerator(seed, maxSubject) {
  const random = mulberry32(seed);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const chance = (p) => random() < p;
  let groups = 0;

  function quantifier() {
    const q = pick(['*', '+', '?', '{1,}', '{0,2}', '{2}', '{3}', '{1,3}', '{2,}']);
    return q + (chance(0.4) ? '?' : '');
  }
  function leaf() {
    const r = random();
    if (r < 0.5) return pick(UNITS);
    if (r < 0.85) return pick(SETS);
    if (groups > 0 && r < 0.92) return '\\' + (1 + Math.floor(random() * groups));
    return '';  // an empty alternative or body
  }
  // A group whose body repeats: the shapes that backtrack the most.
  function group(depth) {
    let body = '';
    const n = 1 + Math.floor(random() * 3);
    for (let k = 0; k < n; k++) body += term(depth + 1);
    if (chance(0.35)) body += '|' + term(depth + 1);
    const kind = random();
    if (kind < 0.45) {
      groups++;
      return '(' + body + ')';
    }
    if (kind < 0.7) return '(?:' + body + ')';
    return (chance(0.5) ? '(?=' : '(?!') + body + ')';
  }
  function term(depth) {
    const atom = depth < 3 && chance(0.45) ? group(depth) : leaf();
    if (atom === '' || atom.startsWith('(?=') || atom.startsWith('(?!')) return atom;
    return chance(0.6) ? atom + quantifier() : atom;
  }
  function pattern() {
    groups = 0;
    // A lookahead around a repeated group, or a repeated group before one, then often a part that the
    // subject seldom has.
    let p = '';
    const shape = random();
    const inner = group(1) + quantifier();
    if (shape < 0.4) p = (chance(0.7) ? '(?=' : '(?!') + inner + term(2) + ')' + term(1);
    else if (shape < 0.7) p = inner + (chance(0.5) ? '(?=' : '(?!') + term(1) + term(2) + ')' + term(1);
    else p = term(0) + '(?:' + inner + '|' + term(1) + ')' + quantifier() + term(1);
    if (chance(0.5)) p += pick(UNITS.concat(['$', 'z', '\\u0416']));
    return p;
  }
  function subject() {
    // Lengths spread over 0 .. maxSubject, short ones the most often.
    const length = Math.floor(Math.pow(random(), 2.5) * (maxSubject + 1));
    const pieceCount = 1 + Math.floor(random() * 4);
    const pieces = [];
    for (let k = 0; k < pieceCount; k++) {
      let piece = '';
      const n = 1 + Math.floor(random() * 4);
      for (let j = 0; j < n; j++) piece += pick(UNITS.concat(['\n', ' ']));
      pieces.push(piece);
    }
    let s = '';
    while (s.length < length) s += chance(0.9) ? pieces[0] : pick(pieces);
    return s.slice(0, length);
  }
  function flags() {
    return (chance(0.3) ? 'i' : '') + (chance(0.2) ? 'm' : '') + (chance(0.5) ? 'g' : '');
  }
  return function next() {
    return { pattern: pattern(), flags: flags(), subject: subject() };
  };
}

module.exports = { makeLookaheadGenerator, mulberry32 };
