// A dialog template made in memory, for the program's dialogs (it has no dialog resources): the
// header, then each item on a four-byte boundary, in dialog units, with the font "MS Shell Dlg" 9.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/codePage.h"

// The predefined window classes of a dialog item.
inline constexpr WORD ButtonClass = 0x0080;
inline constexpr WORD EditClass = 0x0081;
inline constexpr WORD StaticClass = 0x0082;
inline constexpr WORD ListBoxClass = 0x0083;

class DialogTemplate {
 public:
  DialogTemplate(std::string_view caption, short width, short height,
                 DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER) {
    addDword(style | DS_SETFONT);
    addDword(0);
    words_.push_back(0);  // the number of items, counted as they are added
    for (const short number : {short{0}, short{0}, width, height}) words_.push_back(static_cast<WORD>(number));
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the standard dialog class
    addText(toWide(caption));
    words_.push_back(9);
    addText(L"MS Shell Dlg");
  }

  void add(WORD windowClass, DWORD style, short x, short y, short width, short height, WORD id,
           const std::wstring& text) {
    if (words_.size() % 2) words_.push_back(0);
    addDword(style | WS_CHILD | WS_VISIBLE);
    addDword(0);
    for (const short number : {x, y, width, height}) words_.push_back(static_cast<WORD>(number));
    words_.push_back(id);
    words_.push_back(0xFFFF);
    words_.push_back(windowClass);
    addText(text);
    words_.push_back(0);  // no creation data
    ++words_[4];
  }

  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void addDword(DWORD value) {
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
  }
  void addText(const std::wstring& text) {
    words_.insert(words_.end(), text.begin(), text.end());
    words_.push_back(0);
  }
  std::vector<WORD> words_;
};
