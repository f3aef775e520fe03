// Timed differential of nested quantified groups inside and around lookaheads (lookaheadCases.js):
// each case runs in V8 and in DRIVER --time (regexDriver.cpp, from an optimised build), the answers must
// agree, and the times are compared. A benchmark, not a test: it prints "name: value" lines.
//
// usage: node timedLookahead.js DRIVER [CASES] [SEED]
// Each side runs in a child process that answers case by case; a case that takes longer than its
// bound ends that process (V8 past V8_BOUND_MS: V8 is exponential there; ours past OUR_BOUND_MS) and
// the rest goes on in a new one. Figures: the cases, how many agree, V8's and our slow ones, and the two
// bounds: no case more than 10x V8 where V8 takes over 1 ms, none over 50 ms where V8 takes under 1 ms.
'use strict';
const { spawn } = require('child_process');
const { caseLine, driverCommand } = require('./driverProcess.js');
const { makeLookaheadGenerator } = require('./lookaheadCases.js');

const V8_BOUND_MS = 2000;
const OUR_BOUND_MS = 20000;

// V8's answer in the driver's format, and its time (the least of five runs under a millisecond).
function v8Case(c) {
  let best = 0, answer;
  for (let run = 0; run < 5; run++) {
    const start = process.hrtime.bigint();
    let re;
    try {
      re = new RegExp(c.pattern, c.flags.replace('g', '') + 'd' + (c.flags.includes('g') ? 'g' : ''));
    } catch (e) {
      answer = 'ERR';
    }
    if (re) {
      const matches = [];
      for (;;) {
        const m = re.exec(c.subject);
        if (!m) break;
        const slots = [];
        for (const pair of m.indices) slots.push(pair === undefined ? '-1,-1' : pair[0] + ',' + pair[1]);
        matches.push(slots.join(','));
        if (!c.flags.includes('g')) break;
        if (m[0].length === 0) re.lastIndex = m.index + 1;
      }
      answer = matches.length ? 'OK ' + matches.join(' ') : 'OK';
    }
    const ms = Number(process.hrtime.bigint() - start) / 1e6;
    best = run === 0 ? ms : Math.min(best, ms);
    if (best >= 1) break;
  }
  return best.toFixed(4) + ' ' + answer;
}

// Answers the cases on stdin ("PATTERN FLAGS SUBJECT" in hex, as the driver reads them) with V8.
function serveV8() {
  const unhex = (h) => (h === '-' ? '' : String.fromCharCode(...h.match(/.{4}/g).map((x) => parseInt(x, 16))));
  require('readline').createInterface({ input: process.stdin }).on('line', (line) => {
    const [p, f, s] = line.split(' ');
    process.stdout.write(v8Case({ pattern: unhex(p), flags: f === '-' ? '' : f, subject: unhex(s) }) + '\n');
  });
}

// Runs `command` over the input lines, one answer line each; a line that takes longer than `boundMs`
// is answered "SLOW" and the command starts again after it.
function answerAll(command, args, lines, boundMs) {
  return new Promise((resolve) => {
    const answers = [];
    const startNext = () => {
      if (answers.length >= lines.length) return resolve(answers);
      const child = spawn(command, args, { stdio: ['pipe', 'pipe', 'inherit'] });
      let buffered = '', timer = null;
      const arm = () => {
        clearTimeout(timer);
        timer = setTimeout(() => {
          answers.push('SLOW');
          child.stdout.removeAllListeners('data');
          child.kill('SIGKILL');
        }, boundMs);
      };
      child.on('exit', () => {
        clearTimeout(timer);
        startNext();
      });
      child.stdout.on('data', (chunk) => {
        buffered += chunk;
        let at;
        while ((at = buffered.indexOf('\n')) >= 0) {
          answers.push(buffered.slice(0, at).replace(/\r$/, ''));  // a Windows driver ends lines with CR LF
          buffered = buffered.slice(at + 1);
          if (answers.length >= lines.length) {
            clearTimeout(timer);
            child.stdin.end();
            return;
          }
          arm();
        }
      });
      arm();
      child.stdin.on('error', () => {});
      child.stdin.end(lines.slice(answers.length).join('\n') + '\n');
    };
    startNext();
  });
}

async function main() {
  if (process.argv[2] === '--v8') return serveV8();
  const driver = process.argv[2];
  const count = Number(process.argv[3] || 2000);
  const seed = Number(process.argv[4] || 19);
  const next = makeLookaheadGenerator(seed, 1024);
  const cases = [];
  for (let k = 0; k < count; k++) cases.push(next());
  const lines = cases.map(caseLine);
  const theirs = await answerAll(process.execPath, [__filename, '--v8'], lines, V8_BOUND_MS);
  const { command, args } = driverCommand(driver, ['--time']);
  const ours = await answerAll(command, args, lines, OUR_BOUND_MS);
  let agree = 0, v8Slow = 0, oursSlow = 0, compared = 0, overRatio = 0, overFast = 0;
  let worstRatio = 0, worstRatioCase = -1, worstFast = 0, worstFastCase = -1, worstTimes = '';
  const differences = [];
  for (let k = 0; k < cases.length; k++) {
    if (theirs[k] === 'SLOW') v8Slow++;
    if (ours[k] === 'SLOW') oursSlow++;
    if (theirs[k] === 'SLOW' || ours[k] === 'SLOW') {
      if (ours[k] === 'SLOW' && theirs[k] !== 'SLOW') differences.push(k);
      continue;
    }
    const split = (a) => [Number(a.slice(0, a.indexOf(' '))), a.slice(a.indexOf(' ') + 1)];
    const [v8Ms, v8Answer] = split(theirs[k]);
    const [ourMs, ourAnswer] = split(ours[k]);
    compared++;
    if (v8Answer === ourAnswer) agree++;
    else differences.push(k);
    if (v8Ms >= 1) {
      const ratio = ourMs / v8Ms;
      if (ratio > worstRatio) [worstRatio, worstRatioCase, worstTimes] = [ratio, k, `${ourMs} ms against ${v8Ms} ms`];
      if (ratio > 10) overRatio++;
    } else {
      if (ourMs > worstFast) [worstFast, worstFastCase] = [ourMs, k];
      if (ourMs > 50) overFast++;
    }
  }
  const show = (k) => (k < 0 ? '-' : `${JSON.stringify(cases[k].pattern)} /${cases[k].flags} subject of ${cases[k].subject.length}`);
  for (const k of differences.slice(0, 10)) {
    console.error(`DIFFERENCE ${show(k)}\n  v8:   ${theirs[k].slice(0, 200)}\n  ours: ${ours[k].slice(0, 200)}`);
  }
  console.log(`regex.lookahead.cases: ${cases.length}`);
  console.log(`regex.lookahead.compared: ${compared}`);
  console.log(`regex.lookahead.agree: ${agree}`);
  console.log(`regex.lookahead.v8_past_${V8_BOUND_MS}ms: ${v8Slow}`);
  console.log(`regex.lookahead.ours_past_${OUR_BOUND_MS}ms: ${oursSlow}`);
  console.log(`regex.lookahead.slowest_ratio_vs_node: ${worstRatio.toFixed(3)} (${worstTimes}: ${show(worstRatioCase)})`);
  console.log(`regex.lookahead.over_10x_where_node_over_1ms: ${overRatio}`);
  console.log(`regex.lookahead.slowest_ms_where_node_under_1ms: ${worstFast.toFixed(3)} (${show(worstFastCase)})`);
  console.log(`regex.lookahead.over_50ms_where_node_under_1ms: ${overFast}`);
}

main();
