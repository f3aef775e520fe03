// A real list-view control for the window tests: a Unicode top-level window whose own procedure
// records what reaches it, with a report-style list of five columns (black text on white) and a button.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

// A sub-item custom-draw notification as the parent's own procedure saw it.
struct SeenCell {
  DWORD_PTR row;
  int column;
  COLORREF text;
  COLORREF back;
};

// What the parent window's own procedure saw.
struct ParentLog {
  std::vector<SeenCell> cells;    // sub-item stages of the list
  int otherCustomDraws = 0;       // any other NM_CUSTOMDRAW that reached it
  bool sawClose = false;          // WM_CLOSE
  bool sawDestroy = false;        // WM_DESTROY
  bool subclassedAtClose = true;  // the colour state at the first of WM_CLOSE / WM_DESTROY
  bool rulesAtClose = true;
  bool ownProcedureAtClose = false;
  int listShows = 0;                // WM_SHOWWINDOW at the list: shown
  int listHides = 0;                //   and hidden
  bool answerRecognisably = false;  // answer NM_CUSTOMDRAW with ParentCustomDrawAnswer
};
extern ParentLog Seen;

// What the parent's own procedure answers to NM_CUSTOMDRAW when a test asks for a recognisable
// answer (Seen.answerRecognisably); otherwise it answers CDRF_DODEFAULT like any window.
inline constexpr LRESULT ParentCustomDrawAnswer = 0x2;  // CDRF_NEWFONT

LRESULT CALLBACK parentOwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class ListViewWindow {
 public:
  ListViewWindow(int columns = 5, int left = 40, int top = 40);
  ~ListViewWindow();
  ListViewWindow(const ListViewWindow&) = delete;
  ListViewWindow& operator=(const ListViewWindow&) = delete;

  HWND parent() const { return parent_; }
  HWND list() const { return list_; }
  HWND button() const { return button_; }

  // Appends a row of GBK cell texts.
  void addRow(const std::vector<std::string>& cells);
  std::string cell(int row, int column) const;
  std::vector<std::string> column(int index) const;
  int rows() const;

  // Shows the window, paints it now and lets pending messages through.
  void showAndPaint();

 private:
  HWND parent_ = nullptr;
  HWND list_ = nullptr;
  HWND button_ = nullptr;
};

void pumpMessages();

// The pixels of a rectangle of a window as drawn on the screen (0x00BBGGRR each), row by row.
std::vector<COLORREF> capture(HWND window, const RECT& area);

// The rectangle of a cell, inset by one pixel at each side.
RECT cellArea(HWND list, int row, int column);

// How many pixels of a capture are exactly `colour`, and how many are near it (each channel within 0x30).
int countExactly(const std::vector<COLORREF>& pixels, COLORREF colour);
int countNear(const std::vector<COLORREF>& pixels, COLORREF colour);
