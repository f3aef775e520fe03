// The watch list that start-up takes from the first bytes of the watch-list file.
#include "app/watch/watchList.h"

#include <gtest/gtest.h>

// GCC 12 reports a false overlap in the string concatenations of the tables below when it inlines them
// for 32-bit targets.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <cmath>
#include <string>

namespace {

// `count` lines of `lineBytes` bytes each ("a"s and CR LF).
std::string lines(std::size_t count, std::size_t lineBytes) {
  std::string text;
  for (std::size_t k = 0; k < count; ++k) text += std::string(lineBytes - 2, 'a') + "\r\n";
  return text;
}

TEST(WatchListFromBytes, TextUpToTheZeroByteAndTheBounds) {
  const std::size_t bound = WatchListBoundBytes;
  const std::size_t longestParagraph = static_cast<std::size_t>(std::sqrt(double(WatchListLayoutBound)));
  const std::string names = "墨羽貂\r\n云纹鹬\r\n";
  const std::string shortLines = lines(bound / 16, 16);  // exactly the byte bound
  const struct {
    std::string bytes;
    std::string text;
    bool cut;
  } cases[] = {
      {names, names, false},
      {"", "", false},
      {std::string("墨羽貂\0云纹鹬", 13), "墨羽貂", false},
      // The byte bound, with short lines.
      {shortLines, shortLines, false},
      {shortLines + "a", shortLines, true},
      // A zero byte right at the bound: the text is the bound, and nothing was left out.
      {shortLines + std::string(1, '\0') + "a", shortLines, false},
      // A zero byte before the bound ends the text there, whatever follows.
      {std::string(10, 'a') + std::string(1, '\0') + std::string(bound, 'b'), std::string(10, 'a'), false},
      // The layout bound: one paragraph may be as long as its square root, no longer.
      {std::string(longestParagraph, 'a'), std::string(longestParagraph, 'a'), false},
      {std::string(longestParagraph + 1, 'a'), std::string(longestParagraph, 'a'), true},
      {std::string(bound, 'a'), std::string(longestParagraph, 'a'), true},
      // Two paragraphs of 1 KB fill it (the line break counts with its paragraph).
      {lines(2, 1024), lines(2, 1024), false},
      // Two paragraphs of 1,000 bytes leave room for a third of 311 (the square root of the rest).
      {lines(2, 1000) + std::string(1000, 'b'), lines(2, 1000) + std::string(311, 'b'), true},
      // A lone CR or LF ends a paragraph too: as one paragraph these would not fit.
      {std::string(900, 'a') + "\n" + std::string(900, 'b'), std::string(900, 'a') + "\n" + std::string(900, 'b'),
       false},
      {std::string(900, 'a') + "\r" + std::string(900, 'b'), std::string(900, 'a') + "\r" + std::string(900, 'b'),
       false},
      // The cut never splits a double-byte character: one whose second byte would lie past the bound
      // is left out.
      {"a" + std::string(longestParagraph + 2, '\xC4'), "a" + std::string(longestParagraph - 2, '\xC4'), true},
      {std::string(longestParagraph + 2, '\xC4'), std::string(longestParagraph, '\xC4'), true},
  };
  int number = 0;
  for (const auto& c : cases) {
    const WatchList list = watchListFromBytes(c.bytes);
    EXPECT_EQ(list.text.size(), c.text.size()) << "case " << number;
    EXPECT_TRUE(list.text == c.text) << "case " << number;
    EXPECT_EQ(list.cut, c.cut) << "case " << number;
    ++number;
  }
}

TEST(WatchListFromBytes, BoundsThatAHandWrittenListNeverReaches) {
  // Two thousand names of three characters, each on a line of its own; 200 names on one line, spaced.
  const std::string names = "墨羽貂\r\n";
  EXPECT_GE(WatchListBoundBytes / names.size(), 2000u);
  std::string oneLine;
  for (int k = 0; k < 200; ++k) oneLine += "墨羽貂 ";
  EXPECT_FALSE(watchListFromBytes(oneLine).cut);
  std::string manyLines;
  for (int k = 0; k < 2000; ++k) manyLines += names;
  EXPECT_FALSE(watchListFromBytes(manyLines).cut);
}

}  // namespace
