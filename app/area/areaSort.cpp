// The merged rows stay in the order of the points until the list keeps a sort of the user's.
#include "app/area/areaSort.h"

bool sortMergedRows(std::vector<ResultRowReading>&) { return false; }
