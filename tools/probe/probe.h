// The developer probe: a command-line door to the portable routines, for checks from a shell.
//
// Arguments arrive as GBK text (converted from the command line's UTF-8 or UTF-16); a command writes
// its answer with `print`, which converts GBK to UTF-8. A command returns the process exit code:
// 0 on success, 1 when the routine reports a failure, 2 on a usage error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ProbeCommand {
  const char* name;
  const char* usage;  // the arguments, as shown in the help text
  int (*run)(const std::vector<std::string>& args);
};

// Each module's commands; main() joins them into one table.
void addTextCommands(std::vector<ProbeCommand>& commands);
void addAppCommands(std::vector<ProbeCommand>& commands);
void addRegexCommands(std::vector<ProbeCommand>& commands);
void addScanCommands(std::vector<ProbeCommand>& commands);
void addNetCommands(std::vector<ProbeCommand>& commands);
void addListviewCommands(std::vector<ProbeCommand>& commands);

// Output helpers.
void print(std::string_view gbk);               // GBK text, written as UTF-8, then a line break
void printNumber(double value);               // with 17 significant digits, then a line break
std::string jsonString(std::string_view gbk);   // a JSON string literal, in UTF-8
int usageError(std::string_view message);       // prints to stderr, returns 2
