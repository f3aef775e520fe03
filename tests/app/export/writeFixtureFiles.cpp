// export_fixture_files DIR: writes the fixture documents in every format into DIR (fixture.csv,
// fixture.txt, fixture.html, fixture.kml, fixture.gpx and the same for empty.*), for the Python readers
// of exportReadBackTest.py.
#include <cstdio>
#include <string>

#include "app/export/exportFormat.h"
#include "tests/app/export/exportFixtures.h"

namespace {

bool writeFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: export_fixture_files DIR\n");
    return 2;
  }
  const std::string directory = argv[1];
  for (const auto& [name, document] : {std::pair{"fixture", fixtureDocument()}, {"empty", emptyFixtureDocument()}}) {
    for (const ExportFormatInfo& info : ExportFormats) {
      const std::string path = directory + "/" + name + "." + std::string(info.extension);
      if (!writeFile(path, exportFileBytes(document, info.format))) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
    }
  }
  return 0;
}
