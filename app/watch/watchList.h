// The watch list as start-up loads it from the watch-list file: the text of the file up to its first
// zero byte, and no more than the edit box can lay out at once.
//
// Start-up must not depend on what the file holds. The multi-line edit box wraps its text, and wrapping
// a paragraph (the text between two line breaks) costs time that grows with the square of its length
// (the box measures the rest of the paragraph again for every line it wraps): 2 KB of varied Chinese
// text on one line take a second, 16 KB of names separated by spaces several seconds, 64 KB a minute. So the load stops
// at whichever comes first: the bound on the bytes, or the bound on the layout work, the sum of the squared paragraph
// lengths. A hand-written list comes nowhere near either (every creature's name on one line is about 1 KB; a name per
// line may go to the byte bound). Only the first WatchListBoundBytes + 1 bytes of the file are read; a longer text is
// cut on a whole character and the status line says that the rest was not loaded. The file is written only when the
// user saves the list (app/saving/), in the form it was read in, so the reading says which form that was and which
// state of the file it saw.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/ui/programFiles.h"
#include "text/dataFileText.h"

// The watch-list file, in the program's directory.
inline constexpr std::string_view WatchListFile = "特别关注.txt";

// 16 KB: some two thousand names, one a line.
inline constexpr std::size_t WatchListBoundBytes = std::size_t{16} << 10;

// The layout bound, in squared bytes: one paragraph of 1,448 bytes, two of 1 KB, or eight of 512 bytes.
inline constexpr std::size_t WatchListLayoutBound = std::size_t{1} << 21;

// The status line after a watch list was cut.
inline constexpr std::string_view WatchListCutText = "特别关注.txt 过长，其余部分未载入";

struct WatchList {
  std::string text;
  bool cut = false;                                   // the file holds more text than was loaded
  DataFileEncoding encoding = DataFileEncoding::Gbk;  // the form of the file's bytes
  FileStamp stamp;                                    // the file as it was when read
};

// The watch list that the first bytes of the file give (at least WatchListBoundBytes + 1 of them when
// the file has that many).
WatchList watchListFromBytes(std::string_view bytes);

// Reads the watch-list file (its first WatchListBoundBytes + 1 bytes) and gives its watch list; empty
// when the file is missing or cannot be read.
WatchList readWatchList();
