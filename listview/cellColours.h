// Per-cell colours of report-style list-view controls, drawn through custom draw.
//
// The first setCellColour replaces the parent window's procedure by cellColourWindowProc, which from
// then on answers the custom-draw notifications of every registered list: each cell is given its
// rule's colours or the control's own, read at that moment. The first WM_CLOSE or WM_DESTROY of the
// parent releases every rule and puts the previous procedure back before that procedure sees it.
//
// The parent must be a Unicode window: its procedure is replaced and called with the W forms, which
// keep its text messages in UTF-16.
#pragma once

#include <windows.h>

// Adds, replaces or removes the rule of one cell of `list` and repaints the list. `parentWindow`
// receives the list's notifications; it is subclassed on the first call and not looked at afterwards
// until the subclassing has ended.
void setCellColour(HWND parentWindow, HWND list, int row, int column, COLORREF textColour, COLORREF backColour);

// Drops every rule of `list` and repaints it; the list stays registered. Does nothing, not even a
// repaint, before any rule was set or for a list without a record.
void clearCellColours(HWND list);

// The parent window's procedure while it is subclassed.
LRESULT CALLBACK cellColourWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// True while the parent window runs cellColourWindowProc.
bool parentSubclassed();
