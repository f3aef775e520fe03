// The failure texts of webRequest, one per failing step, with their numbers.
#include "net/requestFailure.h"

#include <gtest/gtest.h>

namespace {

// Compares requestFailureText with a table that gives the full text of each listed step, then ties
// that text to the enumerator's own integer value, so changing one without the other fails.
TEST(RequestFailureText, EveryStepHasItsNumberedText) {
  const struct {
    RequestStep step;
    std::string_view text;
  } cases[] = {
      {RequestStep::LoadWinHttp, "700 当前系统不支持WinHttp服务!"},
      {RequestStep::CrackUrl, "701 解析URL地址失败!"},
      {RequestStep::OpenSession, "702 创建WinHttp会话失败!"},
      {RequestStep::Connect, "703 创建WinHttp连接失败!"},
      {RequestStep::OpenRequest, "704 创建WinHttp请求失败!"},
      {RequestStep::SetTimeouts, "705 设置超时时间失败!"},
      {RequestStep::SetServerCredentials, "706 设置服务器凭证失败!"},
      {RequestStep::SetProxyCredentials, "707 设置代理凭证失败!"},
      {RequestStep::SetCookieHandling, "708 禁止自动设置Cookies失败!"},
      {RequestStep::SetRedirects, "709 重定向设置失败!"},
      {RequestStep::AddHeaders, "710 设置协议头失败!"},
      {RequestStep::SendRequest, "711 发送请求失败!"},
      {RequestStep::ReceiveResponse, "712 服务器未响应!"},
      {RequestStep::ReadData, "713 读取数据失败!"},
      {RequestStep::HoldBody, "714 响应数据过大!"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(requestFailureText(c.step), c.text) << static_cast<int>(c.step);
    // The cast value must equal the first three characters: the text "700 ..." holds LoadWinHttp
    // to 700.
    EXPECT_EQ(c.text.substr(0, 3), std::to_string(static_cast<int>(c.step)));
  }
  // 715 is one past HoldBody, the last row at 714; a value outside the table must give empty text,
  // not a neighbour's.
  EXPECT_EQ(requestFailureText(static_cast<RequestStep>(715)), "");
}

}  // namespace
