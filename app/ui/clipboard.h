// The clipboard: putOnClipboard stores the share message, shortClipboardText reads what a paste would
// bring.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Opens the clipboard with `owner` as its owner, empties it and stores `text` (GBK) twice: as
// CF_UNICODETEXT, decoded from code page 936, and as CF_TEXT, the GBK bytes. Programs that paste
// Unicode text get the right characters on every system; the others get the bytes as before. True when
// at least one of the two could be stored.
bool putOnClipboard(HWND owner, std::string_view text);

// The clipboard's text (CF_UNICODETEXT, as GBK) when it holds text of at most `characters` UTF-16 units;
// nothing when it holds no text, a longer one, or cannot be opened. A longer text is not converted.
std::optional<std::string> shortClipboardText(HWND owner, std::size_t characters);
