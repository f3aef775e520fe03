// probe commands for the GBK text helpers.
#include <charconv>
#include <cstdio>

#include "text/text.h"
#include "tools/probe/probe.h"

namespace {

// Succeeds only when the number fills the whole text: "-3" passes, while "12x" stops at the x and
// fails, as do an empty text and "+5". A failed call may still have changed value, so callers must
// not use it then.
bool readInteger(const std::string& s, int& value) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

int findTextCommand(const std::vector<std::string>& args) {
  if (args.size() < 2 || args.size() > 4) return usageError("findText TEXT SOUGHT [START] [icase]");
  int start = 1;
  bool ignoreCase = false;
  // START counts only as the third argument, while "icase" may stand third or fourth. So "abc b
  // icase" searches from the default start 1, and "abc b icase 2" is a usage error.
  for (std::size_t k = 2; k < args.size(); ++k) {
    if (args[k] == "icase") {
      ignoreCase = true;
    } else if (k != 2 || !readInteger(args[k], start)) {
      return usageError("findText: START must be an integer and the last word \"icase\"");
    }
  }
  print(std::to_string(findText(args[0], args[1], start, ignoreCase)));
  return 0;
}

int splitTextCommand(const std::vector<std::string>& args) {
  if (args.size() != 2) return usageError("splitText TEXT SEPARATOR");
  std::string json = "[";
  for (const auto& piece : splitText(args[0], args[1])) {
    // A size above 1 means a piece already follows the bracket. This relies on jsonString
    // returning some characters even for an empty piece.
    if (json.size() > 1) json += ", ";
    json += jsonString(piece);
  }
  // Written by length, so a zero byte inside the text would not cut the output short.
  std::fwrite(json.data(), 1, json.size(), stdout);
  std::fputs("]\n", stdout);
  return 0;
}

int textToNumberCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) return usageError("textToNumber TEXT");
  printNumber(textToNumber(args[0]));
  return 0;
}

int textToIntegerCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) return usageError("textToInteger TEXT");
  std::printf("%d\n", static_cast<int>(textToInteger(args[0])));
  return 0;
}

int numberToTextCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) return usageError("numberToText NUMBER");
  double value = 0;
  const std::string& s = args[0];
  // from_chars ignores the locale: "1.5" and "1e3" are read whole, but "1,5" stops at the comma
  // and is refused.
  const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return usageError("numberToText: not a decimal number");
  print(numberToText(value));
  return 0;
}

}  // namespace

// Each name and argument list is repeated in its command's usageError call, so change both
// together.
void addTextCommands(std::vector<ProbeCommand>& commands) {
  commands.push_back({"findText", "TEXT SOUGHT [START] [icase]", findTextCommand});
  commands.push_back({"splitText", "TEXT SEPARATOR", splitTextCommand});
  commands.push_back({"textToNumber", "TEXT", textToNumberCommand});
  commands.push_back({"textToInteger", "TEXT", textToIntegerCommand});
  commands.push_back({"numberToText", "NUMBER", numberToTextCommand});
}
