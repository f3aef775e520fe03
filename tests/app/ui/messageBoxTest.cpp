// showMessage with the real box: a helper thread finds the box by its caption, reads it and presses
// its button; the answerer replaces the box for every other test. The real box needs a display (under
// Wine an X server in DISPLAY); without one those tests are skipped.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "app/ui/messageBox.h"

namespace {

struct SeenBox {
  bool found = false;
  std::wstring text;
  HWND owner = nullptr;
  LONG_PTR style = 0;
};

// Waits (bounded) for the box, records what it shows and closes it with its button `button`.
SeenBox answerBox(int button) {
  SeenBox seen;
  for (int attempt = 0; attempt < 200 && !seen.found; ++attempt) {
    HWND box = FindWindowW(L"#32770", L"\u4fe1\u606f\uff1a");  // 信息：
    if (!box) {
      Sleep(50);
      continue;
    }
    seen.found = true;
    wchar_t text[256] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 256);  // the box's static text
    seen.text = text;
    seen.owner = GetWindow(box, GW_OWNER);
    seen.style = GetWindowLongPtrW(box, GWL_STYLE);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
  }
  return seen;
}

bool haveDisplay() { return GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) > 0; }

TEST(ShowMessage, ShowsAnOwnerlessBoxWithTheProgramsCaption) {
  if (!haveDisplay()) GTEST_SKIP() << "no display for a real box";
  SeenBox seen;
  std::thread helper([&] { seen = answerBox(IDOK); });
  const int pressed = showMessage("查询无此变量", MB_OK);
  helper.join();
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(pressed, IDOK);
  EXPECT_EQ(seen.text, L"\u67e5\u8be2\u65e0\u6b64\u53d8\u91cf");  // 查询无此变量
  EXPECT_EQ(seen.owner, nullptr);
}

TEST(ShowMessage, GivesTheButtonPressed) {
  if (!haveDisplay()) GTEST_SKIP() << "no display for a real box";
  SeenBox seen;
  std::thread helper([&] { seen = answerBox(IDNO); });
  const int pressed = showMessage("继续？", MB_YESNO | MB_ICONQUESTION);
  helper.join();
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(pressed, IDNO);
}

// The box disables the thread's windows while it is up; once it has gone, the window the user was
// in has the activation again (and so the keyboard), not no window at all.
TEST(ShowMessage, GivesTheActivationBackToTheWindowThatHadIt) {
  if (!haveDisplay()) GTEST_SKIP() << "no display for a real box";
  HWND window = CreateWindowExW(0, L"STATIC", L"before the box", WS_OVERLAPPEDWINDOW, 40, 40, 300, 200, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  const auto pumpUntil = [](auto done) {
    for (int round = 0; round < 200 && !done(); ++round) {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      Sleep(10);
    }
    return done();
  };
  ASSERT_TRUE(pumpUntil([&] { return GetActiveWindow() == window; }));

  SeenBox seen;
  std::thread helper([&] { seen = answerBox(IDOK); });
  showMessage("查询无此变量", MB_OK);
  helper.join();
  ASSERT_TRUE(seen.found);
  EXPECT_TRUE(IsWindowEnabled(window));
  EXPECT_TRUE(pumpUntil([&] { return GetActiveWindow() == window; }));
  EXPECT_TRUE(pumpUntil([&] { return GetForegroundWindow() == window; }));
  DestroyWindow(window);
}

TEST(ShowMessage, TheAnswererReplacesTheBox) {
  std::string text;
  unsigned style = 99;
  setMessageAnswerer([&](std::string_view t, unsigned s) {
    text = t;
    style = s;
    return IDCANCEL;
  });
  EXPECT_EQ(showMessage("正则创建失败", MB_ICONERROR), IDCANCEL);
  setMessageAnswerer({});
  EXPECT_EQ(text, "正则创建失败");
  EXPECT_EQ(style, static_cast<unsigned>(MB_ICONERROR));
}

}  // namespace
