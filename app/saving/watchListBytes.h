// The bytes of the watch-list file for the text of the watch-list box, in the form the file had when
// it was read (text/dataFileText.h tells the forms apart): GBK; UTF-8 with or without its byte-order
// mark; UTF-16 little- or big-endian with its mark. Lines end in CR LF whatever the box holds, so that
// Notepad of every age shows them as lines.
//
// The box's text comes as UTF-16, as the box holds it: a name typed or pasted there may have no GBK
// form, and only the UTF forms can keep it. Whether GBK can hold a text is asked separately, so that
// the user can be offered UTF-8 before anything is turned into "?".
#pragma once

#include <string>
#include <string_view>

#include "text/dataFileText.h"

// `text` with every line break (CR LF, a lone CR, a lone LF) written as CR LF.
std::u16string withWindowsLineBreaks(std::u16string_view text);

// Whether the GBK form of `text` gives `text` back.
bool gbkHolds(std::u16string_view text);

// The file's bytes for `text` in `encoding`: the byte-order mark of the form, then the text with CR LF
// line breaks. GBK writes a character it lacks as "?" (ask gbkHolds first); the UTF forms write a
// surrogate without its partner as U+FFFD.
std::string watchListBytes(std::u16string_view text, DataFileEncoding encoding);
