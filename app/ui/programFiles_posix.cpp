// Program files in the native build: the directory of /proc/self/exe, names converted to UTF-8.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/ui/programFiles.h"
#include "text/codePage.h"

namespace {

std::string programDirectory() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string readUtf8File(const std::string& path, std::size_t maxBytes = static_cast<std::size_t>(-1)) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  std::string bytes;
  char buffer[65536];
  while (bytes.size() < maxBytes && file) {
    file.read(buffer, static_cast<std::streamsize>(std::min<std::size_t>(sizeof buffer, maxBytes - bytes.size())));
    bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
  }
  return bytes;
}

}  // namespace

std::string readProgramFile(std::string_view name, std::size_t maxBytes) {
  const std::string directory = programDirectory();
  if (directory.empty()) return {};
  return readUtf8File(directory + "/" + gbkToUtf8(name), maxBytes);
}

FileStamp programFileStamp(std::string_view name) {
  const std::string directory = programDirectory();
  struct stat status;
  if (directory.empty() || stat((directory + "/" + gbkToUtf8(name)).c_str(), &status) != 0 || S_ISDIR(status.st_mode))
    return {};
  FileStamp stamp;
  stamp.exists = true;
  stamp.size = static_cast<unsigned long long>(status.st_size);
  stamp.writeTime = static_cast<unsigned long long>(status.st_mtim.tv_sec) * 1000000000ull +
                    static_cast<unsigned long long>(status.st_mtim.tv_nsec);
  return stamp;
}

std::string readFileAt(std::string_view path) { return readUtf8File(gbkToUtf8(path)); }
