#pragma once
// The program's fixed files, by their Windows paths (GBK). The file service
// maps them to where the files really live: drive D: when it can be written,
// otherwise one folder chosen at start-up.
#include <string>
#include <utility>

#include "platform/services.h"

namespace zr::shell {

// The plan area's text, written whole at every change.
const std::string& planFilePath();
// The folder beside the plan file that keeps copies of it (ending in '\').
const std::string& planBackupFolder();
// The draw history, appended to at every new draw.
const std::string& historyFilePath();
// The settings that 保存配置 saves and 提取设置 loads, and the portal's address.
const std::string& settingsFilePath();

// Where both files live.
struct FileHome {
  std::string folder = "D:\\";  // GBK, ending in '\'
  bool fallback = false;        // not drive D:
};

// Chosen once at start-up, before either file is read: drive D: when it is
// there, is no optical drive and takes a new file; otherwise the program's
// own folder when it takes a new file, otherwise %LOCALAPPDATA%\zrtk (made
// when missing). When none of them can be written, drive D: as before, and
// the writes report their failures.
FileHome chooseFileHome(platform::FilePlaces& places);

// The file service of the program's paths in the chosen folder: a path on
// drive D: ("D:\计划区.txt") becomes the same name in home.folder; every
// read and write is the inner service's, whole-file writes included.
class HomedFiles final : public platform::FileSystem {
 public:
  explicit HomedFiles(platform::FileSystem& inner, FileHome home = {}) : inner_(inner), home_(std::move(home)) {}

  std::optional<std::string> readFile(const std::string& path) override;
  bool exists(const std::string& path) override;
  bool writeFileAtomic(const std::string& path, std::string_view bytes) override;
  bool appendFile(const std::string& path, std::string_view bytes) override;
  std::vector<std::string> listFiles(const std::string& folder) override;
  bool removeFile(const std::string& path) override;
  bool makeFolder(const std::string& folder) override;
  // A path the player chose is not moved: "D:\备份\开奖.csv" stays on drive D:.
  platform::FileSystem& chosenFiles() override { return inner_.chosenFiles(); }

  const FileHome& home() const { return home_; }
  // Where a program path really lives.
  std::string place(const std::string& path) const;

 private:
  platform::FileSystem& inner_;
  FileHome home_;
};

}  // namespace zr::shell
