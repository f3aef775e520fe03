// Pasting into the coordinate boxes through the real clipboard: a pair fills both boxes, whichever box
// it is pasted into and however the paste comes (Ctrl+V and Shift+Insert typed with real key presses, a
// WM_PASTE as the box's context menu sends it); any other text is pasted as typed. A pasted pair then
// scans for the two numbers. Narrow literals are GBK, so the full-width row holds the double-byte forms.
#include <windows.h>

#include <string>

#include "app/ui/clipboard.h"
#include "app/ui/controls.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"

namespace {

class CoordinatePaste : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    showActive();
  }
  void TearDown() override {
    emptyClipboard();
    MainWindowTest::TearDown();
  }

  // The box with the focus and the caret at the end of its text, as after a click behind it.
  static void focusAtEnd(FormName box) {
    HWND window = controlWindow(box);
    SetFocus(window);
    const auto length = static_cast<WPARAM>(GetWindowTextLengthW(window));
    SendMessageW(window, EM_SETSEL, length, length);
  }
};

enum class PasteBy { CtrlV, ShiftInsert, Message };

void pasteInto(FormName box, PasteBy by) {
  switch (by) {
    case PasteBy::CtrlV:
      pressKey('V', /*shift=*/false, /*control=*/true);
      break;
    case PasteBy::ShiftInsert:
      pressKey(VK_INSERT, /*shift=*/true);
      break;
    case PasteBy::Message:
      SendMessageW(controlWindow(box), WM_PASTE, 0, 0);
      break;
  }
}

struct PastedPair {
  std::string clipboard;
  std::string latitude;
  std::string longitude;
};

const PastedPair Pairs[] = {
    {"37.809297,-122.466856", "37.809297", "-122.466856"},
    {"37.8093, -122.4669", "37.8093", "-122.4669"},
    {"37.8093 -122.4669", "37.8093", "-122.4669"},
    {"37.8093，-122.4669", "37.8093", "-122.4669"},
    {"３７．８０９３，－１２２．４６６９", "37.8093", "-122.4669"},
};

TEST_F(CoordinatePaste, APairFillsBothBoxesHoweverItIsPasted) {
  for (PasteBy by : {PasteBy::CtrlV, PasteBy::ShiftInsert, PasteBy::Message}) {
    for (FormName box : {LatitudeEdit, LongitudeEdit}) {
      for (const PastedPair& pair : Pairs) {
        SCOPED_TRACE(gbkToUtf8(pair.clipboard) + " into " + gbkToUtf8(box.text()) + " by " +
                     std::to_string(static_cast<int>(by)));
        setControlText(LatitudeEdit, "1.5");
        setControlText(LongitudeEdit, "2.5");
        ASSERT_TRUE(putOnClipboard(window_, pair.clipboard));
        focusAtEnd(box);
        pasteInto(box, by);
        EXPECT_EQ(controlText(LatitudeEdit), pair.latitude);
        EXPECT_EQ(controlText(LongitudeEdit), pair.longitude);
        EXPECT_EQ(GetFocus(), controlWindow(box));
      }
    }
  }
  EXPECT_TRUE(messages_.empty());
}

// Text that is no pair goes in where the caret is, as every paste does; the other box keeps its text.
TEST_F(CoordinatePaste, AnyOtherTextIsPastedAsTyped) {
  const std::string Others[] = {"37.8,-122.4,10", "-122.4669,37.8093",   "12,5",
                                "37.8093",        "纬度37.8,经度-122.4", "3" + std::string(300, '7') + ".5,-122.4"};
  for (FormName box : {LatitudeEdit, LongitudeEdit}) {
    for (const std::string& other : Others) {
      SCOPED_TRACE(gbkToUtf8(other) + " into " + gbkToUtf8(box.text()));
      setControlText(LatitudeEdit, "1.5");
      setControlText(LongitudeEdit, "2.5");
      ASSERT_TRUE(putOnClipboard(window_, other));
      focusAtEnd(box);
      pressKey('V', false, true);
      EXPECT_EQ(controlText(box), (box == LatitudeEdit ? "1.5" : "2.5") + other);
      EXPECT_EQ(controlText(box == LatitudeEdit ? LongitudeEdit : LatitudeEdit), box == LatitudeEdit ? "2.5" : "1.5");
    }
  }
}

// The paste of the box's own context menu, opened with a right click and chosen with the keyboard
// (its item 粘贴 is the fourth, after 撤消, 剪切 and 复制).
TEST_F(CoordinatePaste, ThePasteOfTheBoxsMenuFillsBothBoxes) {
  setControlText(LatitudeEdit, "1.5");
  setControlText(LongitudeEdit, "2.5");
  ASSERT_TRUE(putOnClipboard(window_, "37.8093, -122.4669"));
  focusAtEnd(LongitudeEdit);
  HWND box = controlWindow(LongitudeEdit);
  RECT inside;
  GetClientRect(box, &inside);
  useMenu(
      [&] {
        clickAt(box, {inside.right / 2, inside.bottom / 2}, 1, /*right=*/true);
      },
      {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_EQ(controlText(LatitudeEdit), "37.8093");
  EXPECT_EQ(controlText(LongitudeEdit), "-122.4669");
}

// The box pasted into had its whole text replaced, which Ctrl+Z takes back.
TEST_F(CoordinatePaste, CtrlZTakesThePastedNumberBack) {
  setControlText(LatitudeEdit, "1.5");
  ASSERT_TRUE(putOnClipboard(window_, "37.8093, -122.4669"));
  focusAtEnd(LatitudeEdit);
  pressKey('V', false, true);
  ASSERT_EQ(controlText(LatitudeEdit), "37.8093");
  pressKey('Z', false, true);
  EXPECT_EQ(controlText(LatitudeEdit), "1.5");
}

// The pair the share message writes, pasted and scanned: the request names the two numbers, not the
// pasted text in the latitude's place.
TEST_F(CoordinatePaste, APastedPairScansForItsNumbers) {
  writeReply("37.809297", ThreeRecords);
  ASSERT_TRUE(putOnClipboard(window_, "37.809297,-122.466856"));
  focusAtEnd(LongitudeEdit);
  pressKey('V', false, true);
  press(ScanButton);
  EXPECT_EQ(lastRequestPath(), "/map/data/37.809297/-122.466856");
  EXPECT_EQ(rowCount(ResultList), 3);
}

}  // namespace
