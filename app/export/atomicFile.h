// writeFileAtomically: a whole file written so that no reader ever sees it torn. The bytes go into a
// temporary file in the target's own folder, which is flushed and closed, and then takes the target's
// name in one move that replaces an existing file. A failure at any step removes the temporary file
// and leaves the target as it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Writes `bytes` to `path` (UTF-16, as the system's dialogs and command line give it). Returns empty
// text when the file was written, else why not (GBK): "无法保存“D:\\x.csv”：拒绝访问。".
std::string writeFileAtomically(const std::wstring& path, std::string_view bytes);

// Tests only: writes stop with ERROR_DISK_FULL once `bytes` have gone into the temporary file, as on
// a disk that fills part way; (std::size_t)-1 writes everything again.
void setWriteLimitForTest(std::size_t bytes);

// The system's words for a failure code (GetLastError), GBK, without the line break at their end.
std::string systemErrorText(unsigned long code);
