/*
 * Maps the program's GBK Windows paths into a root folder and does the file work with POSIX calls
 * and std::filesystem. Every method starts with map, which returns an empty path for anything it
 * refuses, and each method treats that as failure or an empty list. Writes go through writeAll,
 * which loops until all bytes are out, and are synced with fsync before close. writeFileAtomic
 * writes a temporary beside the target and renames it over the target; appendFile writes in place.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/posix/services.h"
#include "text/gbk.h"

namespace zr::platform::posix {

std::filesystem::path PosixFileSystem::map(const std::string& path) const {
  std::string_view rest = path;
  // Only a letter followed by ':' counts as a drive, so "a:b" loses its prefix but "1:x" keeps it.
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    rest.remove_prefix(2);
  }
  std::filesystem::path mapped = root_;
  // Split at backslashes by whole GBK characters: a second byte may be 0x5C.
  std::string piece;
  auto flush = [&]() -> bool {
    // A ".." piece would climb out of root_, so the whole path is refused.
    if (piece == "..") return false;
    // Empty pieces from doubled separators and "." pieces add nothing. Each remaining piece is
    // converted to UTF-8 on its own.
    if (!piece.empty() && piece != ".") mapped /= text::gbkToUtf8(piece);
    piece.clear();
    return true;
  };
  for (std::size_t i = 0; i < rest.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(rest[i]);
    // A lead byte at the very end has no trail byte and is kept as a single byte.
    if (b >= 0x81 && b <= 0xFE && i + 1 < rest.size()) {
      piece += rest[i];
      piece += rest[++i];
    } else if (rest[i] == '\\' || rest[i] == '/') {
      if (!flush()) return {};
    } else {
      piece += rest[i];
    }
  }
  // A path with no name left, such as "D:\", maps to root_ itself and is refused as well.
  if (!flush() || mapped == root_) return {};
  return mapped;
}

std::optional<std::string> PosixFileSystem::readFile(const std::string& path) {
  std::filesystem::path file = map(path);
  if (file.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool PosixFileSystem::exists(const std::string& path) {
  std::filesystem::path file = map(path);
  std::error_code error;
  return !file.empty() && std::filesystem::exists(file, error);
}

namespace {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // The call was interrupted by a signal before it wrote anything, so it is retried.
    if (n < 0 && errno == EINTR) continue;
    // A zero-byte write would make the loop spin without progress, so it counts as failure.
    if (n <= 0) return false;
    // A partial write moves past what was written: 10 bytes written of 25 leave 15 to go.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool PosixFileSystem::appendFile(const std::string& path, std::string_view bytes) {
  std::filesystem::path file = map(path);
  if (file.empty()) return false;
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  // fsync and close run even after a failed write, so the descriptor is always closed. Any failing
  // step makes the result false.
  ok = ::fsync(fd) == 0 && ok;
  return ::close(fd) == 0 && ok;
}

bool PosixFileSystem::writeFileAtomic(const std::string& path, std::string_view bytes) {
  std::filesystem::path file = map(path);
  if (file.empty()) return false;
  std::filesystem::path temp = file;
  // The pid and the counter keep temporaries distinct across processes and threads: in pid 42 the
  // first write to "D:\a.txt" uses "a.txt.42.0.tmp".
  temp += "." + std::to_string(getpid()) + "." + std::to_string(nextTemp_++) + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  // The rename is tried only once the temporary is fully written, synced and closed. On any
  // failure the temporary is unlinked.
  if (ok) ok = std::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

std::vector<std::string> PosixFileSystem::listFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::filesystem::path dir = map(folder);
  std::error_code error;
  if (dir.empty()) return names;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    std::error_code kindError;
    if (it->is_regular_file(kindError)) names.push_back(text::utf8ToGbk(it->path().filename().string()));
  }
  return names;
}

bool PosixFileSystem::removeFile(const std::string& path) {
  std::filesystem::path file = map(path);
  if (file.empty()) return false;
  std::error_code error;
  std::filesystem::remove(file, error);
  // Removing a missing file is not an error, so an absent file gives true; the exists check
  // confirms the file is gone.
  return !error && !std::filesystem::exists(file, error);
}

bool PosixFileSystem::makeFolder(const std::string& folder) {
  std::filesystem::path dir = map(folder);
  if (dir.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // Success means the folder is there afterwards, so a folder that already existed counts.
  return std::filesystem::is_directory(dir, error);
}

}  // namespace zr::platform::posix
