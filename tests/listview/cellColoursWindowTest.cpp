// Cell colours on a real list-view control: subclassing, the four cases against the control's own
// colours read at the moment, the repaint on every call, the custom-draw answers, other senders, the
// colours seen on the screen, and the teardown on close.
#include <gtest/gtest.h>

#include "listview/cellColourRegistry.h"
#include "listview/cellColours.h"
#include "tests/listview/listViewWindow.h"

namespace {

constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Black = 0x000000;
constexpr COLORREF Red = 0x0000FF;

LONG_PTR procedureOf(HWND window) { return GetWindowLongPtrW(window, GWLP_WNDPROC); }
const LONG_PTR OwnProc = reinterpret_cast<LONG_PTR>(parentOwnProc);
const LONG_PTR ColourProc = reinterpret_cast<LONG_PTR>(cellColourWindowProc);

std::vector<CellColourRule> rulesOf(HWND list) {
  const ListColourRegistry* record = findListRecord(list);
  return record ? record->rules : std::vector<CellColourRule>{};
}

std::vector<std::string> fiveCells(const std::string& name) { return {"1", name, "37.8", "-122.4", "2016-7-23"}; }

class CellColours : public testing::Test {
 protected:
  void TearDown() override {
    // Every test ends with its window destroyed, which ends the subclassing.
    EXPECT_FALSE(parentSubclassed());
    EXPECT_TRUE(RegisteredLists.empty());
  }
};

TEST_F(CellColours, TheFirstCallSubclassesTheParentAndRegistersTheListEvenWithoutARule) {
  ListViewWindow window;
  EXPECT_EQ(procedureOf(window.parent()), OwnProc);
  clearCellColours(window.list());  // before any rule: nothing, not even a repaint
  EXPECT_EQ(Seen.listHides + Seen.listShows, 0);
  EXPECT_FALSE(parentSubclassed());

  setCellColour(window.parent(), window.list(), 0, 0, Black, White);  // the control's own colours
  EXPECT_EQ(procedureOf(window.parent()), ColourProc);
  EXPECT_TRUE(parentSubclassed());
  ASSERT_EQ(RegisteredLists.size(), 1u);
  EXPECT_EQ(RegisteredLists[0].list, window.list());
  EXPECT_TRUE(RegisteredLists[0].rules.empty());
  // Repainted although nothing changed: hidden, then shown.
  EXPECT_EQ(Seen.listHides, 1);
  EXPECT_EQ(Seen.listShows, 1);
  EXPECT_TRUE(GetWindowLongW(window.list(), GWL_STYLE) & WS_VISIBLE);
}

TEST_F(CellColours, TheFourCasesCompareWithTheControlsColoursOfTheMoment) {
  ListViewWindow window;
  HWND list = window.list();
  setCellColour(window.parent(), list, 1, 0, White, Black);  // no rule, other colours: appended
  setCellColour(window.parent(), list, 1, 1, White, Black);
  setCellColour(window.parent(), list, 1, 0, Red, Black);  // rule, other colours: replaced in place
  EXPECT_EQ(rulesOf(list).size(), 2u);
  EXPECT_EQ(rulesOf(list)[0].textColour, Red);
  EXPECT_EQ(rulesOf(list)[1].column, 1);

  // The control's own colours change: white on black is now its own.
  SendMessageW(list, LVM_SETTEXTCOLOR, 0, White);
  SendMessageW(list, LVM_SETTEXTBKCOLOR, 0, Black);
  setCellColour(window.parent(), list, 1, 1, White, Black);  // rule, own colours: removed
  setCellColour(window.parent(), list, 2, 2, White, Black);  // no rule, own colours: nothing
  ASSERT_EQ(rulesOf(list).size(), 1u);
  EXPECT_EQ(rulesOf(list)[0].column, 0);
  EXPECT_EQ(Seen.listHides, 5);
  EXPECT_EQ(Seen.listShows, 5);
}

TEST_F(CellColours, WhileSubclassedTheParentArgumentIsNotLookedAt) {
  ListViewWindow window;
  ListViewWindow other(5, 700, 40);
  setCellColour(window.parent(), window.list(), 0, 0, White, Black);
  // The other window's list registers, but its parent keeps its own procedure.
  setCellColour(other.parent(), other.list(), 0, 0, White, Black);
  EXPECT_EQ(procedureOf(other.parent()), OwnProc);
  EXPECT_EQ(RegisteredLists.size(), 2u);
  DestroyWindow(window.parent());
  EXPECT_FALSE(parentSubclassed());
  // After the teardown the next call subclasses the window then given.
  setCellColour(other.parent(), other.list(), 0, 0, White, Black);
  EXPECT_EQ(procedureOf(other.parent()), ColourProc);
  DestroyWindow(other.parent());
}

TEST_F(CellColours, ClearingDropsTheRulesKeepsTheListAndRepaints) {
  ListViewWindow window;
  setCellColour(window.parent(), window.list(), 0, 0, White, Black);
  setCellColour(window.parent(), window.list(), 0, 1, White, Black);
  const int hides = Seen.listHides;
  clearCellColours(window.list());
  EXPECT_TRUE(rulesOf(window.list()).empty());
  EXPECT_EQ(RegisteredLists.size(), 1u);
  EXPECT_EQ(Seen.listHides, hides + 1);
  // A list without a record is left alone.
  ListViewWindow other(5, 700, 40);
  clearCellColours(other.list());
  EXPECT_EQ(Seen.listHides, 0);  // `other` began a fresh log
  EXPECT_EQ(RegisteredLists.size(), 1u);
  DestroyWindow(window.parent());
}

// A custom-draw notification as the list would send it.
NMLVCUSTOMDRAW drawNotification(HWND from, DWORD stage, DWORD_PTR row, int column) {
  NMLVCUSTOMDRAW draw{};
  draw.nmcd.hdr.hwndFrom = from;
  draw.nmcd.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(from));
  draw.nmcd.hdr.code = static_cast<UINT>(NM_CUSTOMDRAW);
  draw.nmcd.dwDrawStage = stage;
  draw.nmcd.dwItemSpec = row;
  draw.iSubItem = column;
  draw.clrText = 0x123456;
  draw.clrTextBk = 0x654321;
  return draw;
}

LRESULT send(HWND parent, NMLVCUSTOMDRAW& draw) {
  return SendMessageW(parent, WM_NOTIFY, draw.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
}

TEST_F(CellColours, TheDrawStagesOfARegisteredList) {
  ListViewWindow window;
  setCellColour(window.parent(), window.list(), 3, 2, White, Black);
  Seen.cells.clear();
  Seen.otherCustomDraws = 0;
  Seen.answerRecognisably = true;

  // The paint and item stages are answered at once, without the parent's own procedure.
  for (DWORD stage : {CDDS_PREPAINT, CDDS_ITEMPREPAINT}) {
    NMLVCUSTOMDRAW draw = drawNotification(window.list(), stage, 3, 2);
    EXPECT_EQ(send(window.parent(), draw), 0x20);
  }
  EXPECT_EQ(Seen.otherCustomDraws, 0);

  // A sub-item gets its rule's colours or the control's own, then the parent's procedure answers.
  NMLVCUSTOMDRAW ruled = drawNotification(window.list(), CDDS_ITEMPREPAINT | CDDS_SUBITEM, 3, 2);
  EXPECT_EQ(send(window.parent(), ruled), ParentCustomDrawAnswer);
  EXPECT_EQ(ruled.clrText, White);
  EXPECT_EQ(ruled.clrTextBk, Black);
  SendMessageW(window.list(), LVM_SETTEXTCOLOR, 0, Red);
  for (const auto& [row, column] : std::vector<std::pair<int, int>>{{3, 1}, {2, 2}, {0, 0}}) {
    NMLVCUSTOMDRAW plain = drawNotification(window.list(), CDDS_ITEMPREPAINT | CDDS_SUBITEM, row, column);
    EXPECT_EQ(send(window.parent(), plain), ParentCustomDrawAnswer);
    EXPECT_EQ(plain.clrText, Red);
    EXPECT_EQ(plain.clrTextBk, White);
  }
  ASSERT_EQ(Seen.cells.size(), 4u);
  EXPECT_EQ(Seen.cells[0].text, White);

  // Other stages go to the parent's procedure untouched.
  for (DWORD stage : {CDDS_POSTPAINT, CDDS_ITEMPOSTPAINT, CDDS_PREERASE}) {
    NMLVCUSTOMDRAW draw = drawNotification(window.list(), stage, 3, 2);
    EXPECT_EQ(send(window.parent(), draw), ParentCustomDrawAnswer);
    EXPECT_EQ(draw.clrText, 0x123456u);
  }
  EXPECT_EQ(Seen.otherCustomDraws, 3);
  DestroyWindow(window.parent());
}

TEST_F(CellColours, ANotificationFromAnotherSenderReachesTheParentUntouched) {
  ListViewWindow window;
  setCellColour(window.parent(), window.list(), 0, 0, White, Black);
  Seen.otherCustomDraws = 0;
  Seen.answerRecognisably = true;
  // A button's custom draw, at a stage that the list's would be answered at once.
  NMLVCUSTOMDRAW draw = drawNotification(window.button(), CDDS_PREPAINT, 0, 0);
  EXPECT_EQ(send(window.parent(), draw), ParentCustomDrawAnswer);
  EXPECT_EQ(Seen.otherCustomDraws, 1);
  NMLVCUSTOMDRAW item = drawNotification(window.button(), CDDS_ITEMPREPAINT | CDDS_SUBITEM, 0, 0);
  EXPECT_EQ(send(window.parent(), item), ParentCustomDrawAnswer);
  EXPECT_EQ(item.clrText, 0x123456u);
  EXPECT_EQ(item.clrTextBk, 0x654321u);
  DestroyWindow(window.parent());
}

TEST_F(CellColours, WatchedCellsAreDrawnWhiteOnBlackAndTheOthersInTheControlsColours) {
  ListViewWindow window;
  for (const char* name : {"甲", "乙乙", "丙", "丁丁"}) window.addRow(fiveCells(name));
  for (int column = 0; column < 5; ++column) setCellColour(window.parent(), window.list(), 1, column, White, Black);
  // A rule for a row that does not exist yet.
  setCellColour(window.parent(), window.list(), 5, 1, White, Black);
  window.showAndPaint();

  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 5; ++column) {
      SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
      const std::vector<COLORREF> pixels = capture(window.list(), cellArea(window.list(), row, column));
      ASSERT_GT(pixels.size(), 50u);
      const COLORREF back = row == 1 ? Black : White;
      const COLORREF text = row == 1 ? White : Black;
      EXPECT_GT(countExactly(pixels, back) * 2, static_cast<int>(pixels.size()));  // mostly background
      EXPECT_GT(countNear(pixels, text), 0);                                       // and some text
    }
  }
  // The row comes into being: now it is coloured.
  window.addRow(fiveCells("戊"));
  window.addRow(fiveCells("己"));
  window.showAndPaint();
  const std::vector<COLORREF> late = capture(window.list(), cellArea(window.list(), 5, 1));
  EXPECT_GT(countExactly(late, Black) * 2, static_cast<int>(late.size()));
  const std::vector<COLORREF> neighbour = capture(window.list(), cellArea(window.list(), 5, 0));
  EXPECT_GT(countExactly(neighbour, White) * 2, static_cast<int>(neighbour.size()));

  // Every cell of the registered list passed through the sub-item stage with colours written.
  bool sawRuled = false, sawPlain = false;
  for (const SeenCell& cell : Seen.cells) {
    if (cell.row == 1) {
      EXPECT_EQ(cell.text, White);
      EXPECT_EQ(cell.back, Black);
      sawRuled = true;
    } else if (!(cell.row == 5 && cell.column == 1)) {
      EXPECT_EQ(cell.text, Black);
      EXPECT_EQ(cell.back, White);
      sawPlain = true;
    }
  }
  EXPECT_TRUE(sawRuled);
  EXPECT_TRUE(sawPlain);

  // After clearing, the cells still pass through the sub-item stage, all in the control's colours.
  clearCellColours(window.list());
  Seen.cells.clear();
  window.showAndPaint();
  ASSERT_FALSE(Seen.cells.empty());
  for (const SeenCell& cell : Seen.cells) EXPECT_EQ(cell.back, White);
  const std::vector<COLORREF> cleared = capture(window.list(), cellArea(window.list(), 1, 1));
  EXPECT_GT(countExactly(cleared, White) * 2, static_cast<int>(cleared.size()));
  DestroyWindow(window.parent());
}

TEST_F(CellColours, ColoursStayWithRowPositionsWhenTheItemsMove) {
  ListViewWindow window;
  for (const char* name : {"甲", "乙"}) window.addRow(fiveCells(name));
  setCellColour(window.parent(), window.list(), 0, 1, White, Black);
  // The first item goes; the second now stands at row 0 and takes its colours.
  SendMessageW(window.list(), LVM_DELETEITEM, 0, 0);
  window.showAndPaint();
  const std::vector<COLORREF> pixels = capture(window.list(), cellArea(window.list(), 0, 1));
  EXPECT_GT(countExactly(pixels, Black) * 2, static_cast<int>(pixels.size()));
  DestroyWindow(window.parent());
}

TEST_F(CellColours, CloseReleasesEverythingAndRestoresTheProcedureBeforeTheParentSeesIt) {
  ListViewWindow window;
  setCellColour(window.parent(), window.list(), 0, 0, White, Black);
  SendMessageW(window.parent(), WM_CLOSE, 0, 0);  // the parent's own WM_CLOSE destroys the window
  EXPECT_TRUE(Seen.sawClose);
  EXPECT_TRUE(Seen.sawDestroy);
  EXPECT_FALSE(Seen.subclassedAtClose);
  EXPECT_FALSE(Seen.rulesAtClose);
  EXPECT_TRUE(Seen.ownProcedureAtClose);
  EXPECT_FALSE(IsWindow(window.parent()));
}

TEST_F(CellColours, DestroyWithoutCloseEndsTheStateToo) {
  ListViewWindow window;
  setCellColour(window.parent(), window.list(), 0, 0, White, Black);
  DestroyWindow(window.parent());
  EXPECT_FALSE(Seen.sawClose);
  EXPECT_TRUE(Seen.sawDestroy);
  EXPECT_FALSE(Seen.subclassedAtClose);
  EXPECT_FALSE(Seen.rulesAtClose);
  EXPECT_TRUE(Seen.ownProcedureAtClose);
}

}  // namespace
