// Files that live in the program's own directory: "<directory>\<name>".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The content of the file `name` (GBK) in the program's directory, as bytes, or its first `maxBytes`
// bytes when it is longer; empty when the file is missing or cannot be read. The path is built in
// UTF-16, so any directory name works.
std::string readProgramFile(std::string_view name, std::size_t maxBytes = static_cast<std::size_t>(-1));

// The whole content of the file at `path` (GBK), as bytes; empty when it is missing or cannot be read.
std::string readFileAt(std::string_view path);

// What tells one state of a file from another without reading it: its size and last-write time.
struct FileStamp {
  bool exists = false;
  unsigned long long size = 0;
  unsigned long long writeTime = 0;  // in the system's own units
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file `name` in the program's directory; `exists` false when it is not there.
FileStamp programFileStamp(std::string_view name);
