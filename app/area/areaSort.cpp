// The merged rows stay in the order of the points until the list keeps a sort of the user's.
#include "app/area/areaSort.h"

void sortMergedRows(std::vector<ResultRowReading>&) {}
