// putOnClipboard: the clipboard of the share message.
#pragma once

#include <windows.h>

#include <string_view>

// Opens the clipboard with `owner` as its owner, empties it and stores `text` (GBK) twice: as
// CF_UNICODETEXT, decoded from code page 936, and as CF_TEXT, the GBK bytes. Programs that paste
// Unicode text get the right characters on every system; the others get the bytes as before. True when
// at least one of the two could be stored.
bool putOnClipboard(HWND owner, std::string_view text);
