// Preparation of the main window after its creation.
#include "app/onWindowCreated.h"

#include "app/controls.h"
#include "app/programFiles.h"

void onWindowCreated() {
  for (const FormName& button : NavigationButtons) setControlEnabled(button, false);

  const std::string bytes = readProgramFile(WatchListFile);
  const std::string_view watchList(bytes.data(), bytes.find('\0') == std::string::npos ? bytes.size()
                                                                                         : bytes.find('\0'));
  setControlText(WatchListEdit, watchList);
}
