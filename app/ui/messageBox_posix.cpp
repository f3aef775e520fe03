// The native build has no message boxes: the text goes to stderr and the box counts as answered with OK.
#include <cstdio>

#include "app/ui/messageBoxSystem.h"
#include "text/codePage.h"

int showSystemMessage(std::string_view text, unsigned /*style*/) {
  const std::string line = gbkToUtf8(MessageCaption) + " " + gbkToUtf8(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return 1;  // IDOK
}
