/*
 * Names the program's fixed files on drive D: and can redirect them when D: is unusable.
 * chooseFileHome picks a folder once. HomedFiles wraps another file service and sends every path
 * through place(), which swaps a leading "D:\" for that folder only when the home is a fallback.
 */
#include "shell/paths.h"

#include "text/gbk.h"

namespace zr::shell {

const std::string& planFilePath() { return GBK("D:\\计划区.txt"); }
const std::string& planBackupFolder() { return GBK("D:\\计划区备份\\"); }
const std::string& settingsFilePath() { return GBK("D:\\保存配置ZRTK.ini"); }
const std::string& historyFilePath() { return GBK("D:\\开奖历史.csv"); }

namespace {

const char kDriveD[] = "D:\\";

bool usable(platform::FilePlaces& places, const std::string& folder) {
  return !folder.empty() && places.canWriteIn(folder);
}

}  // namespace

FileHome chooseFileHome(platform::FilePlaces& places) {
  // The default FileHome is drive D: without fallback, so place() leaves paths alone; it is also
  // the result when no folder can be written.
  if (places.driveKind(kDriveD) == platform::DriveKind::Other && places.canWriteIn(kDriveD)) return {};
  if (std::string own = places.programFolder(); usable(places, own)) return {own, true};
  if (std::string local = places.localAppData(); !local.empty()) {
    std::string ours = local + "zrtk\\";
    if (places.makeFolder(ours) && places.canWriteIn(ours)) return {ours, true};
  }
  return {};
}

std::string HomedFiles::place(const std::string& path) const {
  // With home "C:\app\", "D:\计划区.txt" becomes "C:\app\计划区.txt"; "D:\" alone and "E:\x" stay as
  // given.
  const bool onD = path.size() > 3 && (path[0] == 'D' || path[0] == 'd') && path[1] == ':' && path[2] == '\\';
  if (!onD || !home_.fallback) return path;
  return home_.folder + path.substr(3);
}

std::optional<std::string> HomedFiles::readFile(const std::string& path) { return inner_.readFile(place(path)); }

bool HomedFiles::exists(const std::string& path) { return inner_.exists(place(path)); }

bool HomedFiles::writeFileAtomic(const std::string& path, std::string_view bytes) {
  return inner_.writeFileAtomic(place(path), bytes);
}

bool HomedFiles::appendFile(const std::string& path, std::string_view bytes) {
  return inner_.appendFile(place(path), bytes);
}

std::vector<std::string> HomedFiles::listFiles(const std::string& folder) { return inner_.listFiles(place(folder)); }

bool HomedFiles::removeFile(const std::string& path) { return inner_.removeFile(place(path)); }

bool HomedFiles::makeFolder(const std::string& folder) { return inner_.makeFolder(place(folder)); }

}  // namespace zr::shell
