// The map-data URL and the coordinate segments in it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/scan/mapDataHost.h"
#include "app/scan/mapDataUrl.h"
#include "app/scan/scanTexts.h"

namespace {

// Sets or (with null) removes an environment variable.
void setEnvironment(const char* name, const char* value) {
#ifdef _WIN32
  // On Windows an empty value removes the variable, so null and "" come to the same thing here;
  // elsewhere "" leaves it set but empty.
  _putenv_s(name, value ? value : "");
#else
  if (value) {
    // The 1 replaces a value that is already set.
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
#endif
}

// Escaping goes byte by byte over GBK text, so 纬度 gives four escapes, CE B3 B6 C8. Dots are
// escaped only when the whole segment is "." or "..", which a URL path would take as the current
// or parent folder; "..." and the dots of "../etc" stay. The text with a zero byte needs its
// length of 3, or it would end after "a".
TEST(PercentEncodePathSegment, KeepsUnreservedBytesAndEscapesTheRest) {
  const struct {
    std::string text;
    std::string segment;
  } cases[] = {
      {"37.807976", "37.807976"},
      {"-122.475876", "-122.475876"},
      {"1e-005", "1e-005"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"", ""},
      {" 37.5xyz", "%2037.5xyz"},
      {"a/b", "a%2Fb"},
      {"1?x=2#top", "1%3Fx%3D2%23top"},
      {"50%", "50%25"},
      {"../etc", "..%2Fetc"},
      {".", "%2E"},
      {"..", "%2E%2E"},
      {"...", "..."},
      {"+1,2;3", "%2B1%2C2%3B3"},
      {"纬度", "%CE%B3%B6%C8"},
      {"３７", "%A3%B3%A3%B7"},
      {std::string("a\0b", 3), "a%00b"},
      {"\x7F\xFF", "%7F%FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(percentEncodePathSegment(c.text), c.segment) << c.text;
}

// Each coordinate is encoded by itself before joining, so a slash typed into one cannot add a path
// level. An empty longitude still leaves its slash at the end.
TEST(MapDataUrl, JoinsHostAndBothSegments) {
  EXPECT_EQ(mapDataUrl("localhost:8443", "37.807976", "-122.475876"),
            "https://localhost:8443/map/data/37.807976/-122.475876");
  EXPECT_EQ(mapDataUrl("example.test", "abc", ""), "https://example.test/map/data/abc/");
  EXPECT_EQ(mapDataUrl("h", "../../x", "?"), "https://h/map/data/..%2F..%2Fx/%3F");
}

// loadMapDataHost has to run after each change of the variable and before mapDataHost is asked. A
// variable that is set but empty counts as unset.
TEST(MapDataHost, BuiltInValueUnlessTheEnvironmentSaysOtherwise) {
  setEnvironment("VANTELO_MAP_DATA_HOST", nullptr);
  loadMapDataHost();
  EXPECT_EQ(mapDataHost(), builtInMapDataHost());
  setEnvironment("VANTELO_MAP_DATA_HOST", "localhost:9999");
  loadMapDataHost();
  EXPECT_EQ(mapDataHost(), "localhost:9999");
  setEnvironment("VANTELO_MAP_DATA_HOST", "");
  loadMapDataHost();
  EXPECT_EQ(mapDataHost(), builtInMapDataHost());
  // Removed again so that the host set here does not reach tests that run later in the same
  // process.
  setEnvironment("VANTELO_MAP_DATA_HOST", nullptr);
}

TEST(ScanTexts, FinishedTextCarriesTheCount) {
  // Position 0 means that the text starts with this, whatever follows.
  EXPECT_EQ(scanFinishedText(0).find("扫描结束，共扫描到0个精灵，"), 0u);
  EXPECT_EQ(scanFinishedText(3),
            std::string("扫描结束，共扫描到3个精灵，赶紧看看有没有自己喜欢的精灵吧，单击表头可以排序，"
                        "双击可以喜行可以复制精灵坐标哦~"));
  // The expected position is the byte length of the words before 到, so the number must follow them
  // directly and without a thousands separator.
  EXPECT_EQ(scanFinishedText(1234).find("到1234个"), std::string("扫描结束，共扫描").size());
}

}  // namespace

namespace {

// Zero gives an empty text, so it can be appended without a check.
TEST(ScanTexts, UnknownIdsAreCountedAfterTheFinishedText) {
  EXPECT_EQ(unknownIdsText(0), "");
  EXPECT_EQ(unknownIdsText(1), "（1个ID不在精灵数据.txt中）");
  EXPECT_EQ(unknownIdsText(20000), "（20000个ID不在精灵数据.txt中）");
}

// The code must be three digits at the very start, ended by a space or the end of the text: "200"
// passes, while "20" and "2000 OK" do not. The program's own 711 to 713 texts have the same shape
// and fail by their number alone.
TEST(ScanTexts, OnlyAnHttpStatusOf200To299IsASucceededRequest) {
  const struct {
    const char* status;
    bool succeeded;
  } cases[] = {
      {"200 OK", true},
      {"204 No Content", true},
      {"299 Whatever", true},
      {"200", true},
      {"199 Early", false},
      {"300 Multiple Choices", false},
      {"404 Not Found", false},
      {"503 Service Unavailable", false},
      {"711 发送请求失败!", false},
      {"712 服务器未响应!", false},
      {"713 读取数据失败!", false},
      {"", false},
      {"20", false},
      {"2000 OK", false},
      {"OK 200", false},
  };
  for (const auto& c : cases) EXPECT_EQ(requestSucceeded(c.status), c.succeeded) << c.status;
}

// An empty status gets words of its own, so the brackets are never left empty.
TEST(ScanTexts, AFailedScanNamesItsFailure) {
  EXPECT_EQ(scanFailedText("711 发送请求失败!"), "扫描失败（711 发送请求失败!），请检查网络和服务器后重新扫描");
  EXPECT_EQ(scanFailedText("503 Service Unavailable"),
            "扫描失败（503 Service Unavailable），请检查网络和服务器后重新扫描");
  EXPECT_EQ(scanFailedText(""), "扫描失败（请求未能开始），请检查网络和服务器后重新扫描");
}

// The reason goes inside the same brackets after a full-width colon; with an empty reason the
// colon is dropped too, and the text equals that of the call with one argument.
TEST(ScanTexts, AFailedScanSaysWhyAfterItsNumberedText) {
  EXPECT_EQ(scanFailedText("711 发送请求失败!", "无法连接服务器，连接被拒绝"),
            "扫描失败（711 发送请求失败!：无法连接服务器，连接被拒绝），请检查网络和服务器后重新扫描");
  EXPECT_EQ(scanFailedText("712 服务器未响应!", "超过请求的总时限"),
            "扫描失败（712 服务器未响应!：超过请求的总时限），请检查网络和服务器后重新扫描");
  EXPECT_EQ(scanFailedText("711 发送请求失败!", ""), scanFailedText("711 发送请求失败!"));
}

}  // namespace
