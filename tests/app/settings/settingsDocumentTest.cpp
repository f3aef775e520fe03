// The settings file's text: read, changed and written again, and every kind of fault it can have.
#include "app/settings/settingsDocument.h"

#include <gtest/gtest.h>

#include <string>

#include "text/codePage.h"

namespace {

// The test's texts are GBK, as every literal of the program; the file is UTF-8.
std::string u8(std::string_view gbk) { return gbkToUtf8(gbk); }

// What a hand-edited file can hold: comments, blank lines, spaces, other case, keys the program does
// not know. Rewritten after one change, all of it stays, byte for byte but the changed line.
TEST(SettingsDocument, RoundTripKeepsEverythingButTheChangedLine) {
  const std::string file =
      u8("; Vantelo 的设置\r\n"
         "[Watch]\r\n"
         "minutes = 5\r\n"
         "futureKey=keep me\r\n"
         "\r\n"
         "# 一条注释\r\n"
         "[radar]\r\n"
         "open=1\r\n"
         "[未知]\r\n"
         "名字=值=还是值\r\n");
  SettingsReading reading = readSettings(file);
  EXPECT_FALSE(reading.faulty);
  EXPECT_EQ(reading.document.text(), file) << "unchanged, the text is the file's";
  EXPECT_EQ(reading.document.value("watch", "MINUTES"), "5");
  EXPECT_EQ(reading.document.value(u8("未知"), u8("名字")), u8("值=还是值"));
  EXPECT_EQ(reading.document.value("radar", "minutes"), std::nullopt);

  SettingsDocument document = reading.document;
  document.set("watch", "minutes", "2");
  std::string expected = file;
  expected.replace(expected.find("minutes = 5"), 11, "minutes=2");
  EXPECT_EQ(document.text(), expected);

  // A new key goes to the end of its section, before the section's trailing comments; a new section to
  // the end of the file.
  document.set("watch", "startWithProgram", "1");
  document.set("places", "1.name", u8("家"));
  EXPECT_EQ(
      document.text(),
      u8("; Vantelo 的设置\r\n[Watch]\r\nminutes=2\r\nfutureKey=keep me\r\nstartWithProgram=1\r\n\r\n# 一条注释\r\n"
         "[radar]\r\nopen=1\r\n[未知]\r\n名字=值=还是值\r\n\r\n[places]\r\n1.name=家\r\n"));
  EXPECT_EQ(readSettings(document.text()).document.text(), document.text());

  document.removeEntries("places");
  document.remove("watch", "futureKey");
  EXPECT_TRUE(document.entries("places").empty());
  EXPECT_EQ(document.entries("watch"),
            (std::vector<std::pair<std::string, std::string>>{{"minutes", "2"}, {"startWithProgram", "1"}}));
}

TEST(SettingsDocument, LineEndingsAndTheByteOrderMark) {
  const struct {
    std::string file;
    std::string written;
  } cases[] = {
      {"[a]\nk=v\n", "[a]\r\nk=v\r\n"},
      {"[a]\r\nk=v", "[a]\r\nk=v\r\n"},
      {"\xEF\xBB\xBF[a]\r\nk=v\r\n", "[a]\r\nk=v\r\n"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const SettingsReading reading = readSettings(c.file);
    EXPECT_FALSE(reading.faulty);
    EXPECT_EQ(reading.document.text(), c.written);
  }
}

// Every kind of fault: what is bad is left out, the rest is read, and the reading says so.
TEST(SettingsDocument, FaultsAreLeftOutAndReported) {
  const struct {
    const char* what;
    std::string file;
    std::string kept;  // the document's text
  } cases[] = {
      {"a zero byte: not text", std::string("[a]\r\nk=v\0\r\n", 11), ""},
      {"bytes that are not UTF-8", "[a]\r\nk=\xB0\xA1\r\n", ""},
      {"longer than the bound", "[a]\r\n" + std::string(MaxSettingsBytes, ';'), ""},
      {"a key met again: the first counts", "[a]\r\nk=1\r\nK=2\r\n", "[a]\r\nk=1\r\n"},
      {"a line that is no entry", "[a]\r\nhello\r\nk=1\r\n", "[a]\r\nk=1\r\n"},
      {"an entry without a key", "[a]\r\n=1\r\nk=1\r\n", "[a]\r\nk=1\r\n"},
      {"a header without its end", "[a\r\nk=1\r\n", "k=1\r\n"},
      {"an empty header", "[]\r\nk=1\r\n", "k=1\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SettingsReading reading = readSettings(c.file);
    EXPECT_TRUE(reading.faulty);
    EXPECT_EQ(reading.document.text(), c.kept);
  }
  // Just under the bound is read.
  EXPECT_FALSE(readSettings("[a]\r\n" + std::string(MaxSettingsBytes - 5, ';')).faulty);
}

TEST(SettingsDocument, TypedValuesWithinTheirRange) {
  const SettingsDocument document =
      readSettings(
          "[a]\r\nzero=0\r\none=1\r\nten=10\r\nminus=-3\r\nword=abc\r\nspace=1 2\r\nempty=\r\nbig=99999999999999\r\n")
          .document;
  const struct {
    const char* key;
    long long lowest, highest;
    std::optional<long long> value;
    bool faulty;
  } integers[] = {
      {"ten", 0, 10, 10, false},
      {"ten", 0, 9, std::nullopt, true},
      {"minus", -5, 5, -3, false},
      {"word", 0, 9, std::nullopt, true},
      {"space", 0, 99, std::nullopt, true},
      {"empty", 0, 9, std::nullopt, true},
      {"big", 0, 1LL << 40, std::nullopt, true},
      {"missing", 0, 9, std::nullopt, false},
  };
  for (const auto& c : integers) {
    SCOPED_TRACE(c.key);
    bool faulty = false;
    EXPECT_EQ(integerSetting(document, "a", c.key, c.lowest, c.highest, faulty), c.value);
    EXPECT_EQ(faulty, c.faulty);
  }
  const struct {
    const char* key;
    std::optional<bool> value;
    bool faulty;
  } switches[] = {
      {"zero", false, false}, {"one", true, false}, {"ten", std::nullopt, true}, {"missing", std::nullopt, false}};
  for (const auto& c : switches) {
    SCOPED_TRACE(c.key);
    bool faulty = false;
    EXPECT_EQ(switchSetting(document, "a", c.key, faulty), c.value);
    EXPECT_EQ(faulty, c.faulty);
  }
}

}  // namespace
