// Node.js (V8) answering the same requests as bench/regexBench.cpp (see there), for the workloads it
// has a peer for: the record pattern with flags g and i over a reply, reading groups 1 to 4 of every
// match, the backtracking set, and one pattern over a built subject ("shape FLAGS PATTERN HEAD TIMES TAIL",
// as regexBench.cpp reads it). One answer line per request: "MILLISECONDS MATCHES".
// usage: node regexNode.js DATA_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const readline = require('readline');

const pattern = '"expiration_time":(.*?),"pokemonId":"(.*?)","latitude":(.*?),"longitude":(.*?),';

// The same list as kBacktrackCases in regexBench.cpp.
const BACKTRACK = [
  ['(a*)*b', 'a'.repeat(18) + 'c'],
  ['(a+)+b', 'a'.repeat(19)],
  ['(x|(xy)+|y)+z', 'xy'.repeat(11) + 'x'],
  ['^(\\w+\\s?)*$', 'aaaa '.repeat(5) + '!'],
];

let sink = 0;

function runRecord(text) {
  const re = new RegExp(pattern, 'gi');
  let matches = 0;
  for (let m = re.exec(text); m; m = re.exec(text)) {
    sink += m[1].length + m[2].length + m[3].length + m[4].length;
    ++matches;
  }
  return matches;
}

function runBacktrack() {
  let matches = 0;
  for (const [p, s] of BACKTRACK) {
    if (new RegExp(p).exec(s)) ++matches;
  }
  return matches;
}

const dir = process.argv[2];
const replies = new Map();
function reply(name) {
  if (!replies.has(name)) replies.set(name, fs.readFileSync(path.join(dir, name + '.json'), 'latin1'));
  return replies.get(name);
}

function unhex(h) {
  return h === '-' ? '' : String.fromCharCode(...h.match(/.{4}/g).map((x) => parseInt(x, 16)));
}

// A shape request: the subject is built before the clock starts, as regexBench.cpp builds it before its own.
function shape(line) {
  const [, flags, pattern, head, times, tail] = line.split(' ');
  const subject = unhex(head).repeat(Number(times)) + unhex(tail);
  const start = process.hrtime.bigint();
  const f = flags === '-' ? '' : flags;
  const re = new RegExp(unhex(pattern), f);
  let matches = 0;
  if (f.includes('g')) {
    for (let m = re.exec(subject); m; m = re.exec(subject)) {
      ++matches;
      if (m[0].length === 0) re.lastIndex = m.index + 1;
    }
  } else if (re.exec(subject)) {
    matches = 1;
  }
  return [Number(process.hrtime.bigint() - start) / 1e6, matches];
}

const input = readline.createInterface({ input: process.stdin });
input.on('line', (line) => {
  const name = line.trim();
  if (!name) return;
  if (name.startsWith('shape ')) {
    const [ms, count] = shape(name);
    process.stdout.write(`${ms.toFixed(4)} ${count}\n`);
    return;
  }
  let matches;
  const start = process.hrtime.bigint();
  if (name === 'backtrack') {
    matches = runBacktrack();
  } else {
    const text = reply(name);
    matches = runRecord(text);
  }
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  process.stdout.write(`${ms.toFixed(4)} ${matches}\n`);
});
input.on('close', () => process.exit(sink === -1 ? 1 : 0));
