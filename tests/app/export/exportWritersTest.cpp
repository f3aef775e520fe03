// The writers of a save against small fixed documents: CSV quoting and tab text, Chinese text through
// to UTF-8, ISO 8601 moments, escaping, watched rows, rows off the map and the empty document. The
// readers of real libraries read the same files back in exportReadBackTest.py.
#include <gtest/gtest.h>

#include <string>

#include "app/export/exportFormat.h"
#include "app/export/isoTime.h"
#include "app/export/markupText.h"
#include "tests/app/export/exportFixtures.h"
#include "text/codePage.h"

namespace {

std::size_t occurrences(const std::string& text, const std::string& sought) {
  std::size_t count = 0;
  for (std::size_t at = text.find(sought); at != std::string::npos; at = text.find(sought, at + 1)) ++count;
  return count;
}

// The second line (the first row) of a one-row document whose name cell is `name`.
std::string firstRowLine(const std::string& name, char separator) {
  ExportDocument document = fixtureDocument();
  document.rows.resize(1);
  document.rows[0].cells[1] = name;
  const std::string text = delimitedText(document, separator);
  const std::size_t start = text.find("\r\n") + 2;
  return text.substr(start, text.size() - start - 2);
}

struct FieldCase {
  const char* cell;
  const char* csvField;
  const char* tabField;
};

TEST(DelimitedText, FieldsAreQuotedOnlyWhenTheyMustBe) {
  const FieldCase cases[] = {
      {"小火龙", "小火龙", "小火龙"},
      {"", "", ""},
      {"a,b", "\"a,b\"", "a,b"},
      {"say \"hi\"", "\"say \"\"hi\"\"\"", "say \"hi\""},
      {"two\r\nlines", "\"two\r\nlines\"", "two  lines"},
      {"a\tb", "a\tb", "a b"},
      {" lead", "\" lead\"", " lead"},
      {"trail ", "\"trail \"", "trail "},
      // A GBK character whose trail byte is a backslash (0x5C) is not split.
      {"\x95\x5C", "\x95\x5C", "\x95\x5C"},
  };
  for (const FieldCase& c : cases) {
    const std::string csv = firstRowLine(c.cell, ',');
    EXPECT_NE(csv.find(std::string("16,") + c.csvField + ",37.8,"), std::string::npos) << csv;
    const std::string tab = firstRowLine(c.cell, '\t');
    EXPECT_NE(tab.find(std::string("16\t") + c.tabField + "\t37.8\t"), std::string::npos) << tab;
  }
}

TEST(DelimitedText, HeaderThenOneLineARowWithTheFacts) {
  const std::string text = delimitedText(fixtureDocument(), ',');
  EXPECT_EQ(text.substr(0, text.find("\r\n")),
            "精灵ID,精灵名字,纬度,精度,消失时间,消失时刻,剩余时间,距中心(米),方向,特别关注");
  EXPECT_NE(
      text.find(
          "\r\n16,小火龙,37.8,-122.47,2016-12-20 18:16:40,2016-12-20T18:16:40+08:00,还剩 5分0秒,1012,东南 152°,否\r\n"),
      std::string::npos);
  EXPECT_NE(text.find(",还剩 30分0秒,456,西北 310°,是\r\n"), std::string::npos);
  // A cell without a time has no moment and no time left.
  EXPECT_NE(text.find("\r\n7,a<b>&c'd,\" 37.9\",-122.5,,,,10500,北 348°,否\r\n"), std::string::npos);
  EXPECT_EQ(delimitedText(emptyFixtureDocument(), ','),
            "精灵ID,精灵名字,纬度,精度,消失时间,消失时刻,剩余时间,距中心(米),方向,特别关注\r\n");
}

TEST(ExportFileBytes, TextFormatsAreUtf8WithAByteOrderMarkOthersWithout) {
  const std::string fireDragonUtf8 = "\xE5\xB0\x8F\xE7\x81\xAB\xE9\xBE\x99";  // 小火龙
  for (const ExportFormatInfo& info : ExportFormats) {
    const std::string bytes = exportFileBytes(fixtureDocument(), info.format);
    const bool marked = bytes.rfind("\xEF\xBB\xBF", 0) == 0;
    EXPECT_EQ(marked, info.format == ExportFormat::Csv || info.format == ExportFormat::Tab) << info.extension;
    EXPECT_NE(bytes.find(fireDragonUtf8), std::string::npos) << info.extension;
    // Nothing was lost on the way: the UTF-8 text goes back to GBK and forth unchanged.
    const std::string utf8 = bytes.substr(marked ? 3 : 0);
    EXPECT_EQ(gbkToUtf8(utf8ToGbk(utf8)), utf8) << info.extension;
  }
}

struct MomentCase {
  std::int64_t utcSeconds;
  int offsetMinutes;
  const char* zoned;
  const char* utc;
};

TEST(IsoTime, MomentsWithTheirOffsetAndInUtc) {
  const MomentCase cases[] = {
      {1482228700, 480, "2016-12-20T18:11:40+08:00", "2016-12-20T10:11:40Z"},
      {0, 0, "1970-01-01T00:00:00+00:00", "1970-01-01T00:00:00Z"},
      // Both sides of the morning Los Angeles went back from -07:00 to -08:00 (09:00 UTC).
      {1478422799, -420, "2016-11-06T01:59:59-07:00", "2016-11-06T08:59:59Z"},
      {1478422800, -480, "2016-11-06T01:00:00-08:00", "2016-11-06T09:00:00Z"},
      {-1, -330, "1969-12-31T18:29:59-05:30", "1969-12-31T23:59:59Z"},
      {2147483647, 345, "2038-01-19T08:59:07+05:45", "2038-01-19T03:14:07Z"},
  };
  for (const MomentCase& c : cases) {
    EXPECT_EQ(isoZonedTimeText(c.utcSeconds, c.offsetMinutes), c.zoned);
    EXPECT_EQ(isoUtcTimeText(c.utcSeconds), c.utc);
  }
}

TEST(MarkupText, EscapesAndDecimals) {
  EXPECT_EQ(escaped("a<b>&c'd\"e"), "a&lt;b&gt;&amp;c&#39;d&quot;e");
  EXPECT_EQ(escaped(std::string("x\x01y\tz\n", 7)), "xy\tz\n");
  const std::pair<double, const char*> decimals[] = {
      {37.807976, "37.807976"},
      {-122.475876, "-122.475876"},
      {0.00001, "0.00001"},
      {1e-7, "0.0000001"},
      {0, "0"},
      {180, "180"},
      {-0.5, "-0.5"},
  };
  for (const auto& [value, text] : decimals) EXPECT_EQ(decimalText(value), text);
}

TEST(HtmlPage, OneTableWithWatchedRowsWhiteOnBlackAndNothingFromOutside) {
  const std::string page = htmlPage(fixtureDocument());
  EXPECT_NE(page.find("<h1>扫描中心 37.807976, -122.475876</h1>"), std::string::npos);
  EXPECT_NE(page.find("<p>扫描时间 2016-12-20T18:10:40+08:00，保存时间 2016-12-20T18:11:40+08:00，共 5 行</p>"),
            std::string::npos);
  // A document whose scan time is not known says when it was saved alone.
  EXPECT_NE(htmlPage(emptyFixtureDocument()).find("<p>保存时间 1970-01-01T00:00:00+00:00，共 0 行</p>"),
            std::string::npos);
  EXPECT_NE(page.find("tr.watched td{color:#fff;background:#000}"), std::string::npos);
  EXPECT_EQ(occurrences(page, "<tr class=\"watched\">"), 2u);
  EXPECT_EQ(occurrences(page, "<tr"), 6u);  // the header and five rows
  EXPECT_NE(page.find("<td>a&lt;b&gt;&amp;c&#39;d</td>"), std::string::npos);
  EXPECT_NE(page.find("<td>名&quot;字,带逗号</td>"), std::string::npos);
  for (const char* outside : {"<script", "src=", "href=", "@import", "url("}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  EXPECT_EQ(occurrences(htmlPage(emptyFixtureDocument()), "<tr"), 1u);
}

TEST(MapDocuments, RowsOnTheMapInLongitudeLatitudeOrderWatchedInTheirOwnStyle) {
  const std::string kml = kmlDocument(fixtureDocument());
  EXPECT_NE(kml.find("<kml xmlns=\"http://www.opengis.net/kml/2.2\">"), std::string::npos);
  EXPECT_EQ(occurrences(kml, "<Placemark>"), 5u);  // the centre and four rows; the one at 95° is left off
  EXPECT_NE(kml.find("<coordinates>-122.475876,37.807976</coordinates>"), std::string::npos);
  EXPECT_NE(kml.find("<coordinates>-122.48,37.81</coordinates>"), std::string::npos);
  EXPECT_EQ(occurrences(kml, "<styleUrl>#watched</styleUrl>"), 2u);
  EXPECT_EQ(kml.find("超界"), std::string::npos);
  EXPECT_NE(kml.find("<TimeSpan><end>2016-11-06T11:00:00Z</end></TimeSpan>"), std::string::npos);

  const std::string gpx = gpxDocument(fixtureDocument());
  EXPECT_NE(gpx.find("<gpx version=\"1.1\" creator=\"Vantelo\" xmlns=\"http://www.topografix.com/GPX/1/1\">"),
            std::string::npos);
  EXPECT_EQ(occurrences(gpx, "<wpt "), 4u);
  EXPECT_NE(gpx.find("<wpt lat=\"37.8\" lon=\"-122.47\"><time>2016-12-20T10:16:40Z</time><name>小火龙</name>"),
            std::string::npos);
  // No time, no <time>.
  EXPECT_NE(gpx.find("<wpt lat=\"37.9\" lon=\"-122.5\"><name>a&lt;b&gt;&amp;c&#39;d</name>"), std::string::npos);
  EXPECT_EQ(occurrences(gpx, "<type>特别关注</type>"), 2u);

  EXPECT_EQ(occurrences(kmlDocument(emptyFixtureDocument()), "<Placemark>"), 1u);
  EXPECT_EQ(occurrences(gpxDocument(emptyFixtureDocument()), "<wpt "), 0u);
}

TEST(ExportFormats, SwitchesAndExtensions) {
  const std::pair<const char*, std::optional<ExportFormat>> switches[] = {
      {"/scomma", ExportFormat::Csv}, {"/STAB", ExportFormat::Tab}, {"/sHtml", ExportFormat::Html},
      {"/skml", ExportFormat::Kml},   {"/sgpx", ExportFormat::Gpx}, {"/scsv", std::nullopt},
      {"scomma", std::nullopt},       {"", std::nullopt},
  };
  for (const auto& [name, format] : switches) EXPECT_EQ(formatOfSwitch(name), format) << name;
  EXPECT_EQ(formatInfo(ExportFormat::Gpx).extension, "gpx");
}

}  // namespace
