/*
 * Keeps files in a sorted map from program path to bytes, all guarded by one mutex, and serves the
 * FileSystem interface from that map while tests inject failures. Each write or removal first asks
 * writableLocked. It checks the global writable flag and the list of locked folder prefixes, and a
 * refused call leaves the map as it was. Only readFile honours the readable flag; exists, get and
 * files look at the map directly. A cut armed by cutNextAppend is spent by the next append that
 * passes the writability check.
 */
#include "platform/fake/memory_file_system.h"

#include <algorithm>

namespace zr::fake {

std::optional<std::string> MemoryFileSystem::readFile(const std::string& path) {
  std::lock_guard lock(mutex_);
  auto it = files_.find(path);
  // The lookup happens first, but an unreadable state hides even a file that is present.
  if (!readable_ || it == files_.end()) return std::nullopt;
  return it->second;
}

bool MemoryFileSystem::exists(const std::string& path) {
  std::lock_guard lock(mutex_);
  return files_.count(path) != 0;
}

// Runs with mutex_ already held by the caller. A folder locks by plain string prefix, so locking
// "D:\a\" also covers "D:\a\b\c.txt" but not "D:\ab.txt".
bool MemoryFileSystem::writableLocked(const std::string& path) const {
  if (!writable_) return false;
  return std::none_of(lockedFolders_.begin(), lockedFolders_.end(),
                      [&](const std::string& folder) { return path.starts_with(folder); });
}

bool MemoryFileSystem::writeFileAtomic(const std::string& path, std::string_view bytes) {
  std::lock_guard lock(mutex_);
  ++writes_;
  if (!writableLocked(path)) return false;
  files_[path].assign(bytes);
  return true;
}

bool MemoryFileSystem::appendFile(const std::string& path, std::string_view bytes) {
  std::lock_guard lock(mutex_);
  ++writes_;
  if (!writableLocked(path)) return false;
  // A refused append returns before this point, which leaves the cut armed for a later append.
  if (cut_) {
    // With a cut of 3, "hello" appends "hel" and reports failure. A cut larger than the bytes
    // appends them all and still fails.
    files_[path].append(bytes.substr(0, std::min(*cut_, bytes.size())));
    cut_.reset();
    return false;
  }
  files_[path].append(bytes);
  return true;
}

std::vector<std::string> MemoryFileSystem::listFiles(const std::string& folder) {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  // Map keys are sorted, so every path starting with the folder follows lower_bound in one run.
  // The loop stops at the first key without that prefix.
  for (auto it = files_.lower_bound(folder); it != files_.end() && it->first.starts_with(folder); ++it) {
    const std::string_view name = std::string_view(it->first).substr(folder.size());
    // A '\' of its own, not the second byte of a GBK character, starts a subfolder.
    bool nested = false;
    for (std::size_t i = 0; i < name.size() && !nested; ++i) {
      const auto b = static_cast<unsigned char>(name[i]);
      // A GBK lead byte swallows the byte after it, so a trail byte equal to '\' is never taken
      // for a separator.
      if (b >= 0x81 && b <= 0xFE) {
        ++i;
      } else {
        nested = name[i] == '\\';
      }
    }
    // An empty name is a key equal to the folder itself, and it is not listed.
    if (!name.empty() && !nested) names.emplace_back(name);
  }
  return names;
}

bool MemoryFileSystem::removeFile(const std::string& path) {
  std::lock_guard lock(mutex_);
  // Nothing is removed while locked. The call still succeeds when the file was already absent,
  // since false means it is still there.
  if (!writableLocked(path)) return files_.count(path) == 0;
  files_.erase(path);
  return true;
}

void MemoryFileSystem::cutNextAppend(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  cut_ = bytes;
}

void MemoryFileSystem::put(const std::string& path, std::string bytes) {
  std::lock_guard lock(mutex_);
  files_[path] = std::move(bytes);
}

void MemoryFileSystem::remove(const std::string& path) {
  std::lock_guard lock(mutex_);
  files_.erase(path);
}

std::optional<std::string> MemoryFileSystem::get(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

std::map<std::string, std::string> MemoryFileSystem::files() const {
  std::lock_guard lock(mutex_);
  return files_;
}

void MemoryFileSystem::setWritable(bool writable) {
  std::lock_guard lock(mutex_);
  writable_ = writable;
}

void MemoryFileSystem::setFolderWritable(const std::string& folder, bool writable) {
  std::lock_guard lock(mutex_);
  std::erase(lockedFolders_, folder);
  if (!writable) lockedFolders_.push_back(folder);
}

void MemoryFileSystem::setReadable(bool readable) {
  std::lock_guard lock(mutex_);
  readable_ = readable;
}

int MemoryFileSystem::writeCount() const {
  std::lock_guard lock(mutex_);
  return writes_;
}

}  // namespace zr::fake
