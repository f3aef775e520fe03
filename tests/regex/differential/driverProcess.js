// The command that starts the regex driver: a Windows build's regexDriver.exe runs under Wine, through
// tools/wine/run-exe (which finds the build's prefix from the program's path), any other directly.
'use strict';
const path = require('path');

const RUN_EXE = path.join(__dirname, '..', '..', '..', 'tools', 'wine', 'run-exe');

function driverCommand(driver, args) {
  if (driver.toLowerCase().endsWith('.exe')) return { command: RUN_EXE, args: [driver].concat(args) };
  return { command: driver, args };
}

module.exports = { driverCommand };
