// The main window's controls, reached by their form names ("编辑框1", "按钮1", "超级列表框1", ...).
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

#include <string>
#include <string_view>

// Registration, done by the main window when it creates and destroys its controls.
void registerControl(std::string_view formName, HWND window);
void forgetControls();

// The control's window handle, or null.
HWND controlWindow(std::string_view formName);

void setControlEnabled(std::string_view formName, bool enabled);
bool controlEnabled(std::string_view formName);
void setControlVisible(std::string_view formName, bool visible);
bool controlVisible(std::string_view formName);

std::string controlText(std::string_view formName);
void setControlText(std::string_view formName, std::string_view text);

// Result list operations. Rows and columns are 0-based.
int rowCount(std::string_view list);
int columnCount(std::string_view list);
void deleteAllRows(std::string_view list);
// Appends an empty row at the end and returns its index, or -1.
int appendRow(std::string_view list);
void setCellText(std::string_view list, int row, int column, std::string_view text);
std::string cellText(std::string_view list, int row, int column);
// The first selected row, or -1.
int selectedRow(std::string_view list);
