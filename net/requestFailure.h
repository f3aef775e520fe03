// The failing steps of webRequest and the numbered text that each one reports in `statusText`.
//
// One table, so that every text is written once and a step's number and wording cannot drift apart.
#pragma once

#include <iterator>
#include <string_view>

// The steps in the order the request takes them; the value of each is the number of its text.
enum class RequestStep {
  LoadWinHttp = 700,
  CrackUrl = 701,
  OpenSession = 702,
  Connect = 703,
  OpenRequest = 704,
  SetTimeouts = 705,
  SetServerCredentials = 706,
  SetProxyCredentials = 707,
  SetCookieHandling = 708,
  SetRedirects = 709,
  AddHeaders = 710,
  SendRequest = 711,
  ReceiveResponse = 712,
  ReadData = 713,
  HoldBody = 714,  // the body passes maximumBodyBytes, or the memory cannot hold the reply
};

// The status text of a request that failed at `step` ("700 当前系统不支持WinHttp服务!" ...).
constexpr std::string_view requestFailureText(RequestStep step) {
  constexpr std::string_view texts[] = {
      "700 当前系统不支持WinHttp服务!",
      "701 解析URL地址失败!",
      "702 创建WinHttp会话失败!",
      "703 创建WinHttp连接失败!",
      "704 创建WinHttp请求失败!",
      "705 设置超时时间失败!",
      "706 设置服务器凭证失败!",
      "707 设置代理凭证失败!",
      "708 禁止自动设置Cookies失败!",
      "709 重定向设置失败!",
      "710 设置协议头失败!",
      "711 发送请求失败!",
      "712 服务器未响应!",
      "713 读取数据失败!",
      "714 响应数据过大!",
  };
  const int index = static_cast<int>(step) - static_cast<int>(RequestStep::LoadWinHttp);
  return index >= 0 && index < static_cast<int>(std::size(texts)) ? texts[index] : std::string_view();
}
