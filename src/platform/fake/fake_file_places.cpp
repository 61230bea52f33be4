/*
 * Start-up's questions are answered from the public maps and sets the test fills in. makeFolder()
 * adds what it creates both to folders, so later checks see it, and to made, for the test to read.
 */
#include "platform/fake/fake_file_places.h"

namespace zr::fake {

FakeFilePlaces::FakeFilePlaces()
    : drives{{"C:\\", platform::DriveKind::Other}, {"D:\\", platform::DriveKind::Other}},
      folders{"C:\\zrtk\\", "C:\\Users\\player\\AppData\\Local\\"},
      program("C:\\zrtk\\"),
      localData("C:\\Users\\player\\AppData\\Local\\") {}

platform::DriveKind FakeFilePlaces::driveKind(const std::string& root) {
  auto it = drives.find(root);
  return it == drives.end() ? platform::DriveKind::Missing : it->second;
}

bool FakeFilePlaces::canWriteIn(const std::string& folder) {
  // A root such as "D:\" is three characters; anything shorter names no drive.
  if (folder.size() < 3) return false;
  const platform::DriveKind kind = driveKind(folder.substr(0, 3));
  if (kind != platform::DriveKind::Other || readOnly.count(folder) != 0) return false;
  // A root is there whenever its drive is; any other folder must be in folders.
  return folder.size() == 3 || folders.count(folder) != 0;
}

bool FakeFilePlaces::makeFolder(const std::string& folder) {
  // A folder already there succeeds without going into made, so made lists only new folders.
  if (folders.count(folder) != 0) return true;
  if (!foldersCanBeMade || driveKind(folder.substr(0, 3)) != platform::DriveKind::Other) return false;
  folders.insert(folder);
  made.insert(folder);
  return true;
}

}  // namespace zr::fake
