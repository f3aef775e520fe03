// regex_bench: the record pattern over a map-data reply, through RegexObject as the program runs it
// (GBK in and out, groups 1 to 4 of every match), beside std::regex on a slice of the same reply, and
// the two adversarial replies. The replies come from tools/bench/makeMapData.py, in the directory
// named by VANTELO_BENCH_DATA; Node.js's figures for the same files come from bench/regexNode.js.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "regex/RegexObject.h"

namespace {

const char* const kRecordPattern =
    "#引号expiration_time#引号:(.*?),#引号pokemonId#引号:#引号(.*?)#引号,#引号latitude#引号:(.*?),#引号longitude#引号:(.*?),";
const char* const kPlainRecordPattern =
    "\"expiration_time\":(.*?),\"pokemonId\":\"(.*?)\",\"latitude\":(.*?),\"longitude\":(.*?),";

std::string readData(const char* name) {
  const char* dir = std::getenv("VANTELO_BENCH_DATA");
  std::ifstream in(std::string(dir ? dir : ".") + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::string& reply(const char* name) {
  static std::string record = readData("record.json");
  static std::string unclosed = readData("unclosed.json");
  static std::string nocomma = readData("nocomma.json");
  const std::string n(name);
  return n == "record" ? record : n == "unclosed" ? unclosed : nocomma;
}

// The first `records` records of the reply (cut after the comma that ends the last of them).
std::string slice(const std::string& text, int records) {
  std::size_t at = 0;
  for (int k = 0; k <= records && at != std::string::npos; ++k) at = text.find("{\"expiration_time\"", at + 1);
  return text.substr(0, at == std::string::npos ? text.size() : at);
}

void runRegexObject(benchmark::State& state, const char* name) {
  const std::string& subject = reply(name);
  RegexOptions options;
  options.caseSensitive = false;
  options.multiline = false;
  options.global = true;
  options.quotePlaceholder = true;
  std::size_t matches = 0;
  for (auto _ : state) {
    RegexObject r;
    if (!r.create(kRecordPattern, subject, options)) state.SkipWithError("create failed");
    const int n = r.matchCount();
    for (int i = 1; i <= n; ++i) {
      for (int g = 1; g <= 4; ++g) benchmark::DoNotOptimize(r.subMatchText(i, g));
    }
    matches = static_cast<std::size_t>(n);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * subject.size()));
  state.counters["matches"] = static_cast<double>(matches);
}

void BM_RecordVantelo(benchmark::State& state) { runRegexObject(state, "record"); }
void BM_UnclosedVantelo(benchmark::State& state) { runRegexObject(state, "unclosed"); }
void BM_NocommaVantelo(benchmark::State& state) { runRegexObject(state, "nocomma"); }

void BM_RecordStdRegex(benchmark::State& state) {
  static const std::string subject = slice(reply("record"), 10000);
  std::size_t matches = 0;
  for (auto _ : state) {
    const std::regex re(kPlainRecordPattern, std::regex::ECMAScript | std::regex::icase);
    matches = 0;
    for (std::sregex_iterator it(subject.begin(), subject.end(), re), end; it != end; ++it) {
      for (int g = 1; g <= 4; ++g) benchmark::DoNotOptimize((*it)[g].str());
      ++matches;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * subject.size()));
  state.counters["matches"] = static_cast<double>(matches);
}

BENCHMARK(BM_RecordVantelo)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_RecordStdRegex)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_UnclosedVantelo)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_NocommaVantelo)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
