// The column sort on a real list-view control: each kind over a table of cells, the direction flipping
// on every call, the header's images click by click and as the header draws them on the screen, the
// image list renewed on every call, the arrow images as drawn, auto-size, an empty list, and text
// order as the user's locale orders words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

#include "listview/headerArrows.h"
#include "listview/sortByColumn.h"
#include "tests/listview/listViewWindow.h"
#include "tests/listview/sortValueCases.h"
#include "text/codePage.h"

namespace {

using Texts = std::vector<std::string>;

Texts reversed(Texts texts) {
  std::reverse(texts.begin(), texts.end());
  return texts;
}

// A list whose one column holds `cells`, in that order.
void fill(ListViewWindow& window, const Texts& cells) {
  for (const std::string& cell : cells) window.addRow({cell, "x"});
}

struct KindCase {
  int kind;
  Texts cells;
  Texts ascending;  // column 0 after an ascending sort (rows with equal keys keep no fixed order)
};

const KindCase Kinds[] = {
    {4, {"25", "3", "150", "-7", "abc"}, {"-7", "abc", "3", "25", "150"}},
    {1, {"25", "3", "150"}, {"150", "25", "3"}},
    {3, {"2.9", "10.5", "-1.5", "3"}, {"-1.5", "2.9", "3", "10.5"}},
    {2,
     {"2016-7-23 22:20:23", "2016-2-30 01:00:00", "2016-7-23 9:05:00", "2015-12-31 23:59:59", "2016-7-3 22:20:23"},
     {"2016-2-30 01:00:00", "2015-12-31 23:59:59", "2016-7-3 22:20:23", "2016-7-23 9:05:00", "2016-7-23 22:20:23"}},
    {2, {"2016-7-23 22:20:23", "", "1000-1-1"}, {"", "1000-1-1", "2016-7-23 22:20:23"}},
    // A kind outside 1 to 4 sorts as text.
    {0, {"25", "3", "150"}, {"150", "25", "3"}},
    {5, {"25", "3", "150"}, {"150", "25", "3"}},
};

TEST(Sort, EachKindOrdersItsKeysAndEveryCallFlipsTheDirection) {
  for (const KindCase& c : Kinds) {
    for (int call = 0; call < 2; ++call) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << " call " << call);
      ListViewWindow window(2);
      fill(window, c.cells);
      const bool wasAscending = lastSortAscending();
      sortByColumn(window.list(), 0, c.kind);
      EXPECT_NE(lastSortAscending(), wasAscending);
      EXPECT_EQ(window.column(0), lastSortAscending() ? c.ascending : reversed(c.ascending));
      // The other cells of each row went with it.
      for (const std::string& second : window.column(1)) EXPECT_EQ(second, "x");
    }
  }
}

TEST(Sort, KeysThatCompareEqualAreEqualForTheSort) {
  // 1.23456 and 1.23459 make keys that start with the same whole number, 12345.
  ListViewWindow window(2);
  window.addRow({"1.23459", "a"});
  window.addRow({"1.23456", "b"});
  window.addRow({"2", "c"});
  sortByColumn(window.list(), 0, 4);
  const Texts order = window.column(0);
  if (lastSortAscending()) {
    EXPECT_EQ(order[2], "2");
  } else {
    EXPECT_EQ(order[0], "2");
  }
}

LPARAM itemValue(HWND list, int row) {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return item.lParam;
}

TEST(Sort, EveryRowKeepsItsItemValue) {
  // The program keeps what it knows of a row beyond its cells in the row's item value: a sort, which
  // borrows the item values while the control sorts, must give each row its own back.
  for (int kind : {1, 2, 4}) {
    ListViewWindow window(2);
    const Texts cells = {"30", "4", "250", "17", "9"};
    for (std::size_t k = 0; k < cells.size(); ++k) {
      window.addRow({cells[k], "x"});
      LVITEMW item{};
      item.mask = LVIF_PARAM;
      item.iItem = static_cast<int>(k);
      item.lParam = 1000 + std::atoi(cells[k].c_str());
      SendMessageW(window.list(), LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    for (int call = 0; call < 2; ++call) {
      sortByColumn(window.list(), 0, kind);
      for (int row = 0; row < window.rows(); ++row) {
        EXPECT_EQ(itemValue(window.list(), row), 1000 + std::atoi(window.cell(row, 0).c_str()))
            << "kind " << kind << " row " << row;
      }
    }
  }
}

TEST(Sort, SortsTheGivenColumn) {
  ListViewWindow window(3);
  window.addRow({"a", "3", "z"});
  window.addRow({"b", "1", "y"});
  window.addRow({"c", "2", "x"});
  sortByColumn(window.list(), 1, 4);
  EXPECT_EQ(window.column(0), lastSortAscending() ? (Texts{"b", "c", "a"}) : (Texts{"a", "c", "b"}));
}

// The keys of the reference list below, and its kind, for its comparison.
std::vector<std::string> ReferenceKeys;
int ReferenceKind = 0;
bool ReferenceAscending = true;

int CALLBACK compareReadingTheKeys(LPARAM value1, LPARAM value2, LPARAM) {
  return orderReadingTheKeys(ReferenceKind, ReferenceAscending, ReferenceKeys[static_cast<std::size_t>(value1)],
                             ReferenceKeys[static_cast<std::size_t>(value2)]);
}

// Rows with many equal keys, whose second cell tells them apart: the control's own sort leaves equal
// rows in an order of its own, which the sort values must leave exactly as reading the keys did.
TEST(Sort, ValueKindsOrderTheRowsExactlyAsReadingTheKeysForEachComparisonDid) {
  const Texts cells = valueCells();
  for (int kind : {2, 3, 4}) {
    for (int call = 0; call < 2; ++call) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " call " << call);
      ListViewWindow sorted(2);
      ListViewWindow reference(2);
      for (std::size_t row = 0; row < cells.size() * 3; ++row) {
        // Each cell three times, in a scrambled order, so that ties stand apart.
        const std::string& cell = cells[(row * 7919) % cells.size()];
        sorted.addRow({cell, std::to_string(row)});
        reference.addRow({cell, std::to_string(row)});
      }
      sortByColumn(sorted.list(), 0, kind);

      ReferenceKind = kind;
      ReferenceAscending = lastSortAscending();
      ReferenceKeys.clear();
      for (int row = 0; row < reference.rows(); ++row) {
        ReferenceKeys.push_back(makeSortKey(kind, reference.cell(row, 0)));
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        item.lParam = row;
        SendMessageW(reference.list(), LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
      }
      SendMessageW(reference.list(), LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(compareReadingTheKeys));
      EXPECT_EQ(sorted.column(1), reference.column(1));
    }
  }
}

std::vector<int> headerImages(HWND list, int columns) {
  std::vector<int> images;
  for (int column = 0; column < columns; ++column) images.push_back(headerImageOf(list, column));
  return images;
}

TEST(Sort, TheArrowFlipsOnOneColumnAndCarriesOverToAnother) {
  ListViewWindow window;
  fill(window, {"3", "1", "2"});
  const int start = lastSortedColumn();
  const int other = (start + 2) % 5;
  const int third = (start + 4) % 5;
  EXPECT_EQ(headerImages(window.list(), 5), (std::vector<int>(5, -1)));

  struct Click {
    int column;
    int image;  // then shown by that column, the only one with an image
  };
  // A fresh header shows no image: the column of the arrow gets the up arrow first, a new column the
  // down arrow when the old one showed down (or none), the up arrow when it showed up.
  const Click clicks[] = {{start, 0}, {start, 1}, {other, 1}, {other, 0}, {third, 0}, {third, 1}, {start, 1}};
  bool ascending = lastSortAscending();
  for (const Click& click : clicks) {
    SCOPED_TRACE(testing::Message() << "column " << click.column);
    sortByColumn(window.list(), click.column, 1);
    ascending = !ascending;
    EXPECT_EQ(lastSortAscending(), ascending);
    std::vector<int> expected(5, -1);
    expected[static_cast<std::size_t>(click.column)] = click.image;
    EXPECT_EQ(headerImages(window.list(), 5), expected);
    EXPECT_EQ(lastSortedColumn(), click.column);
  }
}

TEST(Sort, AnEmptyListFlipsTheDirectionAndRenewsTheImagesButMovesNoArrow) {
  ListViewWindow window;
  fill(window, {"1", "2"});
  sortByColumn(window.list(), 3, 1);
  const std::vector<int> images = headerImages(window.list(), 5);
  SendMessageW(window.list(), LVM_DELETEALLITEMS, 0, 0);
  const bool ascending = lastSortAscending();
  sortByColumn(window.list(), 1, 1);
  EXPECT_NE(lastSortAscending(), ascending);
  EXPECT_EQ(headerImages(window.list(), 5), images);
  EXPECT_EQ(lastSortedColumn(), 3);
  HIMAGELIST headerImageList =
      reinterpret_cast<HIMAGELIST>(SendMessageW(ListView_GetHeader(window.list()), HDM_GETIMAGELIST, 0, 0));
  ASSERT_NE(headerImageList, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(headerImageList), 2);
  int width = 0, height = 0;
  ImageList_GetIconSize(headerImageList, &width, &height);
  EXPECT_EQ(width, 8);
  EXPECT_EQ(height, 7);

  // With auto-size the columns are fitted all the same.
  for (int column = 0; column < 5; ++column) SendMessageW(window.list(), LVM_SETCOLUMNWIDTH, column, 5);
  sortByColumn(window.list(), 1, 1, true);
  for (int column = 0; column < 5; ++column) {
    EXPECT_GT(SendMessageW(window.list(), LVM_GETCOLUMNWIDTH, column, 0), 5) << column;
  }
}

TEST(Sort, AutoSizeFitsEveryColumnToItsContentsAndTitle) {
  ListViewWindow window;
  window.addRow({"1", "a rather long cell text of the second column", "", "x", "2016-7-23 22:20:23"});
  sortByColumn(window.list(), 4, 2, true);
  // The widths are those the control gives each column for LVSCW_AUTOSIZE_USEHEADER.
  ListViewWindow twin(5, 700, 40);
  twin.addRow({"1", "a rather long cell text of the second column", "", "x", "2016-7-23 22:20:23"});
  for (int column = 0; column < 5; ++column) {
    SendMessageW(twin.list(), LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE_USEHEADER);
  }
  for (int column = 0; column < 5; ++column) {
    EXPECT_EQ(SendMessageW(window.list(), LVM_GETCOLUMNWIDTH, column, 0),
              SendMessageW(twin.list(), LVM_GETCOLUMNWIDTH, column, 0))
        << column;
  }
  EXPECT_GT(SendMessageW(window.list(), LVM_GETCOLUMNWIDTH, 1, 0), 200);
  // Without auto-size the widths stay.
  for (int column = 0; column < 5; ++column) SendMessageW(window.list(), LVM_SETCOLUMNWIDTH, column, 77);
  sortByColumn(window.list(), 4, 2);
  for (int column = 0; column < 5; ++column) EXPECT_EQ(SendMessageW(window.list(), LVM_GETCOLUMNWIDTH, column, 0), 77);
}

TEST(Sort, TheArrowImagesAreMaskedAsTheirPixelTableDraws) {
  ListViewWindow window;
  fill(window, {"1"});
  sortByColumn(window.list(), 0, 1);
  HIMAGELIST images =
      reinterpret_cast<HIMAGELIST>(SendMessageW(ListView_GetHeader(window.list()), HDM_GETIMAGELIST, 0, 0));
  ASSERT_NE(images, nullptr);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, 8, 7);
  HGDIOBJ old = SelectObject(memory, canvas);
  constexpr COLORREF Green = 0x00FF00;
  for (int image : {0, 1}) {
    HBRUSH brush = CreateSolidBrush(Green);
    RECT all{0, 0, 8, 7};
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    ASSERT_TRUE(ImageList_Draw(images, image, memory, 0, 0, ILD_TRANSPARENT));
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 8; ++x) {
        const ArrowPixel pixel = headerArrowPixel(image, x, y);
        EXPECT_EQ(GetPixel(memory, x, y), pixel.transparent ? Green : pixel.colour)
            << "image " << image << " x " << x << " y " << y;
      }
    }
  }
  SelectObject(memory, old);
  DeleteObject(canvas);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// How many times image `image` of the arrows stands pixel for pixel in a capture `width` pixels wide:
// every grey and white pixel of the image at its place, whatever lies under its transparent ones.
int arrowsDrawnIn(const std::vector<COLORREF>& pixels, int width, int image) {
  const int height = static_cast<int>(pixels.size()) / width;
  int found = 0;
  for (int top = 0; top + HeaderArrowHeight <= height; ++top) {
    for (int left = 0; left + HeaderArrowWidth <= width; ++left) {
      bool drawn = true;
      for (int y = 0; drawn && y < HeaderArrowHeight; ++y) {
        for (int x = 0; drawn && x < HeaderArrowWidth; ++x) {
          const ArrowPixel pixel = headerArrowPixel(image, x, y);
          drawn = pixel.transparent || pixels[static_cast<std::size_t>((top + y) * width + left + x)] == pixel.colour;
        }
      }
      found += drawn;
    }
  }
  return found;
}

// The images drawn on the screen in each header item: for each column, the image found there once
// (0 or 1), -1 when neither is, -2 when both or more than one are.
std::vector<int> headerImagesOnScreen(HWND list, int columns) {
  HWND header = ListView_GetHeader(list);
  UpdateWindow(list);
  UpdateWindow(header);
  pumpMessages();
  GdiFlush();
  std::vector<int> shown;
  for (int column = 0; column < columns; ++column) {
    RECT item{};
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    const std::vector<COLORREF> pixels = capture(header, item);
    const int up = arrowsDrawnIn(pixels, item.right - item.left, UpArrowImage);
    const int down = arrowsDrawnIn(pixels, item.right - item.left, DownArrowImage);
    shown.push_back(up + down == 0 ? NoArrowImage : up + down > 1 ? -2 : up ? UpArrowImage : DownArrowImage);
  }
  return shown;
}

// Whether this process uses Common Controls 6. Their DLL lies in the side-by-side store, where a
// manifest finds it; the version number it reports cannot tell (Wine's reports 5 for both).
bool usesCommonControls6() {
  std::wstring path(1024, L'\0');
  const DWORD length =
      GetModuleFileNameW(GetModuleHandleW(L"comctl32.dll"), path.data(), static_cast<DWORD>(path.size()));
  path.resize(length);
  CharLowerW(path.data());
  return path.find(L"\\winsxs\\") != std::wstring::npos;
}

TEST(Sort, TheHeaderDrawsTheArrowOnTheScreenInTheSortedColumnOnly) {
  // A run on a screen of another DPI, or with other common controls, names them, so that the run
  // shows it had them.
  if (const char* dpi = std::getenv("VANTELO_EXPECT_DPI")) {
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), std::atoi(dpi));
    ReleaseDC(nullptr, screen);
  }
  if (const char* version = std::getenv("VANTELO_EXPECT_COMMON_CONTROLS")) {
    EXPECT_EQ(usesCommonControls6(), std::atoi(version) == 6);
  }
  ListViewWindow window;
  fill(window, {"3", "1", "2"});
  window.showAndPaint();
  EXPECT_EQ(headerImagesOnScreen(window.list(), 5), (std::vector<int>(5, NoArrowImage)));
  const int start = lastSortedColumn();
  const int other = (start + 3) % 5;
  // A first click on the arrow's column shows the up arrow, a second the down arrow, and a click on
  // another column moves the down arrow there.
  const std::pair<int, int> clicks[] = {{start, UpArrowImage}, {start, DownArrowImage}, {other, DownArrowImage}};
  for (const auto& [column, image] : clicks) {
    SCOPED_TRACE(testing::Message() << "column " << column);
    sortByColumn(window.list(), column, 1);
    std::vector<int> expected(5, NoArrowImage);
    expected[static_cast<std::size_t>(column)] = image;
    EXPECT_EQ(headerImagesOnScreen(window.list(), 5), expected);
  }
}

TEST(Sort, TextOrderIsTheUsersLocaleOrderOfTheDecodedTexts) {
  const Texts names = {"霜角獾", "云纹貂", "墨羽蚌", "apple", "Apple", "banana", "云纹鹬", "石苔蜥", "10", "9"};
  ListViewWindow window(2);
  fill(window, names);
  sortByColumn(window.list(), 0, 1);
  // The oracle: the same texts as UTF-16, ordered by the system's word sort for the user's locale.
  Texts expected = names;
  std::stable_sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
    return CompareStringW(LOCALE_USER_DEFAULT, 0, toWide(a).c_str(), -1, toWide(b).c_str(), -1) == CSTR_LESS_THAN;
  });
  if (!lastSortAscending()) expected = reversed(expected);
  EXPECT_EQ(window.column(0), expected);
}

// The first sort after start-up, in a process of its own (VANTELO_FIRST_SORT_COLUMN names the column).
TEST(FirstSort, IsAscendingAndShowsUpOnColumnZeroElseDown) {
  const char* column = std::getenv("VANTELO_FIRST_SORT_COLUMN");
  if (!column) GTEST_SKIP() << "runs in a process of its own";
  const int sorted = std::atoi(column);
  ListViewWindow window;
  fill(window, {"b", "c", "a"});
  window.showAndPaint();
  sortByColumn(window.list(), sorted, 1);
  EXPECT_TRUE(lastSortAscending());
  std::vector<int> expected(5, -1);
  expected[static_cast<std::size_t>(sorted)] = sorted == 0 ? 0 : 1;
  EXPECT_EQ(headerImages(window.list(), 5), expected);
  EXPECT_EQ(headerImagesOnScreen(window.list(), 5), expected);
  if (sorted == 0) {
    EXPECT_EQ(window.column(0), (Texts{"a", "b", "c"}));
  }
}

}  // namespace
