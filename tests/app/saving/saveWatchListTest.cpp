// Saving the watch list in the real window, with real files next to the test program: the edit typed
// into the box, saved with Ctrl+S or the menu, there again at the next start; the question when closing
// with edits; the questions before a write that would lose something; the write that fails.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/mainWindow.h"
#include "app/saving/saveWatchList.h"
#include "app/saving/savingTexts.h"
#include "app/ui/atomicFile.h"
#include "app/ui/commandTable.h"
#include "app/ui/controls.h"
#include "app/ui/messageBox.h"
#include "app/ui/programFiles.h"
#include "listview/cellColourRegistry.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"
#include "text/win32Handles.h"
#include "tools/wine/remoteWindow.h"

namespace {

constexpr std::string_view File = "特别关注.txt";

std::wstring folderOfTests() {
  wchar_t path[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  std::wstring directory(path, length);
  return directory.substr(0, directory.find_last_of(L"\\/"));
}

std::wstring pathOf(std::string_view name) { return folderOfTests() + L"\\" + toWide(name); }

// The names of the files in the test program's folder that a write leaves behind when it fails.
std::vector<std::wstring> leftoverTemporaryFiles() {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folderOfTests() + L"\\*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

std::wstring boxText() {
  HWND box = controlWindow(WatchListEdit);
  wchar_t text[4096] = {};
  GetWindowTextW(box, text, static_cast<int>(std::size(text)));
  return text;
}

// The rows whose cells the highlighting has painted.
std::vector<int> paintedRows() {
  std::vector<int> rows;
  const ListColourRegistry* record = findListRecord(controlWindow(ResultList));
  if (!record) return rows;
  for (const CellColourRule& rule : record->rules) {
    if (rule.column == 0) rows.push_back(rule.row);
  }
  return rows;
}

class SaveWatchList : public MainWindowTest {
 protected:
  void TearDown() override {
    SetFileAttributesW(pathOf(File).c_str(), FILE_ATTRIBUTE_NORMAL);
    MainWindowTest::TearDown();
  }

  // The window made again, as at the next start, after the file was given `bytes`.
  void restartWith(std::string_view bytes) {
    DestroyWindow(window_);
    writeProgramFile(File, bytes);
    restart();
  }
  void restart() {
    if (IsWindow(window_)) DestroyWindow(window_);
    pumpMessages();
    window_ = createMainWindow(GetModuleHandleW(nullptr));
    ASSERT_NE(window_, nullptr);
    pumpMessages();
  }

  // The box's text replaced as a paste would replace it.
  void pasteIntoBox(const std::wstring& text) {
    HWND box = controlWindow(WatchListEdit);
    SendMessageW(box, EM_SETSEL, 0, -1);
    SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  }

  // Answers the boxes in turn with `answers` (IDOK once they run out), recording each.
  void answerWith(std::vector<int> answers) {
    messages_.clear();
    setMessageAnswerer([this, answers, next = std::size_t{0}](std::string_view text, unsigned style) mutable {
      messages_.push_back({std::string(text), style});
      return next < answers.size() ? answers[next++] : IDOK;
    });
  }

  std::vector<std::string> shownTexts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& message : messages_) texts.push_back(gbkToUtf8(message.text));
    return texts;
  }
};

std::vector<std::string> utf8(std::initializer_list<std::string_view> texts) {
  std::vector<std::string> out;
  for (std::string_view text : texts) out.push_back(gbkToUtf8(text));
  return out;
}

// A user's day: a name typed at the end of the list, Ctrl+S in the box, the window closed without a
// question, and at the next start the name is in the box and paints its row.
TEST_F(SaveWatchList, AnEditTypedAndSavedWithCtrlSIsThereAtTheNextStartAndPaintsItsRow) {
  showActive();
  HWND box = controlWindow(WatchListEdit);
  SetFocus(box);
  SendMessageW(box, EM_SETSEL, 5, 5);  // after "霜角獾\r\n"
  typeText(L"云纹鹬");
  ASSERT_TRUE(pumpUntil([] { return boxText() == L"霜角獾\r\n云纹鹬"; }));
  EXPECT_TRUE(watchListEdited());
  EXPECT_EQ(readProgramFile(File), "霜角獾\r\n");  // nothing is written before the user asks
  pressKey('S', false, true);
  EXPECT_EQ(readProgramFile(File), "霜角獾\r\n云纹鹬");
  EXPECT_EQ(controlText(StatusLabel), SavedText);
  EXPECT_FALSE(watchListEdited());
  EXPECT_TRUE(messages_.empty());
  // Ctrl+S elsewhere is not this command.
  typeText(L"x");
  SetFocus(controlWindow(LatitudeEdit));
  pressKey('S', false, true);
  EXPECT_EQ(readProgramFile(File), "霜角獾\r\n云纹鹬");
  pasteIntoBox(L"霜角獾\r\n云纹鹬");

  SendMessageW(window_, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_TRUE(messages_.empty()) << "nothing unsaved: no question";
  restart();
  EXPECT_EQ(boxText(), L"霜角獾\r\n云纹鹬");
  writeReply("three", ThreeRecords);
  scan("three");
  EXPECT_EQ(paintedRows(), (std::vector<int>{0, 2}));  // 霜角獾 and 云纹鹬, not 云纹貂
}

// "保存关注列表" in both menus runs the same save.
TEST_F(SaveWatchList, TheMenuItemSavesInBothMenus) {
  for (MenuPlace place : {MenuPlace::SystemMenu, MenuPlace::ResultList}) {
    int id = 0;
    for (const MenuItemView& item : menuOf(place)) {
      if (item.text.rfind(SaveWatchListText, 0) == 0) id = item.id;
    }
    ASSERT_NE(id, 0);
    const std::wstring text = place == MenuPlace::SystemMenu ? L"甲" : L"乙";
    pasteIntoBox(text);
    EXPECT_TRUE(runCommandWithId(id));
    EXPECT_EQ(readProgramFile(File), fromWide(text));
  }
  HMENU system = GetSystemMenu(window_, FALSE);
  bool found = false;
  for (int k = 0; k < GetMenuItemCount(system); ++k) {
    wchar_t text[128] = {};
    GetMenuStringW(system, static_cast<UINT>(k), text, 128, MF_BYPOSITION);
    found = found || std::wstring(text).rfind(toWide(SaveWatchListText), 0) == 0;
  }
  EXPECT_TRUE(found);
}

// Closing with edits asks once: 是 saves and closes, 否 closes and leaves the file, 取消 keeps the window
// with its edit and its painted rows. Without edits, no question.
TEST_F(SaveWatchList, ClosingWithEditsAsksOnceAndEachAnswerDoesWhatItSays) {
  const struct {
    int answer;
    bool closed;
    std::string file;
  } cases[] = {
      {IDYES, true, "霜角獾\r\n云纹貂\r\n"},
      {IDNO, true, "霜角獾\r\n"},
      {IDCANCEL, false, "霜角獾\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    restartWith("霜角獾\r\n");
    writeReply("three", ThreeRecords);
    scan("three");
    pasteIntoBox(L"霜角獾\r\n云纹貂\r\n");
    answerWith({c.answer});
    SendMessageW(window_, WM_CLOSE, 0, 0);
    EXPECT_EQ(shownTexts(), utf8({SaveBeforeClosingText}));
    EXPECT_EQ(messages_[0].style & 0xF, static_cast<unsigned>(MB_YESNOCANCEL));
    EXPECT_EQ(IsWindow(window_) == FALSE, c.closed);
    EXPECT_EQ(readProgramFile(File), c.file);
    if (!c.closed) {
      EXPECT_EQ(boxText(), L"霜角獾\r\n云纹貂\r\n");
      // Painted again by the edited text (the scan painted row 0 alone).
      EXPECT_EQ(paintedRows(), (std::vector<int>{0, 1}));
    }
  }
  restartWith("霜角獾\r\n");
  answerWith({});
  SendMessageW(window_, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_TRUE(messages_.empty());
}

// Windows ending the session sends no WM_CLOSE: the same question comes with WM_QUERYENDSESSION, and
// 取消 holds the session up.
TEST_F(SaveWatchList, EndingTheSessionAsksAsClosingDoes) {
  pasteIntoBox(L"霜角獾\r\n云纹貂\r\n");
  answerWith({IDCANCEL});
  EXPECT_EQ(SendMessageW(window_, WM_QUERYENDSESSION, 0, 0), FALSE);
  EXPECT_EQ(shownTexts(), utf8({SaveBeforeClosingText}));
  EXPECT_EQ(readProgramFile(File), "霜角獾\r\n");
  answerWith({IDYES});
  EXPECT_EQ(SendMessageW(window_, WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_EQ(readProgramFile(File), "霜角獾\r\n云纹貂\r\n");
  answerWith({});
  EXPECT_EQ(SendMessageW(window_, WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_TRUE(messages_.empty()) << "saved: nothing to ask";
}

// The file is written in the form it was read in, and the next start reads the edit back.
TEST_F(SaveWatchList, EachFormIsWrittenInTheFormItWasReadIn) {
  const struct {
    const char* form;
    std::string before;
    std::string after;
  } cases[] = {
      {"GBK", "霜角獾\r\n", "云纹貂\r\n霜角獾\r\n"},
      {"UTF-8 with mark", "\xEF\xBB\xBF" + gbkToUtf8("霜角獾\r\n"), "\xEF\xBB\xBF" + gbkToUtf8("云纹貂\r\n霜角獾\r\n")},
      {"UTF-8", gbkToUtf8("霜角獾\r\n"), gbkToUtf8("云纹貂\r\n霜角獾\r\n")},
      {"UTF-16 LE", "\xFF\xFE" + gbkToUtf16("霜角獾\r\n").substr(0, 10),
       "\xFF\xFE" + gbkToUtf16("云纹貂\r\n霜角獾\r\n").substr(0, 20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    restartWith(c.before);
    ASSERT_EQ(boxText(), L"霜角獾\r\n");
    pasteIntoBox(L"云纹貂\n霜角獾\r\n");  // a lone line feed too: CR LF in the file
    answerWith({});
    EXPECT_TRUE(saveWatchList());
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(readProgramFile(File), c.after);
    restart();
    EXPECT_EQ(boxText(), L"云纹貂\r\n霜角獾\r\n");
  }
}

// Text that GBK cannot hold in a GBK file: the user is offered UTF-8 with a mark; 否 writes nothing
// (no "?" ever reaches the file).
TEST_F(SaveWatchList, TextGbkCannotHoldIsOfferedAsUtf8) {
  const std::wstring text = L"霜角獾 \U0001F41F\r\n";
  pasteIntoBox(text);
  answerWith({IDNO});
  EXPECT_FALSE(saveWatchList());
  EXPECT_EQ(shownTexts(), utf8({NotInGbkText}));
  EXPECT_EQ(readProgramFile(File), "霜角獾\r\n");
  EXPECT_EQ(boxText(), text);

  answerWith({IDYES});
  EXPECT_TRUE(saveWatchList());
  const std::u16string wide(text.begin(), text.end());
  EXPECT_EQ(readProgramFile(File), "\xEF\xBB\xBF" + utf16ToUtf8(wide));
  // From now on the file is UTF-8: no more question.
  answerWith({});
  EXPECT_TRUE(saveWatchList());
  EXPECT_TRUE(messages_.empty());
}

// A file cut at 16 KiB when read, and a file that another program changed since: asked before, and 否
// leaves the file as it is.
TEST_F(SaveWatchList, ACutFileOrOneChangedOnDiskIsWrittenOverOnlyWhenTheUserSaysSo) {
  std::string longList;
  while (longList.size() <= WatchListBoundBytes) longList += "霜角獾\r\n";
  for (const int answer : {IDNO, IDYES}) {
    restartWith(longList);
    ASSERT_NE(controlText(StatusLabel), "");
    pasteIntoBox(L"云纹貂\r\n");
    answerWith({answer});
    EXPECT_EQ(saveWatchList(), answer == IDYES);
    EXPECT_EQ(shownTexts(), utf8({CutFileText}));
    EXPECT_EQ(readProgramFile(File), answer == IDYES ? "云纹貂\r\n" : longList);
  }

  for (const int answer : {IDNO, IDYES}) {
    restartWith("霜角獾\r\n");
    writeProgramFile(File, "另一个程序写的\r\n");
    pasteIntoBox(L"云纹貂\r\n");
    answerWith({answer});
    EXPECT_EQ(saveWatchList(), answer == IDYES);
    EXPECT_EQ(shownTexts(), utf8({ChangedOnDiskText}));
    EXPECT_EQ(readProgramFile(File), answer == IDYES ? "云纹貂\r\n" : "另一个程序写的\r\n");
  }
  // After a save the file is the program's own again: no question.
  answerWith({});
  EXPECT_TRUE(saveWatchList());
  EXPECT_TRUE(messages_.empty());
}

// A write that cannot happen says why, leaves the file whole and the text in the box, and leaves no
// temporary file behind: a read-only file, a file another program holds open, a disk that fills up
// part way through.
TEST_F(SaveWatchList, AFailedWriteLeavesTheOldFileWholeAndTheTextInTheBox) {
  const std::string old = "霜角獾\r\n云纹貂\r\n";
  restartWith(old);
  const std::wstring edit = L"云纹鹬\r\n";
  pasteIntoBox(edit);

  SetFileAttributesW(pathOf(File).c_str(), FILE_ATTRIBUTE_READONLY);
  answerWith({});
  EXPECT_FALSE(saveWatchList());
  EXPECT_EQ(shownTexts(), utf8({ReadOnlyText}));
  SetFileAttributesW(pathOf(File).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(readProgramFile(File), old);

  {
    const FileHandle held(
        CreateFileW(pathOf(File).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    answerWith({});
    EXPECT_FALSE(saveWatchList());
    EXPECT_EQ(shownTexts(), utf8({LockedText}));
  }
  EXPECT_EQ(readProgramFile(File), old);

  for (const std::size_t written : {std::size_t{0}, std::size_t{3}}) {
    failNextWriteAfterForTests(written);
    answerWith({});
    EXPECT_FALSE(saveWatchList());
    EXPECT_EQ(shownTexts(), utf8({NoRoomText}));
    EXPECT_EQ(readProgramFile(File), old);
  }
  EXPECT_EQ(boxText(), edit);
  EXPECT_TRUE(watchListEdited());
  EXPECT_TRUE(leftoverTemporaryFiles().empty());

  // Once the trouble is gone, the same text saves.
  answerWith({});
  EXPECT_TRUE(saveWatchList());
  EXPECT_EQ(readProgramFile(File), fromWide(edit));
}

}  // namespace
