// The temporary file, the flush and the one move over the old file.
#include "app/ui/atomicFile.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "text/win32Handles.h"

namespace {

std::optional<std::size_t> FailAfterForTests;

WriteOutcome outcomeOf(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return WriteOutcome::ReadOnly;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return WriteOutcome::Locked;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return WriteOutcome::NoRoom;
    default:
      return WriteOutcome::Failed;
  }
}

// A name in the file's folder that no other write uses, of this program or of another copy of it.
std::wstring temporaryNameFor(const std::wstring& path) {
  static unsigned Counter = 0;
  return path + L"." + std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(++Counter) + L".tmp";
}

// Writes and flushes the temporary file; the system's error code, or 0.
DWORD writeTemporary(const std::wstring& temporary, std::string_view bytes) {
  FileHandle file(
      CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return GetLastError();
  const std::optional<std::size_t> failAfter = std::exchange(FailAfterForTests, std::nullopt);
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1 << 20);
    if (failAfter && done + chunk > *failAfter) chunk = *failAfter - done;
    DWORD written = 0;
    if (chunk > 0 && !WriteFile(file.get(), bytes.data() + done, static_cast<DWORD>(chunk), &written, nullptr)) {
      return GetLastError();
    }
    done += written;
    if (failAfter && done >= *failAfter) return ERROR_DISK_FULL;
  }
  if (!FlushFileBuffers(file.get())) return GetLastError();
  // Closed here, so that the system's last word on the bytes is heard (and the file can be moved).
  if (!CloseHandle(file.release())) return GetLastError();
  return 0;
}

}  // namespace

WriteOutcome writeFileAtomically(const std::wstring& path, std::string_view bytes, const std::wstring& backup,
                                 unsigned long* systemError) {
  unsigned long ignored = 0;
  unsigned long& failure = systemError ? *systemError : ignored;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    failure = ERROR_DIRECTORY;  // a folder of that name
    return WriteOutcome::Failed;
  }
  // The move would replace a read-only file on some systems and not on others: it is never tried.
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) {
    failure = ERROR_ACCESS_DENIED;
    return WriteOutcome::ReadOnly;
  }
  const std::wstring temporary = temporaryNameFor(path);
  DWORD error = writeTemporary(temporary, bytes);
  if (error == 0) {
    const bool moved = exists && !backup.empty() ? ReplaceFileW(path.c_str(), temporary.c_str(), backup.c_str(),
                                                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                                                 : MoveFileExW(temporary.c_str(), path.c_str(),
                                                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (moved) return WriteOutcome::Written;
    error = GetLastError();
    // The temporary file was made in the same folder, so the folder can be written: a refused move
    // means that another program holds the old file (Windows and Wine say "access denied" for that).
    if (error == ERROR_ACCESS_DENIED) error = ERROR_SHARING_VIOLATION;
  }
  DeleteFileW(temporary.c_str());
  failure = error;
  return outcomeOf(error);
}

bool folderWritable(const std::wstring& folder) {
  const std::wstring probe = temporaryNameFor(folder + L"\\Vantelo");
  FileHandle file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  return static_cast<bool>(file);
}

void failNextWriteAfterForTests(std::size_t bytes) { FailAfterForTests = bytes; }
