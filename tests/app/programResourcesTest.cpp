// Vantelo.exe as a file, the way the shell and the loader see it: the version information, the icon
// the shell shows, the embedded manifest, and a link without a time stamp.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/iconPixels.h"
#include "text/win32Handles.h"

namespace {

// An icon from ExtractIconExW, which the caller destroys; a module loaded as data, freed when the test
// is done with its resources.
using OwnedIcon = UniqueHandle<NullHandleTraits<HICON, &DestroyIcon>>;
using OwnedModule = UniqueHandle<NullHandleTraits<HMODULE, &FreeLibrary>>;

const std::wstring ProgramPath = L"" VANTELO_PROGRAM;

std::vector<BYTE> readWholeFile(const std::wstring& path) {
  std::vector<BYTE> bytes;
  const FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return bytes;
  LARGE_INTEGER size{};
  GetFileSizeEx(file.get(), &size);
  bytes.resize(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!bytes.empty()) ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  bytes.resize(read);
  return bytes;
}

std::wstring versionString(const std::vector<BYTE>& info, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\080404B0\\") + name;
  if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || !value) return L"<missing>";
  return std::wstring(static_cast<const wchar_t*>(value));
}

std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

TEST(ProgramFile, CarriesItsVersionInformation) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(ProgramPath.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(ProgramPath.c_str(), 0, size, info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(VANTELO_VERSION_MINOR, VANTELO_VERSION_MAJOR)));
  EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, VANTELO_VERSION_PATCH)));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  const struct {
    const wchar_t* name;
    std::wstring value;
  } strings[] = {
      {L"ProductName", L"Vantelo"},
      {L"OriginalFilename", L"Vantelo.exe"},
      {L"FileVersion", L"" VANTELO_VERSION},
      {L"ProductVersion", L"" VANTELO_VERSION},
  };
  for (const auto& [name, value] : strings) EXPECT_EQ(narrow(versionString(info, name)), narrow(value)) << narrow(name);
}

TEST(ProgramFile, TheShellShowsTheProgramIcon) {
  EXPECT_EQ(ExtractIconExW(ProgramPath.c_str(), -1, nullptr, nullptr, 0), 1u);
  HICON large = nullptr;
  HICON small = nullptr;
  ASSERT_EQ(ExtractIconExW(ProgramPath.c_str(), 0, &large, &small, 1), 2u);
  const OwnedIcon largeOwner(large), smallOwner(small);
  ASSERT_NE(large, nullptr);
  ASSERT_NE(small, nullptr);
  expectProgramIconPixels(large);
  // The small one's colours are not compared: Wine's extraction of a small shell icon drops colour
  // bits of the 32-bit image (the window's small icon, loaded by the program itself, is compared in
  // the window tests).
}

TEST(ProgramFile, EmbedsItsManifest) {
  HMODULE module =
      LoadLibraryExW(ProgramPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST, the process's own
  ASSERT_NE(found, nullptr);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
  const std::string manifest(bytes, SizeofResource(module, found));

  for (const char* part : {
           "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
           "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, PerMonitor<",
           "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm<",
           "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // Windows 10 and 11
           "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
           "level=\"asInvoker\"",
       }) {
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
  }
  // The program converts with code page 936 itself; the manifest must not change the system's.
  EXPECT_EQ(manifest.find("activeCodePage"), std::string::npos);
}

TEST(ProgramFile, HasNoLinkTimeStamp) {
  // A link time in the header would make every build of the same sources differ.
  const std::vector<BYTE> bytes = readWholeFile(ProgramPath);
  ASSERT_GT(bytes.size(), 0x40u);
  DWORD header = 0;
  memcpy(&header, bytes.data() + 0x3C, sizeof header);
  ASSERT_LT(header + 12u, bytes.size());
  ASSERT_EQ(memcmp(bytes.data() + header, "PE\0\0", 4), 0);
  DWORD stamp = 1;
  memcpy(&stamp, bytes.data() + header + 8, sizeof stamp);
  EXPECT_EQ(stamp, 0u);
}

}  // namespace
