// Where the plan file and the settings file live, chosen at start-up: drive
// D: when it takes files, else the program's folder, else
// %LOCALAPPDATA%\zrtk. Each machine below goes through the choice and then
// the whole start-up, a plan change and a settings save with that choice.
#include <gtest/gtest.h>

#include "app/wiring/wiring.h"
#include "e2e/portal_double.h"
#include "plan/plan_file.h"
#include "platform/fake/fake_file_places.h"
#include "shell/messages.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr {
namespace {

using platform::DriveKind;
using testing::Headless;
using testing::HeadlessOptions;

const text::Date kToday{2014, 3, 13};
const std::string kProgram = "C:\\zrtk\\";
const std::string kLocal = "C:\\Users\\player\\AppData\\Local\\";
const std::string kLocalOurs = kLocal + "zrtk\\";

struct Machine {
  const char* name;
  DriveKind driveD;
  bool driveDReadOnly;
  bool programFolderReadOnly;
  bool programFolderKnown;  // false: the program's folder has no GBK name
  bool localFolderThere;    // %LOCALAPPDATA%\zrtk is there already
  bool foldersCanBeMade;
  std::string expectFolder;
  bool expectMade;  // %LOCALAPPDATA%\zrtk was made
};

const Machine kMachines[] = {
    {"D: takes files", DriveKind::Other, false, false, true, false, true, "D:\\", false},
    {"no drive D:", DriveKind::Missing, false, false, true, false, true, kProgram, false},
    {"D: is an optical drive", DriveKind::Optical, false, false, true, false, true, kProgram, false},
    {"D: is read-only", DriveKind::Other, true, false, true, false, true, kProgram, false},
    {"program folder read-only", DriveKind::Missing, false, true, true, false, true, kLocalOurs, true},
    {"program folder without a GBK name", DriveKind::Optical, false, false, false, false, true, kLocalOurs, true},
    {"local folder there already", DriveKind::Missing, false, true, true, true, true, kLocalOurs, false},
    // Nowhere takes files: drive D: as before.
    {"nothing takes files", DriveKind::Missing, false, true, true, false, false, "D:\\", false},
};

fake::FakeFilePlaces machine(const Machine& m) {
  fake::FakeFilePlaces places;
  if (m.driveD == DriveKind::Missing) {
    places.drives.erase("D:\\");
  } else {
    places.drives["D:\\"] = m.driveD;
  }
  if (m.driveDReadOnly) places.readOnly.insert("D:\\");
  if (m.programFolderReadOnly) places.readOnly.insert(kProgram);
  if (!m.programFolderKnown) places.program.clear();
  if (m.localFolderThere) places.folders.insert(kLocalOurs);
  places.foldersCanBeMade = m.foldersCanBeMade;
  return places;
}

TEST(FileHome, EachMachineKeepsBothFilesInOneFolder) {
  for (const Machine& m : kMachines) {
    SCOPED_TRACE(m.name);
    fake::FakeFilePlaces places = machine(m);
    const shell::FileHome home = shell::chooseFileHome(places);
    const bool fallback = m.expectFolder != "D:\\";
    EXPECT_EQ(home.folder, m.expectFolder);
    EXPECT_EQ(home.fallback, fallback);
    EXPECT_EQ(places.made.count(kLocalOurs), m.expectMade ? 1u : 0u);

    Headless h{HeadlessOptions{kToday, 0, home}};
    testing::PortalDouble portal{h.http, kToday, 40};
    // The player has set the portal (without it, its hint keeps the notice).
    h.files.put(m.expectFolder + GBK("保存配置ZRTK.ini"), GBK("[网络]\r\n开奖网站=kj.example.com\r\n"));
    app::Program program{h.app, home};
    program.install();
    h.main().open();
    ASSERT_TRUE(h.runUntilIdle());
    // Away from drive D: the notice says where the plan is kept once the
    // start-up retrieval has said it is done, and nothing at start-up
    // replaces it.
    std::string shown = m.expectFolder;
    if (fallback) shown.pop_back();
    EXPECT_EQ(h.main().status(shell::kNoticePart),
              fallback ? GBK("温馨提示：没有可写的D盘,计划区保存在：") + shown : GBK("温馨提示：<开奖获取完毕!>"));

    const std::string plan = GBK("041期:计划");
    h.main().userEditText(mf::编辑框_计划区, h.main().text(mf::编辑框_计划区), plan);
    h.main().userClick(mf::按钮_保存配置);
    ASSERT_TRUE(h.advance(plan::kPlanWriteIntervalMs));
    const std::string planAt = m.expectFolder + GBK("计划区.txt");
    const std::string settingsAt = m.expectFolder + GBK("保存配置ZRTK.ini");
    EXPECT_EQ(h.files.get(planAt), plan);
    EXPECT_TRUE(h.files.get(settingsAt).has_value());
    EXPECT_TRUE(h.files.get(m.expectFolder + GBK("开奖历史.csv")).has_value());
    EXPECT_EQ(h.files.files().size(), 3u) << "a file landed outside " << m.expectFolder;
    h.stop();
  }
}

// The folder's notice takes the place of the retrieval's success only: a
// failed retrieval, or the hint where to set the portal, asks the player to
// act and stays in sight.
TEST(FileHome, TheFolderNoticeGivesWayToWhatAsksThePlayerToAct) {
  fake::FakeFilePlaces places = machine(kMachines[1]);  // no drive D:
  const shell::FileHome home = shell::chooseFileHome(places);
  ASSERT_TRUE(home.fallback);
  for (bool portalSet : {false, true}) {
    SCOPED_TRACE(portalSet ? "portal set, no answer" : "no portal set");
    Headless h{HeadlessOptions{kToday, 0, home}};
    if (portalSet) h.files.put(home.folder + GBK("保存配置ZRTK.ini"), GBK("[网络]\r\n开奖网站=kj.example.com\r\n"));
    app::Program program{h.app, home};
    program.install();
    h.main().open();
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_EQ(h.main().status(shell::kNoticePart), portalSet ? msg::noDrawRetrieved() : msg::portalNotSet());
    h.stop();
  }
}

TEST(FileHome, APlanKeptInTheFallbackFolderComesBack) {
  const shell::FileHome home{kLocalOurs, true};
  Headless h{HeadlessOptions{kToday, 0, home}};
  h.files.put(kLocalOurs + GBK("计划区.txt"), GBK("040期:旧计划"));
  h.files.put(GBK("D:\\计划区.txt"), GBK("从前的计划"));
  testing::PortalDouble portal{h.http, kToday, 40};
  app::Program program{h.app, home};
  program.install();
  h.main().open();
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(h.main().text(mf::编辑框_计划区), GBK("040期:旧计划"));
  h.stop();
}

TEST(FileHome, OnlyPathsOnDriveDMove) {
  fake::MemoryFileSystem disk;
  const shell::HomedFiles moved(disk, {"E:\\zrtk\\", true});
  EXPECT_EQ(moved.place(GBK("D:\\计划区.txt")), GBK("E:\\zrtk\\计划区.txt"));
  EXPECT_EQ(moved.place(GBK("d:\\计划区.txt")), GBK("E:\\zrtk\\计划区.txt"));
  EXPECT_EQ(moved.place("C:\\x.txt"), "C:\\x.txt");
  EXPECT_EQ(moved.place("D:"), "D:");
  const shell::HomedFiles stays(disk);
  EXPECT_EQ(stays.place(GBK("D:\\计划区.txt")), GBK("D:\\计划区.txt"));
}

}  // namespace
}  // namespace zr
