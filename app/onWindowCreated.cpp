// Preparation of the main window after its creation.
#include "app/onWindowCreated.h"

#include "app/controls.h"
#include "app/programFiles.h"
#include "text/dataFileText.h"

void onWindowCreated() {
  for (const FormName& button : NavigationButtons) setControlEnabled(button, false);

  // Saved as GBK, or as UTF-8 or UTF-16 by today's editors: the box gets GBK text either way.
  const std::string bytes = dataFileText(readProgramFile(WatchListFile));
  const std::string_view watchList(bytes.data(),
                                   bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
  setControlText(WatchListEdit, watchList);
}
