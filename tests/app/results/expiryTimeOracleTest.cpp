// The script form against the script engine itself: expiryTimeOracle.js, run by cscript in this
// process's time zone, writes the engine's Date text for each value of its table; our Date text must
// equal it, and formatExpiryTime must give its rearrangement.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/results/expiryTime.h"
#include "text/codePage.h"
#include "time/localTime.h"
#include "time/scriptDate.h"
#include "time/secondsForm.h"

namespace {

struct OracleLine {
  std::string value;  // GBK
  std::string dateText;
};

std::wstring programDirectory() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring directory(path);
  return directory.substr(0, directory.find_last_of(L'\\'));
}

std::string percentDecoded(const std::string& text) {
  std::string bytes;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '%' && k + 2 < text.size()) {
      bytes.push_back(static_cast<char>(std::stoi(text.substr(k + 1, 2), nullptr, 16)));
      k += 2;
    } else {
      bytes.push_back(text[k]);
    }
  }
  return bytes;
}

std::vector<OracleLine> runOracle() {
  const std::wstring command = L"cscript //nologo \"" + programDirectory() + L"\\expiryTimeOracle.js\"";
  std::vector<OracleLine> lines;
  FILE* pipe = _wpopen(command.c_str(), L"rb");
  if (!pipe) return lines;
  std::string output;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  _pclose(pipe);
  std::size_t from = 0;
  while (from < output.size()) {
    std::size_t end = output.find('\n', from);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) lines.push_back({utf8ToGbk(percentDecoded(line.substr(0, tab))), line.substr(tab + 1)});
    from = end + 1;
  }
  return lines;
}

TEST(ExpiryTimeOracle, ScriptFormEqualsTheScriptEngine) {
  // Under a heavily loaded Wine the script host now and then starts and ends without a line of output;
  // that says nothing about the table, so such a run is repeated (at most twice) before the test fails.
  std::vector<OracleLine> lines = runOracle();
  for (int again = 0; again < 2 && lines.empty(); ++again) lines = runOracle();
  ASSERT_GE(lines.size(), 40u) << "the script engine gave no table";
  for (const auto& line : lines) {
    const double time = scriptTimeValue(line.value);
    const int offset = std::isnan(time) ? 0 : localOffsetMinutes(time);
    EXPECT_EQ(scriptDateText(time, offset), line.dateText) << "[" << gbkToUtf8(line.value) << "]";
    if (line.value.size() != 10) {
      EXPECT_EQ(formatExpiryTime(line.value), rearrangeScriptDate(line.dateText)) << "[" << gbkToUtf8(line.value) << "]";
    }
  }
}

}  // namespace
