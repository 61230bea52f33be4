#pragma once
// What the command-line tools share: reading a whole file, and the entry
// that takes the arguments as paths and, on Windows, writes UTF-8 with "\n"
// line ends as on Linux.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace zr::tools {

// The file's bytes; nothing when it cannot be read (a folder included).
inline std::optional<std::string> readWhole(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return std::nullopt;
  return bytes;
}

using ToolRun = int (*)(const std::vector<std::filesystem::path>& args);

#ifdef _WIN32
inline int consoleMain(int argc, wchar_t** argv, ToolRun run) {
  if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_CHAR ||
      GetFileType(GetStdHandle(STD_ERROR_HANDLE)) == FILE_TYPE_CHAR) {
    SetConsoleOutputCP(CP_UTF8);
  }
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  return run(std::vector<std::filesystem::path>(argv + 1, argv + argc));
}
#else
inline int consoleMain(int argc, char** argv, ToolRun run) {
  return run(std::vector<std::filesystem::path>(argv + 1, argv + argc));
}
#endif

}  // namespace zr::tools
