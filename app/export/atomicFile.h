// writeSavedFile: a saved file written in one step (app/ui/atomicFile.h), with the failure said in
// words for the user. A path that cannot be a file (none, a NUL inside, too long, a folder, a read-only
// file) is refused in plain words before anything is written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Writes `bytes` to `path` (UTF-16, as the system's dialogs and command line give it). Returns empty
// text when the file was written, else why not (GBK): "无法保存“D:\\x.csv”：拒绝访问。".
std::string writeSavedFile(const std::wstring& path, std::string_view bytes);

// Tests only: the next write stops with ERROR_DISK_FULL once `bytes` have gone into the temporary file,
// as on a disk that fills part way; (std::size_t)-1 writes everything again.
void setWriteLimitForTest(std::size_t bytes);

// The system's words for a failure code (GetLastError), GBK, without the line break at their end.
std::string systemErrorText(unsigned long code);
