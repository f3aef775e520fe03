// showMessage: the one door to message boxes, with the answerer that tests put in front of it.
#include "app/ui/messageBox.h"

#include "app/ui/messageBoxSystem.h"

namespace {
// The test's stand-in for the real box; empty while the real box is in use.
MessageAnswerer Answerer;
}  // namespace

int showMessage(std::string_view text, unsigned style) {
  if (Answerer) return Answerer(text, style);
  return showSystemMessage(text, style);
}

void setMessageAnswerer(MessageAnswerer answerer) { Answerer = std::move(answerer); }
