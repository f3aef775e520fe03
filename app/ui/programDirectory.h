// The program's directory on Windows, for the code that writes files there: UTF-16, without a
// trailing separator, empty when unknown (app/ui/programFiles.h reads them).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

const std::wstring& programDirectory();

// "<directory>\<name>" for a GBK name; empty when the directory is unknown.
std::wstring programFilePath(std::string_view name);

// The bytes of the file at `path`, or its first `maxBytes` bytes; empty when it is missing or cannot be
// read.
std::string readFileAtWidePath(const std::wstring& path, std::size_t maxBytes = static_cast<std::size_t>(-1));
