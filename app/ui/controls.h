// The main window's controls, reached by their form names (app/ui/formNames.h).
//
// A thin layer over the window messages of the controls: the rest of the program enables and disables
// controls, reads and writes their texts, fills the result list and reads it back, without handling
// window handles. Texts are GBK; they are converted to UTF-16 here, at the boundary.
//
// Every operation sends a message to the control, so the worker thread may call the text operations
// too: the UI thread serves them while it waits for the worker. A form name that names no existing
// control (unknown, or the window has been destroyed) makes an operation do nothing and a reading give
// empty text, 0 or -1.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/ui/formNames.h"

// Registration, done by the main window when it creates and destroys its controls.
void registerControl(FormName control, HWND window);
void forgetControls();

// The control's window handle, or null.
HWND controlWindow(FormName control);

void setControlEnabled(FormName control, bool enabled);
bool controlEnabled(FormName control);
void setControlVisible(FormName control, bool visible);
bool controlVisible(FormName control);

std::string controlText(FormName control);
void setControlText(FormName control, std::string_view text);

// Result list operations. Rows and columns are 0-based.
int rowCount(FormName list);
int columnCount(FormName list);
void deleteAllRows(FormName list);
// Appends an empty row at the end and returns its index, or -1.
int appendRow(FormName list);
// Appends a row with the texts of its first cells (column 0 on) and returns its index, or -1: the
// same row as appendRow and setCellText for each column, in fewer messages. `value` is the row's item
// value (see rowValue).
int appendRowWithCells(FormName list, std::span<const std::string> cells, std::intptr_t value = 0);
void setCellText(FormName list, int row, int column, std::string_view text);
std::string cellText(FormName list, int row, int column);
// The first selected row, or -1.
int selectedRow(FormName list);
// Selects `row` alone, gives it the focus and scrolls the list to show it.
void selectRow(FormName list, int row);
// The item value a row was given when it was appended (0 for appendRow); it stays with the row when
// the list is sorted.
std::intptr_t rowValue(FormName list, int row);

// Inserts a left-aligned column titled `title` (GBK), `width` pixels wide, as column `index` of the
// report-style list view `list` (any list view, not only one known by its form name).
void insertListColumn(HWND list, int index, std::string_view title, int width);
