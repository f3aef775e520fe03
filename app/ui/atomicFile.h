// Writing a whole file in one step: the bytes go to a temporary file in the same folder, which is
// flushed to the disk and then moved over the old file by one call of the system. Whatever fails on the
// way (a full disk, a crash, a file that cannot be replaced), the file is either the old one, whole, or
// the new one, whole; the temporary file is removed when the move did not happen. Two programs writing
// the same file at once each move a complete file of their own: the last one wins.
//
// Windows only; paths are UTF-16 so that any folder name works.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class WriteOutcome {
  Written,
  ReadOnly,  // the file or its folder may not be written (read-only attribute, no right to write)
  Locked,    // another program holds the file open
  NoRoom,    // the disk is full
  Failed,    // anything else
};

// Writes `bytes` as the file `path`. With a `backup` path and an existing file, the old file is kept as
// `backup` in the same move (ReplaceFileW); an older backup is replaced. With `systemError`, a write
// that failed leaves there the system's code of the failure (GetLastError), for a caller that names it.
WriteOutcome writeFileAtomically(const std::wstring& path, std::string_view bytes, const std::wstring& backup = {},
                                 unsigned long* systemError = nullptr);

// Whether a new file can be made in `folder` now (a temporary file is made and removed at once).
bool folderWritable(const std::wstring& folder);

// Tests only: the next write fails as a full disk does, once `bytes` bytes of the temporary file have
// been written.
void failNextWriteAfterForTests(std::size_t bytes);
