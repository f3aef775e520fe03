// headerFieldValue: the value of one field of a response header block.
#pragma once

#include <string>
#include <string_view>

// The value of the first line "NAME: value" of `headerBlock` (lines separated by CR LF, the status line
// first), the name compared without ASCII letter case, spaces and tabs around the value dropped. Empty
// text when no line has that name.
std::string headerFieldValue(std::string_view headerBlock, std::string_view name);
