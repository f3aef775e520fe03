// Preparation of the main window after its creation.
#include "app/onWindowCreated.h"

#include "app/saving/saveWatchList.h"
#include "app/ui/controls.h"

void onWindowCreated() {
  for (const FormName& button : NavigationButtons) setControlEnabled(button, false);

  const WatchList watchList = readWatchList();
  setControlText(WatchListEdit, watchList.text);
  watchListLoaded(watchList);
  if (watchList.cut) setControlText(StatusLabel, WatchListCutText);
}
