#pragma once
// Files kept in memory by their program paths, with failures on request: a
// read-only folder or a full disk (writes fail and leave the old content).
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace zr::fake {

class MemoryFileSystem : public platform::FileSystem {
 public:
  std::optional<std::string> readFile(const std::string& path) override;
  bool exists(const std::string& path) override;  // an unreadable file is there too
  bool writeFileAtomic(const std::string& path, std::string_view bytes) override;
  bool appendFile(const std::string& path, std::string_view bytes) override;
  // Folders are the paths' parts before their last '\': every folder is
  // there, and holds the files whose paths go on from it with a name.
  std::vector<std::string> listFiles(const std::string& folder) override;
  bool removeFile(const std::string& path) override;  // fails while not writable

  void put(const std::string& path, std::string bytes);
  void remove(const std::string& path);
  std::optional<std::string> get(const std::string& path) const;
  std::map<std::string, std::string> files() const;
  void setWritable(bool writable);  // false: every write fails
  // false: writes and removals of the files in the folder (ending in '\')
  // and its subfolders fail, as in a folder without the right to write.
  void setFolderWritable(const std::string& folder, bool writable);
  // false: every read fails, as when another program holds the file;
  // exists() still sees it.
  void setReadable(bool readable);
  int writeCount() const;  // writes asked for, failed ones included
  // The next append writes only its first `bytes` bytes and fails, as a
  // crash or a full disk in the middle of it would leave the file.
  void cutNextAppend(std::size_t bytes);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> files_;
  bool writable_ = true;
  std::vector<std::string> lockedFolders_;
  bool readable_ = true;
  int writes_ = 0;
  std::optional<std::size_t> cut_;

  bool writableLocked(const std::string& path) const;
};

}  // namespace zr::fake
