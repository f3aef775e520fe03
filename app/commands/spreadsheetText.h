// The text that the copy of several result rows puts on the clipboard: one line per row, the fields
// separated by tabs and the lines ended by CR LF, as spreadsheets put a block of cells on the clipboard
// and read one back when it is pasted. A field that holds a tab, a line break or a double quote is
// enclosed in double quotes, a quote inside it doubled, so that the pasted block has the list's rows
// and columns whatever the cells hold.
#pragma once

#include <span>
#include <string>
#include <vector>

// The lines (GBK fields), the header line first when the caller gives one.
std::string spreadsheetText(std::span<const std::vector<std::string>> lines);
