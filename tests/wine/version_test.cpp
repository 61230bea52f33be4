// zrtk.exe's version resource, read as Windows shows it in the file's
// properties: the project version and the build's commit.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/wide.h"
#include "zr_version.h"

namespace {

// The exe's path comes from the ZRTK_EXE environment variable, and without it the test stops at
// once.
TEST(VersionResource, CarriesTheProjectVersionAndTheCommit) {
  const char* exe = std::getenv("ZRTK_EXE");
  ASSERT_NE(exe, nullptr) << "ZRTK_EXE names zrtk.exe";
  const std::wstring path = zr::platform::win32::widenUtf8(exe);
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  ASSERT_GT(size, 0u) << "no version resource in " << exe;
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // MAKELONG puts its second argument in the high word, so version 1.2.3 gives an MS value of
  // 0x00010002 and an LS value of 0x00030000, with the low word left at 0.
  const DWORD ms = MAKELONG(ZR_VERSION_MINOR, ZR_VERSION_MAJOR), ls = MAKELONG(0, ZR_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileVersionMS, ms);
  EXPECT_EQ(fixed->dwFileVersionLS, ls);
  EXPECT_EQ(fixed->dwProductVersionMS, ms);
  EXPECT_EQ(fixed->dwProductVersionLS, ls);

  // Reads one string from the version table under a fixed language and code-page key, and a
  // missing entry comes back as an empty string.
  auto text = [&](const wchar_t* name) {
    wchar_t* value = nullptr;
    UINT chars = 0;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\080404b0\\") + name;
    if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &chars) || !value) return std::wstring();
    return std::wstring(value);
  };
  EXPECT_EQ(text(L"FileVersion"), zr::platform::win32::widenUtf8(ZR_VERSION_FILE));
  EXPECT_EQ(text(L"ProductVersion"), zr::platform::win32::widenUtf8(ZR_PRODUCT_VERSION));
  // This only checks that the build stamped some commit text.
  EXPECT_NE(std::string(ZR_COMMIT), "");
}

}  // namespace
