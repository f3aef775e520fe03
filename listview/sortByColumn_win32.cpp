// The column sort over the list-view control's own LVM_SORTITEMS. Keys are made once per sort, one
// per row, and each row's item value is set to the index of its key for as long as the control sorts;
// afterwards every row gets its own item value back, so that what the program keeps there moves with it.
// The comparisons read nothing: text order compares the keys' wide forms, made once, and the other
// kinds compare the sort values that the keys were read into once (listview/sortKeys.h).
//
// Text order (kind 1) is the order of the user's locale: the GBK keys are decoded with code page 936
// and compared with CompareStringW. Comparing the GBK bytes with the A forms would read them in the
// system's ANSI code page, which orders them wrongly on any system that is not set to Chinese.
#include "listview/sortByColumn.h"

#include <commctrl.h>

#include <limits>
#include <string>
#include <vector>

#include "listview/headerArrows.h"
#include "listview/sortKeys.h"
#include "text/codePage.h"
#include "text/win32Bitmap.h"
#include "text/win32Handles.h"

namespace {

// The list of the current (or last) sort.
HWND SortList = nullptr;
// The column being sorted and its kind, 1 to 4.
int SortColumn = 0;
int SortKind = TextOrder;
// Flipped by every sort before it sorts: the first sort is ascending.
bool SortAscending = false;
// The column that shows the arrow; changed only by updateHeaderArrows.
int LastSortedColumn = 0;
// One key per row, for one sort: the wide forms of the keys for text order, the keys' sort values for
// the other kinds. Only the one of the sort's kind is filled.
std::vector<std::wstring> SortTextKeys;
std::vector<double> SortValues;

// The header's image list: the one image list alive belongs to the header of SortList.
ImageList HeaderArrowImages;

// The two masked arrow images from their pixel table, image 0 first.
ImageList makeHeaderArrowImages() {
  ImageList images(ImageList_Create(HeaderArrowWidth, HeaderArrowHeight, ILC_COLOR32 | ILC_MASK, 2, 0));
  if (!images) return images;
  for (int image : {UpArrowImage, DownArrowImage}) {
    const BITMAPINFO info = topDownBitmapInfo(HeaderArrowWidth, HeaderArrowHeight);
    void* bits = nullptr;
    GdiObject<HBITMAP> colour(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // The mask: one bit a pixel, rows padded to 16 bits, a set bit for a transparent pixel.
    BYTE maskBits[HeaderArrowHeight][2] = {};
    if (colour && bits) {
      auto* pixels = static_cast<DWORD*>(bits);
      for (int y = 0; y < HeaderArrowHeight; ++y) {
        for (int x = 0; x < HeaderArrowWidth; ++x) {
          const ArrowPixel pixel = headerArrowPixel(image, x, y);
          // A DIB pixel is 0x00RRGGBB, a COLORREF 0x00BBGGRR.
          pixels[y * HeaderArrowWidth + x] =
              pixel.transparent ? 0
                                : (pixel.colour & 0xFF) << 16 | (pixel.colour & 0xFF00) | (pixel.colour >> 16 & 0xFF);
          if (pixel.transparent) maskBits[y][0] |= static_cast<BYTE>(0x80 >> x);
        }
      }
    }
    GdiObject<HBITMAP> mask(CreateBitmap(HeaderArrowWidth, HeaderArrowHeight, 1, 1, maskBits));
    // The image list keeps copies of the two bitmaps.
    if (!colour || !mask || ImageList_Add(images.get(), colour.get(), mask.get()) != image) return ImageList();
  }
  return images;
}

// Drops the header's image list and gives it a fresh one made from the arrow images. An image list
// left on the header of an earlier list is taken off that header first, so that no header keeps an
// image list that is gone.
void renewHeaderImages(HWND previousList, HWND list) {
  if (previousList && previousList != list && IsWindow(previousList)) {
    SendMessageW(ListView_GetHeader(previousList), HDM_SETIMAGELIST, 0, 0);
  }
  HWND header = ListView_GetHeader(list);
  SendMessageW(header, HDM_SETIMAGELIST, 0, 0);
  HeaderArrowImages = makeHeaderArrowImages();
  SendMessageW(header, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(HeaderArrowImages.get()));
}

// The header item of a column draws an image only when its own format has HDF_IMAGE. The list view
// is meant to pass LVCFMT_IMAGE on to its header as HDF_IMAGE, and Windows' list view does, but Wine's
// passes only the image number and rebuilds the header item's format without HDF_IMAGE, so the arrow
// was never drawn. The header item is therefore given the flag and the number directly as well; where
// the list view has already done so this changes nothing.
void showHeaderImage(HWND list, int column, int image) {
  HWND header = ListView_GetHeader(list);
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  if (!SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item))) return;
  item.mask = HDI_FORMAT | HDI_IMAGE;
  if (image >= 0) {
    item.fmt |= HDF_IMAGE;
    item.iImage = image;
  } else {
    item.fmt &= ~HDF_IMAGE;
    item.iImage = 0;
  }
  SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
}

void setHeaderImage(HWND list, int column, int image) {
  LVCOLUMNW item{};
  item.mask = LVCF_FMT;
  if (!SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item))) return;
  item.mask = LVCF_FMT | LVCF_IMAGE;
  if (image >= 0) {
    item.fmt |= LVCFMT_IMAGE;
    item.iImage = image;
  } else {
    item.fmt &= ~LVCFMT_IMAGE;
    item.iImage = 0;
  }
  SendMessageW(list, LVM_SETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  showHeaderImage(list, column, image);
}

// The text of a cell, read through `buffer`, which keeps its size from row to row.
std::string cellTextOf(HWND list, int row, int column, std::wstring& buffer) {
  if (buffer.size() < 256) buffer.resize(256);
  for (;;) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    const int length = static_cast<int>(
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    if (length < static_cast<int>(buffer.size()) - 1) return fromWide(std::wstring_view(buffer.data(), length));
    buffer.resize(buffer.size() * 4);
  }
}

LPARAM itemValueOf(HWND list, int row) {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  return SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) ? item.lParam : 0;
}

void setItemValue(HWND list, int row, LPARAM value) {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  item.lParam = value;
  SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

int columnCountOf(HWND list) {
  return static_cast<int>(SendMessageW(ListView_GetHeader(list), HDM_GETITEMCOUNT, 0, 0));
}

}  // namespace

int headerImageOf(HWND list, int column) {
  LVCOLUMNW item{};
  item.mask = LVCF_FMT | LVCF_IMAGE;
  if (!SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item))) {
    return NoArrowImage;
  }
  return (item.fmt & LVCFMT_IMAGE) ? item.iImage : NoArrowImage;
}

namespace {

// Sorts the rows of `list` by SortColumn as SortKind and SortAscending say; true when there were rows.
// `given` holds the caller's values, one per row in the list's order now (rows beyond them count as
// the lowest value), or is null when the keys are made from the cells. With `order`, the position each
// row had before, by its new position.
bool sortRows(HWND list, const std::span<const double>* given, std::vector<int>* order) {
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  if (order) order->clear();
  if (rows <= 0) return false;
  if (SortKind == TextOrder && !given) {
    SortTextKeys.reserve(static_cast<std::size_t>(rows));
  } else {
    SortValues.reserve(static_cast<std::size_t>(rows));
  }
  // The rows' own item values, given back to them after the sort.
  std::vector<LPARAM> values(static_cast<std::size_t>(rows), 0);
  std::wstring cellBuffer;
  for (int row = 0; row < rows; ++row) {
    const auto index = static_cast<std::size_t>(row);
    if (given) {
      SortValues.push_back(index < given->size() ? (*given)[index] : std::numeric_limits<double>::lowest());
    } else if (const std::string key = makeSortKey(SortKind, cellTextOf(list, row, SortColumn, cellBuffer));
               SortKind == TextOrder) {
      SortTextKeys.push_back(toWide(key));
    } else {
      SortValues.push_back(sortValueOf(SortKind, key));
    }
    values[index] = itemValueOf(list, row);
    setItemValue(list, row, row);
  }
  SendMessageW(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(compareSortKeys));
  if (order) order->reserve(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    const auto before = static_cast<std::size_t>(itemValueOf(list, row));
    if (before < values.size()) setItemValue(list, row, values[before]);
    if (order) order->push_back(static_cast<int>(before));
  }
  std::vector<std::wstring>().swap(SortTextKeys);
  std::vector<double>().swap(SortValues);
  return true;
}

// A header click's sort: the header's images renewed, the direction flipped, the arrow moved.
void sortFlipping(HWND list, int column, int kind, bool autoSize, const std::span<const double>* given) {
  const HWND previousList = SortList;
  SortList = list;
  renewHeaderImages(previousList, list);
  SortAscending = !SortAscending;
  SortColumn = column;
  SortKind = sortKindOrText(kind);
  if (sortRows(list, given, nullptr)) updateHeaderArrows(column);
  if (autoSize) autoSizeColumns(list);
}

// An earlier sort given again, in its direction.
void sortAgain(HWND list, int column, int kind, bool ascending, const std::span<const double>* given,
               std::vector<int>* order) {
  SortList = list;
  SortAscending = ascending;
  SortColumn = column;
  SortKind = sortKindOrText(kind);
  sortRows(list, given, order);
}

}  // namespace

void sortByColumn(HWND list, int column, int kind, bool autoSize) {
  sortFlipping(list, column, kind, autoSize, nullptr);
}

// The values compare as numbers do: the comparison of the number kinds.
void sortByValues(HWND list, int column, std::span<const double> values, bool autoSize) {
  sortFlipping(list, column, NumberOrder, autoSize, &values);
}

void sortInDirection(HWND list, int column, int kind, bool ascending, std::vector<int>* order) {
  sortAgain(list, column, kind, ascending, nullptr, order);
}

void sortByValuesInDirection(HWND list, int column, std::span<const double> values, bool ascending,
                             std::vector<int>* order) {
  sortAgain(list, column, NumberOrder, ascending, &values, order);
}

void showSortDirection(HWND list, int column, bool ascending) {
  if (!ListView_GetHeader(list)) return;
  if (!SendMessageW(ListView_GetHeader(list), HDM_GETIMAGELIST, 0, 0)) renewHeaderImages(SortList, list);
  SortList = list;
  const int columns = columnCountOf(list);
  for (int other = 0; other < columns; ++other) {
    if (other != column && headerImageOf(list, other) != NoArrowImage) setHeaderImage(list, other, NoArrowImage);
  }
  if (column >= 0 && column < columns) setHeaderImage(list, column, ascending ? UpArrowImage : DownArrowImage);
  LastSortedColumn = column;
}

int CALLBACK compareSortKeys(LPARAM value1, LPARAM value2, LPARAM /*sortParameter*/) {
  const auto first = static_cast<std::size_t>(value1);
  const auto second = static_cast<std::size_t>(value2);
  if (SortKind == TextOrder) {
    if (first >= SortTextKeys.size() || second >= SortTextKeys.size()) return 0;
    // CompareStringW answers 1, 2 or 3 for less, equal and greater.
    const int order =
        CompareStringW(LOCALE_USER_DEFAULT, 0, SortTextKeys[first].c_str(), -1, SortTextKeys[second].c_str(), -1) -
        CSTR_EQUAL;
    return SortAscending ? order : -order;
  }
  if (first >= SortValues.size() || second >= SortValues.size()) return 0;
  return compareSortValues(SortAscending, SortValues[first], SortValues[second]);
}

void updateHeaderArrows(int column) {
  const std::vector<HeaderImageChange> changes = headerArrowChanges(
      column, LastSortedColumn, headerImageOf(SortList, column), headerImageOf(SortList, LastSortedColumn));
  for (const HeaderImageChange& change : changes) setHeaderImage(SortList, change.column, change.image);
  LastSortedColumn = column;
}

void autoSizeColumns(HWND list) {
  const int columns = columnCountOf(list);
  for (int column = 0; column < columns; ++column) {
    SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), LVSCW_AUTOSIZE_USEHEADER);
  }
}

int lastSortedColumn() { return LastSortedColumn; }
bool lastSortAscending() { return SortAscending; }
