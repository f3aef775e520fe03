// V8's side of the differential tests: its answer to a case in the driver's format (regexDriver.cpp),
// and the comparison of ours with it.
'use strict';

// "ERR" when V8 rejects the pattern, else "OK" and per match its capture slots (start and end of the
// match, then of each group, -1,-1 for one that took no part), comma-separated. After an empty match a
// global search goes on one unit later.
function v8Answer(c) {
  let re;
  try {
    re = new RegExp(c.pattern, c.flags.replace('g', '') + 'd' + (c.flags.includes('g') ? 'g' : ''));
  } catch (e) {
    return 'ERR';
  }
  const matches = [];
  const global = c.flags.includes('g');
  re.lastIndex = 0;
  for (;;) {
    const m = re.exec(c.subject);
    if (!m) break;
    const slots = [];
    for (const pair of m.indices) {
      if (pair === undefined) slots.push(-1, -1);
      else slots.push(pair[0], pair[1]);
    }
    matches.push(slots.join(','));
    if (!global) break;
    if (m[0].length === 0) re.lastIndex = m.index + 1;
  }
  return matches.length ? 'OK ' + matches.join(' ') : 'OK';
}

// Compares our answers with V8's, case by case, and prints the first differences (long subjects and
// answers shortened). A difference that one of `knownDifferences` ({reason, applies(c)}) explains counts
// apart. Returns the counts.
function compareWithV8(cases, ours, knownDifferences = []) {
  const shorten = (text, n) => (text.length > n ? text.slice(0, n) + `... (${text.length} in all)` : text);
  const result = { agreed: 0, known: 0, failures: 0, rejected: 0, matched: 0 };
  for (let k = 0; k < cases.length; k++) {
    const c = cases[k];
    const theirs = v8Answer(c);
    if (theirs === 'ERR') result.rejected++;
    if (theirs.startsWith('OK ')) result.matched++;
    if (ours[k] === theirs) {
      result.agreed++;
      continue;
    }
    if (knownDifferences.some((d) => d.applies(c))) {
      result.known++;
      continue;
    }
    result.failures++;
    if (result.failures <= 25) {
      console.log(`DIFFERENCE pattern=${JSON.stringify(c.pattern)} flags=${c.flags || '-'} ` +
        `subject=${shorten(JSON.stringify(c.subject), 200)}`);
      console.log(`  v8:   ${shorten(theirs, 300)}`);
      console.log(`  ours: ${shorten(ours[k] || '', 300)}`);
    }
  }
  return result;
}

module.exports = { v8Answer, compareWithV8 };
