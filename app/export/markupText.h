// Text for HTML and XML: the characters that markup gives a meaning escaped, and numbers written so
// that every XML reader takes them as decimals.
#pragma once

#include <string>
#include <string_view>

// Appends `text` (GBK) with &, <, >, " and ' escaped, and the control characters XML 1.0 refuses
// (all below 0x20 except tab, line feed and carriage return) left out.
void appendEscaped(std::string& out, std::string_view text);
std::string escaped(std::string_view text);

// A coordinate or another double in plain decimal notation, the shortest that reads back the same
// ("37.807976", "-122.475876", "0.00001"), never with an exponent.
std::string decimalText(double value);
