// The subject's conversion: every double-byte character comes out as the platform's converter gives it,
// with each unit pointing at its character's first byte, whether the text takes the table or the
// converter.
#include "regex/subjectText.h"

#include <gtest/gtest.h>

#include <string>

#include "text/codePage.h"

namespace {

// Every structurally valid double-byte character, in order.
std::string everyPair() {
  std::string pairs;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      pairs += static_cast<char>(lead);
      pairs += static_cast<char>(trail);
    }
  }
  return pairs;
}

TEST(SubjectText, EveryDoubleByteCharacterIsTheConvertersUnitAtItsFirstByte) {
  const std::string pairs = everyPair();
  int converted = 0;
  for (std::size_t at = 0; at < pairs.size(); at += 2) {
    std::string text = "a";
    text.append(pairs, at, 2);
    text += 'b';
    const std::u16string expected = toUtf16(text);
    if (expected.size() != 3) continue;  // not one unit of its own: the converter's own path
    ++converted;
    SubjectText subject;
    subject.assign(text);
    ASSERT_FALSE(subject.ascii());
    ASSERT_EQ(subject.units(), expected) << std::hex << (0xFF & pairs[at]) << ' ' << (0xFF & pairs[at + 1]);
    EXPECT_EQ(subject.byteOffset(0), 0u);
    EXPECT_EQ(subject.byteOffset(1), 1u);
    EXPECT_EQ(subject.byteOffset(2), 3u);
    EXPECT_EQ(subject.byteOffset(3), 4u);
    EXPECT_EQ(subject.slice(1, 2), pairs.substr(at, 2));
  }
  EXPECT_GT(converted, 21000);  // GBK's characters, not a table that fell back everywhere
}

TEST(SubjectText, ALongTextOfEveryMappedCharacterConvertsAsOneConverterCall) {
  // Every character the converter gives one unit of its own, with ASCII between some of them.
  std::string text;
  const std::string pairs = everyPair();
  for (std::size_t at = 0; at < pairs.size(); at += 2) {
    const std::u16string alone = toUtf16(pairs.substr(at, 2));
    if (alone.size() != 1 || alone[0] == u'?') continue;
    text += pairs.substr(at, 2);
    if (at % 6 == 0) text += "x";
  }
  SubjectText subject;
  subject.borrow(text);
  const std::u16string expected = toUtf16(text);
  ASSERT_EQ(subject.size(), expected.size());
  std::size_t firstDifference = 0;
  while (firstDifference < expected.size() && subject.units()[firstDifference] == expected[firstDifference])
    ++firstDifference;
  EXPECT_EQ(firstDifference, expected.size()) << "units differ from unit " << firstDifference;
}

struct MixedCase {
  const char* what;
  std::string text;
  std::vector<std::size_t> offsets;  // of each unit: here, each character gives one unit
};

// Each character converted on its own, as the converter gives it: the rule for a text that holds
// anything but ASCII and double-byte characters (the converter may take a lead byte together with
// the byte after it, where the text's characters keep them apart).
TEST(SubjectText, BytesOfTheirOwnAboveAsciiTakeTheConverterCharacterByCharacter) {
  const MixedCase cases[] = {
      {"a lone 0xFF",
       "中\xFF"
       "a",
       {0, 2, 3}},
      {"a lead byte at the end", "中a\x81", {0, 2, 3}},
      {"a lead byte before a byte that is no trail byte",
       "\x81"
       "0中",
       {0, 1, 2}},
      {"the euro byte", "a\x80中", {0, 1, 2}},
  };
  for (const MixedCase& c : cases) {
    SCOPED_TRACE(c.what);
    SubjectText subject;
    subject.assign(c.text);
    ASSERT_EQ(subject.size(), c.offsets.size());
    std::u16string expected;
    for (std::size_t k = 0; k < c.offsets.size(); ++k) {
      const std::size_t end = k + 1 < c.offsets.size() ? c.offsets[k + 1] : c.text.size();
      expected += toUtf16(c.text.substr(c.offsets[k], end - c.offsets[k]));
    }
    EXPECT_EQ(subject.units(), expected);
    for (std::size_t k = 0; k < c.offsets.size(); ++k) EXPECT_EQ(subject.byteOffset(k), c.offsets[k]) << k;
  }
}

}  // namespace
