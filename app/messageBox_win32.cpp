// The real message box: no owner window, the program's caption, task-modal, text through code page 936.
#include <windows.h>

#include "app/messageBoxSystem.h"
#include "text/codePage.h"

int showSystemMessage(std::string_view text, unsigned style) {
  const std::wstring wideText = toWide(text);
  const std::wstring wideCaption = toWide(MessageCaption);
  return MessageBoxW(nullptr, wideText.c_str(), wideCaption.c_str(), style | MB_TASKMODAL);
}
