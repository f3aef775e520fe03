// Generated cases of lookaheads with loops in their bodies inside repeated groups: the outer loop enters
// the lookahead at every unit it takes, and each entry's body walks on over the rest of the subject, as
// far as the last one did. Captures inside the loops, around them and in the outer group (cleared at each
// of its iterations), back-references to them after the lookahead, lookaheads nested in lookaheads, both
// polarities, greedy and lazy loops. Subjects are runs of one short piece (where the bodies walk the
// farthest) with a head and a tail; a fifth of the cases are made to walk the whole run (walking()).
//
// V8 walks each entry's body to its end, so its time grows with the square of the subject (the cube for
// a lookahead nested in one), and where the first attempt fails it tries every later start as well: a body
// has at most one loop without a maximum, over a unit or an alternation of single units (no two ways
// through the same text, which would make V8 exponential where the body fails), the outer group has one
// way through the text, and the subject's length is bounded by the shape: up to `maxUnits` for a pattern
// anchored at the start whose lookaheads' loops all have a maximum, 6,000 with one without, 300 with
// nested lookaheads, and a few hundred where the pattern is not anchored. Used by longSubjects.js
// (subjects up to 100,000 units) and differential.js (short subjects, where every run of the driver is
// compared).
'use strict';
const { mulberry32 } = require('./lookaheadCases.js');

function makeRepeatedLookaheadGenerator(seed, maxUnits) {
  const random = mulberry32(seed);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const chance = (p) => random() < p;
  let groups = 0, unbounded = false, nested = false;

  function group(body, capture) {
    if (capture) {
      groups++;
      return '(' + body + ')';
    }
    return '(?:' + body + ')';
  }
  // A loop of a lookahead's body: at most one per body without a maximum.
  const UNBOUNDED = ['*', '+', '{2,}', '*?', '+?', '{1,}?'];
  const BOUNDED = ['?', '{0,3}', '{1,2}', '{2}', '??', '{0,4}?'];
  function loop(body) {
    const atom = pick(['b', '[bc]', '\\w', '.', '[^d]']);
    let unit;
    const r = random();
    if (r < 0.3) unit = atom;
    else if (r < 0.55) unit = group(atom, true);
    else if (r < 0.7) unit = group('b|c', chance(0.5));
    else if (r < 0.8) unit = group(group('b', true) + '|c', false);
    else if (r < 0.9) unit = group('b' + group('c', true) + '?', false);
    else unit = groups > 0 ? group('\\' + (1 + Math.floor(random() * groups)) + 'b', false) : atom;
    if (!body.unboundedTaken && chance(0.7)) {
      body.unboundedTaken = unbounded = true;
      return unit + pick(UNBOUNDED);
    }
    return unit + pick(BOUNDED);
  }
  function lookahead(depth) {
    const body = { unboundedTaken: false };
    let out = '';
    const parts = 1 + Math.floor(random() * 2);
    for (let k = 0; k < parts; k++) {
      const r = random();
      if (r < 0.55) out += loop(body);
      else if (r < 0.65 && depth < 2) {
        nested = true;
        out += lookahead(depth + 1);
      } else if (r < 0.85) out += pick(['d', '$', '\\b', 'c', '(d)', '\\B']);
      else out += loop(body);
    }
    if (chance(0.25)) out = group(out, true);
    return (chance(0.8) ? '(?=' : '(?!') + out + ')';
  }
  function outerBody() {
    // Lookaheads around at most one unit taken, so that the outer loop has one way through the text;
    // now and then a group in front that takes part where the subject has an "a" (its head).
    let out = lookahead(1);
    if (chance(0.3)) out = group('a', true) + '?' + out;
    const r = random();
    if (r < 0.6) out += pick(['.', 'b', '\\w', '[^d]', '[bc]']);
    else if (r < 0.75 && groups > 0) out += '\\' + (1 + Math.floor(random() * groups));
    else if (r < 0.85) out += group(pick(['.', 'b']), true);
    if (chance(0.2)) out += lookahead(1);
    return out;
  }
  function pattern(anchored) {
    groups = 0;
    unbounded = false;
    nested = false;
    const head = anchored ? '^' : pick(['', '', 'a', 'a*']);
    let p = head + group(outerBody(), chance(0.4)) + pick(['+', '*', '{2,}', '+?', '*?', '{1,7}', '{3}']);
    if (chance(0.5)) p += pick(['d', '$', '(?!.)', 'x', '\\1', 'c?d', '(?=d)']);
    return p;
  }
  function subject(limit, spread) {
    const length = Math.floor(Math.pow(random(), spread) * limit);
    const piece = pick(['b', 'b', 'bc', 'bbc', 'cb', 'bd', 'bcd', 'B', 'b\u4e2d']);
    let s = pick(['', '', 'a', 'aaa', 'd', 'c']);
    while (s.length < length) s += chance(0.995) ? piece : pick(['d', 'a', 'x', '\n']);
    return s + pick(['', 'd', 'x', 'bd', 'c', 'dd']);
  }
  // A pattern and subject made for each other: the lookahead's loop takes every piece of the run, the
  // lookahead holds at every unit and the outer group walks the whole run, so that each entry's body
  // walks to the run's end (the shape whose records once piled up past the memory bound).
  function walking() {
    groups = 0;
    const [piece, atoms] = pick([
      ['b', ['b', '(b)', '[bc]', '(b|c)', '(?:(b)|c)', '\\w', '(.)']],
      ['bc', ['(b|c)', '[bc]', '(?:b(c)?)', '(\\w)', '(?:(b)|(c))', '(bc)']],
      ['bbc', ['(b|c)', '(?:(b)|c)', '(?:b(c)?)', '([^d])']],
    ]);
    const end = pick(['', 'd', '$', '(d)']);
    const loopPart = pick(atoms) + pick(['*', '+', '{1,}', '*?']);
    let look = '(?=' + (chance(0.3) ? '(' + loopPart + ')' : loopPart) + end + ')';
    const consumer = pick(['.', '\\w', '[^d]', '(.)', '[bc]']);
    const body = chance(0.5) ? look + consumer : consumer + look;
    const outer = (chance(0.5) ? '(' : '(?:') + body + ')' + pick(['+', '*', '{2,}', '+?']);
    const tail = pick(['', 'd', '$', 'd$', '\\1', '(?!.)']);
    const length = Math.floor((0.4 + 0.6 * random()) * Math.min(6000, maxUnits));
    const subject = piece.repeat(Math.ceil(length / piece.length)) + (end === '' ? pick(['', 'd']) : end === '$' ? '' : 'd');
    return { pattern: '^' + outer + tail, flags: pick(['', 'g', 'i']), subject };
  }

  return function next() {
    if (chance(0.2)) return walking();
    // Where the first attempt fails, V8 tries every later start too, which multiplies its time by the
    // subject's length: long subjects only go with patterns anchored at the start (and no Multiline).
    const anchored = chance(0.4);
    const p = pattern(anchored);
    const flags = anchored ? pick(['', 'g', 'i']) : pick(['', '', 'g', 'i', 'm', 'gi']);
    const limit = anchored ? (nested ? 300 : unbounded ? 6000 : maxUnits) : nested ? 60 : unbounded ? 300 : 400;
    // Anchored ones spread evenly over their lengths, the others mostly short.
    return { pattern: p, flags, subject: subject(Math.min(limit, maxUnits), anchored ? 1 : 2) };
  };
}

module.exports = { makeRepeatedLookaheadGenerator };
