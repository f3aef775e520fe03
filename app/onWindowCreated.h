// onWindowCreated: prepares the main window once all its controls exist.
#pragma once

#include <string_view>

// The watch-list file, in the program's directory.
inline constexpr std::string_view WatchListFile = "特别关注.txt";

// Disables the five navigation buttons (按钮2 to 按钮6, in order) and shows the watch-list file, up to
// its first zero byte, in "编辑框3". A missing file leaves the box empty, without a message.
void onWindowCreated();
