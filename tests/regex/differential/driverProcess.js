// Our side of the differential tests: the cases as the regex driver reads them (regexDriver.cpp), and the
// driver run over them. A Windows build's regexDriver.exe runs under Wine, through tools/wine/run-exe
// (which finds the build's prefix from the program's path); any other driver runs directly.
'use strict';
const path = require('path');
const { spawnSync } = require('child_process');

const RUN_EXE = path.join(__dirname, '..', '..', '..', 'tools', 'wine', 'run-exe');

// Text as UTF-16 units in hex, four digits each, "-" when empty.
function hex(text) {
  if (text.length === 0) return '-';
  let out = '';
  for (let k = 0; k < text.length; k++) out += text.charCodeAt(k).toString(16).padStart(4, '0');
  return out;
}

// One case {pattern, flags, subject} as a line of the driver's input.
function caseLine(c) {
  return `${hex(c.pattern)} ${c.flags || '-'} ${hex(c.subject)}`;
}

function driverCommand(driver, args) {
  if (driver.toLowerCase().endsWith('.exe')) return { command: RUN_EXE, args: [driver].concat(args) };
  return { command: driver, args };
}

// The driver's answer line per case; the process exits with a message when the driver fails.
function runDriver(driver, cases, args = []) {
  const { command, args: commandArgs } = driverCommand(driver, args);
  const input = cases.map(caseLine).join('\n') + '\n';
  const run = spawnSync(command, commandArgs, { input, maxBuffer: 1 << 30, encoding: 'utf8' });
  if (run.status !== 0) {
    console.error(`driver failed: status ${run.status} ${run.signal || ''}\n${run.stderr}`);
    process.exit(1);
  }
  return run.stdout.split(/\r?\n/);  // a Windows driver ends its lines with CR LF
}

module.exports = { hex, caseLine, driverCommand, runDriver };
