// probe COMMAND ARGS...: see README.md, "Developer tools".
#include <charconv>
#include <cstdio>
#include <cstring>

#include "text/codePage.h"
#include "tools/probe/probe.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

// On Windows the narrow argv is passed over and the command line is read again as UTF-16, so
// characters outside the active code page survive until the GBK conversion. Both loops start at 1
// to skip the program's own name, which leaves the command's name in args[0].
std::vector<std::string> gbkArguments([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
  std::vector<std::string> args;
#ifdef _WIN32
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int k = 1; wide && k < count; ++k) args.push_back(fromWide(wide[k]));
  // The array and its strings are one allocation, so a single LocalFree releases them, after the
  // last wide[k] has been converted.
  if (wide) LocalFree(wide);
#else
  for (int k = 1; k < argc; ++k) args.push_back(utf8ToGbk(argv[k]));
#endif
  return args;
}

void printUsage(const std::vector<ProbeCommand>& commands) {
  std::fputs("usage: probe COMMAND ARGS...\n", stderr);
  for (const auto& c : commands) std::fprintf(stderr, "  probe %s %s\n", c.name, c.usage);
}

}  // namespace

void print(std::string_view gbk) {
  const std::string utf8 = gbkToUtf8(gbk) + "\n";
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

std::string jsonString(std::string_view gbk) {
  // Conversion comes before escaping because the second byte of a GBK character can be 0x5C, the
  // backslash; in UTF-8 a byte below 0x80 is always a character of its own.
  const std::string utf8 = gbkToUtf8(gbk);
  std::string out = "\"";
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  return out + "\"";
}

void printNumber(double value) {
  // to_chars rather than printf, so that both builds print the same text.
  char buffer[64];
  // Seventeen significant digits identify a double exactly, so 0.1 prints as 0.10000000000000001.
  // to_chars writes no terminator, hence the end pointer.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
  print(std::string(buffer, end.ptr));
}

int usageError(std::string_view message) {
  std::fprintf(stderr, "probe: %.*s\n", static_cast<int>(message.size()), message.data());
  return 2;
}

int main(int argc, char** argv) {
  std::vector<ProbeCommand> commands;
  addTextCommands(commands);
  addAppCommands(commands);
  addRegexCommands(commands);
  addScanCommands(commands);
  addNetCommands(commands);
  addListviewCommands(commands);

  const std::vector<std::string> args = gbkArguments(argc, argv);
  if (args.empty()) {
    printUsage(commands);
    return 2;
  }
  for (const auto& c : commands) {
    // The command's name is dropped, so each command counts its own arguments from index 0.
    if (args[0] == c.name) return c.run(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  printUsage(commands);
  return 2;
}
