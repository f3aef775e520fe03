// The result list as a document to save: which rows a save takes, and their cells and facts at the
// moment of saving.
#pragma once

#include <vector>

#include "app/export/exportDocument.h"

// The rows a save takes, in the list's order: the selected ones when two or more are selected, else
// every row.
std::vector<int> rowsToSave();

// The document of `rows` (0-based, in the order given) of the result list now, against the centre of
// the last scan; with `watchedOnly`, only the watched ones among them.
ExportDocument resultListDocument(const std::vector<int>& rows, bool watchedOnly);

// Every row of the list.
std::vector<int> allResultRows();
