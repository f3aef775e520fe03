// Node.js (V8) over the same replies as bench/regexBench.cpp: the record pattern with flags g and i,
// reading groups 1 to 4 of every match. Prints one JSON object: per reply, the best time in ms.
// usage: node regexNode.js DATA_DIR
'use strict';
const fs = require('fs');
const path = require('path');

const pattern = '"expiration_time":(.*?),"pokemonId":"(.*?)","latitude":(.*?),"longitude":(.*?),';

function run(text) {
  const re = new RegExp(pattern, 'gi');
  let matches = 0, sink = 0;
  for (let m = re.exec(text); m; m = re.exec(text)) {
    sink += m[1].length + m[2].length + m[3].length + m[4].length;
    ++matches;
  }
  return matches + (sink & 0);
}

function best(text, seconds) {
  let bestMs = Infinity, matches = 0;
  const until = Date.now() + seconds * 1000;
  for (let k = 0; k < 3 || Date.now() < until; k++) {
    const start = process.hrtime.bigint();
    matches = run(text);
    const ms = Number(process.hrtime.bigint() - start) / 1e6;
    bestMs = Math.min(bestMs, ms);
    if (k >= 50) break;
  }
  return { ms: bestMs, bytes: text.length, matches };
}

const dir = process.argv[2];
const out = {};
for (const name of ['record', 'unclosed', 'nocomma']) {
  out[name] = best(fs.readFileSync(path.join(dir, name + '.json'), 'latin1'), 2);
}
console.log(JSON.stringify(out));
