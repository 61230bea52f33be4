#pragma once
// A machine's drives and folders as start-up sees them when it chooses where
// the program's files live: each drive's kind, folders that refuse new files,
// the program's folder and %LOCALAPPDATA%. Folders are GBK and end in '\'.
#include <map>
#include <set>
#include <string>

#include "platform/services.h"

namespace zr::fake {

class FakeFilePlaces : public platform::FilePlaces {
 public:
  // Drives C: and D:, both fixed disks that take files; the program in
  // "C:\zrtk\"; local application data in "C:\Users\player\AppData\Local\".
  FakeFilePlaces();

  platform::DriveKind driveKind(const std::string& root) override;
  // A folder that is there, on a drive that is there and no optical one,
  // and not made read-only.
  bool canWriteIn(const std::string& folder) override;
  std::string programFolder() override { return program; }
  std::string localAppData() override { return localData; }
  bool makeFolder(const std::string& folder) override;

  // The machine, set up by the test.
  std::map<std::string, platform::DriveKind> drives;  // by root, "D:\"
  std::set<std::string> readOnly;                     // folders that refuse new files
  std::set<std::string> folders;                      // folders there besides the roots
  std::string program;
  std::string localData;
  bool foldersCanBeMade = true;

  // What start-up did: the folders it made.
  std::set<std::string> made;
};

}  // namespace zr::fake
