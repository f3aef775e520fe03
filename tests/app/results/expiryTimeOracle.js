// The script engine's own Date text for each value of the table, for the expiry time oracle test.
// Run with "cscript //nologo expiryTimeOracle.js"; each line is the value (percent-encoded UTF-8), a tab,
// and the text of a Date whose setTime was given that value as a string.
//
// Only values that this engine reads as the language defines are listed: the engine under Wine reads
// some literals differently (exponents, "Infinity", signed hexadecimal, fractional negative values), and
// those are checked against the language's rules in expiryTimeTest.cpp instead. The year 0 is left out
// too: this engine writes it as "0", where the years before it are written "2 B.C.", "3 B.C." and so on;
// the program writes it "1 B.C.".
var values = [
  "1469283623000", "1482229000000", "1499999999999", "1000000000000", "999999999999",
  " 1469283623", "\t1469283623000\n", "1469283623000 ", "\u30001469283623000", "\r\n1469283623000\r\n",
  "", " ", "0", "-1", "-1000", "123456789", "00000000001469283623000",
  "0x1561A6B5B18", "0xfffffffffff",
  "-1469283623000", "-62198755200000", "-8640000000000000", "8640000000000000",
  "8639999999999999", "253402300799999", "253402300800000", "1e+15".replace("e+15", "000000000000000"),
  "8640000000000001", "-8640000000000001", "99999999999999999999",
  "abc", "12abc", "1_000", "1 2", "--1", "NaN", "\u7532",
  // Summer and winter in several decades: the daylight rule of the zone applies to every year. None lies
// within a day of a transition, where this engine compares the UTC instant with the wall-clock time of
// the transition and so shifts the change by the zone's bias.
  "14745600000", "637977600000", "638366400000", "1301616000000", "4102444800000", "4118083200000"
];
for (var i = 0; i < values.length; i++) {
  var date = new Date;
  date.setTime(values[i]);
  WScript.Echo(encodeURIComponent(values[i]) + "\t" + String(date));
}
