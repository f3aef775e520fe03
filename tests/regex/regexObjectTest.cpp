// RegexObject: options and their defaults, the placeholder, numbering, states and byte positions.
#include <gtest/gtest.h>

#include "regex/RegexObject.h"

namespace {

const char* const kRecordPattern =
    "#引号expiration_time#引号:(.*?),#引号pokemonId#引号:#引号(.*?)#引号,#引号latitude#引号:(.*?),#引号longitude#引号:(.*?),";

RegexOptions recordOptions() {
  RegexOptions o;
  o.caseSensitive = false;
  o.multiline = false;
  o.global = true;
  o.quotePlaceholder = true;
  return o;
}

TEST(RegexObject, RecordPatternReadsTheFourGroups) {
  RegexObject r;
  ASSERT_TRUE(r.create(kRecordPattern,
                       "[{\"expiration_time\":1469283623,\"pokemonId\":\"16\",\"latitude\":37.8,\"longitude\":-122.47,"
                       "\"x\":1}]",
                       recordOptions()));
  ASSERT_EQ(r.matchCount(), 1);
  EXPECT_EQ(r.subMatchCount(), 4);
  EXPECT_EQ(r.subMatchText(1, 1), "1469283623");
  EXPECT_EQ(r.subMatchText(1, 2), "16");
  EXPECT_EQ(r.subMatchText(1, 3), "37.8");
  EXPECT_EQ(r.subMatchText(1, 4), "-122.47");
}

}  // namespace
