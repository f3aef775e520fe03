// The save command driven by real input: Ctrl+S on the list opens the system's save dialog, a path is
// typed into it and Enter pressed, and the list's rows are in the file; a file that exists is replaced
// only after the dialog's own question has been answered.
#include <windows.h>

#include <string>
#include <vector>

#include "app/export/saveDialog.h"
#include "app/settings/settingsFile.h"
#include "app/ui/controls.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"
#include "tools/wine/remoteWindow.h"

namespace {

// What the timer does while the save dialog is open: type the path and Enter, then, when a question
// of the dialog's own follows, answer it with Enter (its first button, 是).
struct DialogDriver {
  std::wstring path;
  bool typed = false;
  bool questionSeen = false;
  HWND dialog = nullptr;
};
DialogDriver Driver;

// Runs inside the dialog's own message loop, which dispatches timer messages.
void CALLBACK driveSaveDialog(HWND, UINT, UINT_PTR, DWORD) {
  if (!Driver.typed) {
    HWND dialog = FindWindowW(L"#32770", toWide(SaveDialogTitle).c_str());
    if (!dialog || !IsWindowVisible(dialog) || GetForegroundWindow() != dialog) return;
    Driver.dialog = dialog;
    Driver.typed = true;
    // The name box has the focus with the suggested name selected: the typing replaces it.
    typeText(Driver.path);
    typeKey(VK_RETURN);
    return;
  }
  if (Driver.questionSeen) return;
  for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box;
       box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
    if (box == Driver.dialog || !IsWindowVisible(box) || GetForegroundWindow() != box) continue;
    Driver.questionSeen = true;
    typeKey(VK_RETURN);
    return;
  }
}

class SaveDialog : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    showActive();
    writeReply("three", ThreeRecords);
    scan("three");
    ASSERT_EQ(rowCount(ResultList), 3);
    messages_.clear();
    forgetSaveDialogChoicesForTest();
  }

  // Ctrl+S on the list, the dialog driven by the timer, until `done` or the bound.
  template <typename Condition>
  void saveTo(const std::wstring& path, Condition done) {
    Driver = {};
    Driver.path = path;
    SetFocus(controlWindow(ResultList));
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, driveSaveDialog);
    pressKey('S', false, true);
    pumpUntil(done);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(Driver.typed) << "no save dialog was seen";
  }
};

TEST_F(SaveDialog, CtrlSSavesTheListsRowsWhereTheUserTyped) {
  const std::wstring path = ownDirectory() + L"\\" + toWide("保存的结果.csv");
  DeleteFileW(path.c_str());
  saveTo(path, [&] { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; });
  const std::string bytes = fileBytesOf(path);
  ASSERT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u);
  const std::string text = utf8ToGbk(bytes.substr(3));
  // The header and the three rows in the list's order, each with its five cells first.
  EXPECT_EQ(text.rfind("精灵ID,精灵名字,纬度,精度,消失时间,", 0), 0u) << gbkToUtf8(text);
  for (int index = 0; index < 3; ++index) {
    const std::vector<std::string> cells = row(index);
    std::string line = "\r\n";
    for (const std::string& cell : cells) line += cell + ",";
    EXPECT_NE(text.find(line), std::string::npos) << gbkToUtf8(line);
  }
  EXPECT_FALSE(Driver.questionSeen);
  EXPECT_TRUE(messages_.empty());
  DeleteFileW(path.c_str());
  // The folder and the type are kept for later runs.
  const std::u16string folder = utf16FromUtf8(settings().value("save", "folder").value_or(""));
  EXPECT_EQ(std::wstring(folder.begin(), folder.end()), ownDirectory());
  EXPECT_EQ(settings().value("save", "type"), "1");
}

TEST_F(SaveDialog, ALaterRunOffersTheKeptTypeAgain) {
  // As read from the settings file at start-up: the tab-separated type. A name typed without an
  // extension gets that type's.
  settings().set("save", "type", "2");
  forgetSaveDialogChoicesForTest(true);
  const std::wstring path = ownDirectory() + L"\\kept-type";
  DeleteFileW((path + L".txt").c_str());
  saveTo(path, [&] { return GetFileAttributesW((path + L".txt").c_str()) != INVALID_FILE_ATTRIBUTES; });
  const std::string bytes = fileBytesOf(path + L".txt");
  EXPECT_NE(utf8ToGbk(bytes).find("精灵ID\t精灵名字\t"), std::string::npos);
  EXPECT_TRUE(messages_.empty());
  DeleteFileW((path + L".txt").c_str());
  settings().remove("save", "type");
  settings().remove("save", "folder");
}

TEST_F(SaveDialog, AnExistingFileIsReplacedAfterTheDialogsQuestion) {
  const std::wstring path = ownDirectory() + L"\\saved-again.html";
  ASSERT_TRUE(writeFileBytes(path, "old"));
  saveTo(path, [&] { return fileBytesOf(path) != "old"; });
  EXPECT_TRUE(Driver.questionSeen) << "the dialog did not ask before replacing the file";
  // The name's extension chose the type, though the dialog offered CSV.
  EXPECT_EQ(fileBytesOf(path).rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_TRUE(messages_.empty());
  DeleteFileW(path.c_str());
}

}  // namespace
