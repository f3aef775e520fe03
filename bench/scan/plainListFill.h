// PlainListFill: the scan benchmark's peer, a bare list view emptied and filled the plain way (see the .cpp).
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

class PlainListFill {
 public:
  explicit PlainListFill(HINSTANCE instance);
  ~PlainListFill();
  PlainListFill(const PlainListFill&) = delete;
  PlainListFill& operator=(const PlainListFill&) = delete;

  void clear();
  // Inserts the rows (five cell texts each) with redrawing off, then repaints the list once.
  void fill(const std::vector<std::array<std::wstring, 5>>& rows);

 private:
  HWND window_ = nullptr;
  HWND list_ = nullptr;
};
