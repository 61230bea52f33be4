/*
 * Backs the FileSystem interface with a real folder under the system temp directory, created fresh
 * for each object and deleted with it. Every program path goes through localPath, which strips a
 * drive and leading separators, converts GBK to UTF-8 and places the result below root_. The mutex
 * guards only the writable flag and the temporary-file counter; the file operations themselves run
 * outside it. While not writable, the writing methods refuse. removeFile and makeFolder then
 * report whether the state they would produce already holds.
 */
#include "platform/fake/temp_dir_file_system.h"

#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "text/gbk.h"

namespace zr::fake {
namespace fs = std::filesystem;

TempDirFileSystem::TempDirFileSystem() {
  std::random_device random;
  const fs::path base = fs::temp_directory_path();
  for (;;) {
    std::ostringstream name;
    // The name is two random values in hex. When the name already exists, create_directory returns
    // false and the loop tries another.
    name << "zrtk-test-" << std::hex << random() << random();
    fs::path candidate = base / name.str();
    if (fs::create_directory(candidate)) {
      root_ = std::move(candidate);
      return;
    }
  }
}

TempDirFileSystem::~TempDirFileSystem() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(root_, ignored);
}

fs::path TempDirFileSystem::localPath(const std::string& path) const {
  std::string_view rest = path;
  // A drive ("D:") and the separators after it.
  if (rest.size() >= 2 && rest[1] == ':') rest.remove_prefix(2);
  while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/')) rest.remove_prefix(1);
  // The conversion runs before backslashes are swapped, and UTF-8 never uses bytes below 0x80
  // inside a character. A GBK trail byte equal to '\' therefore cannot be split as a separator.
  std::string utf8 = text::gbkToUtf8(rest);
  for (char& c : utf8) {
    if (c == '\\') c = '/';
  }
  // Building from a u8string makes std::filesystem read the bytes as UTF-8 whatever the locale is.
  return root_ / fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::optional<std::string> TempDirFileSystem::readFile(const std::string& path) {
  std::ifstream in(localPath(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Only a hard error on the input stream counts as a failed read.
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

bool TempDirFileSystem::exists(const std::string& path) {
  std::error_code error;
  return fs::exists(localPath(path), error);
}

bool TempDirFileSystem::appendFile(const std::string& path, std::string_view bytes) {
  {
    std::lock_guard lock(mutex_);
    if (!writable_) return false;
  }
  std::ofstream out(localPath(path), std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

bool TempDirFileSystem::writeFileAtomic(const std::string& path, std::string_view bytes) {
  unsigned serial;
  {
    std::lock_guard lock(mutex_);
    if (!writable_) return false;
    // The serial is taken under the lock, which keeps each write's temporary name distinct: the
    // first write to "D:\a.txt" uses "a.txt.tmp0~".
    serial = nextTemp_++;
  }
  const fs::path target = localPath(path);
  // Its own temporary name per write, so that two writers never share one.
  fs::path temp = target;
  temp += ".tmp" + std::to_string(serial) + "~";
  std::error_code error;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // close flushes, so a failed flush shows up here, and the partly written temporary is removed.
    if (!out) {
      fs::remove(temp, error);
      return false;
    }
  }
  // fs::rename replaces an existing target file.
  fs::rename(temp, target, error);
  if (error) {
    // The cleanup reuses error, and its outcome is ignored.
    fs::remove(temp, error);
    return false;
  }
  return true;
}

std::vector<std::string> TempDirFileSystem::listFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(localPath(folder), error), end; !error && it != end; it.increment(error)) {
    std::error_code kindError;
    // Directories and other non-regular entries are skipped, and a failed kind check counts as not
    // regular.
    if (!it->is_regular_file(kindError)) continue;
    const std::u8string name = it->path().filename().u8string();
    names.push_back(text::utf8ToGbk(std::string(name.begin(), name.end())));
  }
  return names;
}

bool TempDirFileSystem::removeFile(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    // While read-only, this succeeds only when the file is already absent.
    if (!writable_) return !exists(path);
  }
  std::error_code error;
  fs::remove(localPath(path), error);
  return !error;
}

bool TempDirFileSystem::makeFolder(const std::string& folder) {
  const fs::path dir = localPath(folder);
  std::error_code error;
  {
    std::lock_guard lock(mutex_);
    // While read-only, this succeeds only when the folder already exists.
    if (!writable_) return fs::is_directory(dir, error);
  }
  fs::create_directories(dir, error);
  return fs::is_directory(dir, error);
}

void TempDirFileSystem::setWritable(bool writable) {
  std::lock_guard lock(mutex_);
  writable_ = writable;
}

}  // namespace zr::fake
