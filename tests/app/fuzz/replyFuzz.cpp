// libFuzzer target for the texts that come from outside the program (not part of the CMake build or
// CI): the map-data reply through the real record pattern, the response header block through the
// header scan and the cookie merge, the body's charset declaration and its decoding, the body length a
// header block promises, the creature data file, the watch-list file and the date-time reader that
// the column sort applies to the time cells.
//
// Every input goes through every entry point. The first line of the input (up to the first LF) is also
// used as the old cookie text and as the sought creature ID, so that short inputs reach the merge and
// the lookup with both of their arguments. Only the record pattern has a step bound, the scan's own;
// every entry point must finish in time linear in its input, which tests/app/fuzz/build-and-run checks
// by scaling the corpus as well.
// Build and run: see README.md, "Fuzzing the reply texts".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/results/creatureName.h"
#include "app/scan/scanTexts.h"
#include "app/watch/watchList.h"
#include "net/cookieText.h"
#include "net/requestText.h"
#include "net/responseDecoding.h"
#include "net/responseHeaders.h"
#include "regex/RegexObject.h"
#include "time/dateTimeReader.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

void recordParsing(std::string_view reply) {
  RegexObject records;
  records.setStepLimit(recordStepLimit(reply.size()));  // as the scan runs it
  if (!records.create(RecordPattern, reply,
                      {.caseSensitive = false, .multiline = false, .global = true, .quotePlaceholder = true})) {
    return;
  }
  const int count = records.matchCount();
  check(count >= 0);
  for (int match = 1; match <= count; ++match) {
    for (int group = 1; group <= 4; ++group) check(records.subMatchText(match, group).size() <= reply.size());
  }
}

void headerScan(std::string_view block, std::string_view oldCookies) {
  std::string headers(block);
  std::string returned, location;
  std::string cookies(oldCookies);
  scanResponseHeaders(headers, returned, location, &cookies);
  std::string again(block), returnedAgain, locationAgain;
  scanResponseHeaders(again, returnedAgain, locationAgain, nullptr);
  // With a cookie text given, the returned cookies come back without their spaces; nothing else differs.
  check(returned == removeSpaces(returnedAgain) && location == locationAgain && headers == again);
  std::string mergedCookies(oldCookies), newCookies(block);
  const std::string copy = mergeCookies(mergedCookies, newCookies);
  check(copy == mergedCookies);
  promisedBodyLength(block, 0);
  promisedBodyLength(block, 2);
}

void charsetDetection(std::string_view bytes) {
  RegexObject charsetRegex;
  const std::string_view text = bodyTextOf(bytes);
  declaredCharset(text, charsetRegex);
  RegexObject again;
  decodeResponseText(text, bytes, again);
}

void creatureLookup(std::string_view file, std::string_view id) {
  const std::string text = creatureFileText(file);
  check(text.size() <= file.size());
  bool found = false;
  const std::string name = creatureNameFromText(text, id, found);
  check(found || name.empty());
  check(name.size() <= text.size());
}

void watchList(std::string_view file) {
  const WatchList list = watchListFromBytes(file);
  check(list.text.size() <= WatchListBoundBytes && list.text.size() <= file.size());
  check(file.substr(0, list.text.size()) == list.text);
}

void dateTime(std::string_view text) {
  const double moment = readDateTime(text);
  check(moment == moment);                                  // never NaN
  check(moment >= EarliestDateTime && moment < 2958466.0);  // 1 January 100 to 31 December 9999
}

}  // namespace

// REPLY_FUZZ_ENTRY=N runs entry point N alone (1 records, 2 headers and cookies, 3 charset, 4 creature
// file, 5 watch list, 6 date-time), so that scaleCheck can name the one that grows too fast.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int only = std::getenv("REPLY_FUZZ_ENTRY") ? std::atoi(std::getenv("REPLY_FUZZ_ENTRY")) : 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view firstLine = input.substr(0, input.find('\n'));
  if (only == 0 || only == 1) recordParsing(input);
  if (only == 0 || only == 2) headerScan(input, firstLine);
  if (only == 0 || only == 3) charsetDetection(input);
  if (only == 0 || only == 4) creatureLookup(input, firstLine.substr(0, 16));
  if (only == 0 || only == 5) watchList(input);
  if (only == 0 || only == 6) {
    dateTime(input);
    dateTime(firstLine.substr(0, 64));
  }
  return 0;
}
