// Saving the watch list: the questions, the write and its answer.
#include "app/saving/saveWatchList.h"

#include <windows.h>

#include "app/saving/savingTexts.h"
#include "app/saving/watchListBytes.h"
#include "app/ui/atomicFile.h"
#include "app/ui/controls.h"
#include "app/ui/messageBox.h"
#include "app/ui/programDirectory.h"
#include "app/ui/programFiles.h"

namespace {

// The watch-list file as this program last read or wrote it, and the box's text at that moment.
struct SavedWatchList {
  std::u16string text;
  DataFileEncoding encoding = DataFileEncoding::Gbk;
  FileStamp stamp;
  bool cut = false;
};
SavedWatchList LastSaved;

std::u16string boxText() {
  HWND box = controlWindow(WatchListEdit);
  if (!box) return {};
  // One place more than the length, for the terminating null that GetWindowTextW writes; its
  // return value leaves the null out, so the resize below cuts it off.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
  return std::u16string(text.begin(), text.end());
}

bool confirmed(std::string_view question) {
  // No is the default button, so a stray Enter does not overwrite the file.
  return showMessage(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

std::string_view failureText(WriteOutcome outcome) {
  switch (outcome) {
    case WriteOutcome::ReadOnly:
      return ReadOnlyText;
    case WriteOutcome::Locked:
      return LockedText;
    case WriteOutcome::NoRoom:
      return NoRoomText;
    default:
      return FailedText;
  }
}

}  // namespace

// The text is read back from the box, so the box must be filled first; whatever the control
// altered on the way in then does not count as an edit.
void watchListLoaded(const WatchList& list) { LastSaved = {boxText(), list.encoding, list.stamp, list.cut}; }

bool watchListEdited() { return controlWindow(WatchListEdit) && boxText() != LastSaved.text; }

bool saveWatchList() {
  // One copy is checked, written and remembered. Until the write succeeds LastSaved stays as it
  // was, so after a refusal or failure the box still counts as edited and the next try asks again.
  const std::u16string text = boxText();
  if (LastSaved.cut && !confirmed(CutFileText)) return false;
  if (programFileStamp(WatchListFile) != LastSaved.stamp && !confirmed(ChangedOnDiskText)) return false;
  DataFileEncoding encoding = LastSaved.encoding;
  if (encoding == DataFileEncoding::Gbk && !gbkHolds(text)) {
    if (!confirmed(NotInGbkText)) return false;
    encoding = DataFileEncoding::Utf8WithMark;
  }
  const WriteOutcome outcome = writeFileAtomically(programFilePath(WatchListFile), watchListBytes(text, encoding));
  if (outcome != WriteOutcome::Written) {
    showMessage(failureText(outcome), MB_OK | MB_ICONERROR);
    return false;
  }
  // The stamp is taken anew after the write; with the old one, the next save would take this write
  // for another program's change. `cut` is cleared because the file now holds the whole text.
  LastSaved = {text, encoding, programFileStamp(WatchListFile), false};
  setControlText(StatusLabel, SavedText);
  return true;
}

bool mayCloseWithWatchList() {
  if (!watchListEdited()) return true;
  switch (showMessage(SaveBeforeClosingText, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return saveWatchList();
    case IDNO:
      return true;
    // 取消, and also a box that could not be shown, keeps the window open.
    default:
      return false;
  }
}
