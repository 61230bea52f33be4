/*
 * Keeps the 彩种 submenu in step with the settings file. refresh rereads the file, keeps the
 * playable lotteries in lotteries_ as the rows and checks the one current_ names; choose maps the
 * chosen row back into lotteries_, checks it against the file as it is now and hands it to play_.
 * install must come before the form is created, as that event runs the first refresh.
 */
#include "shell/lottery_menu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "shell/app.h"
#include "shell/ini_file.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "ui/forms.h"

namespace zr::shell {

namespace {

std::vector<Lottery> playableNow(platform::FileSystem& files) {
  // A missing or unreadable file reads as empty, leaving the built-in lottery alone.
  return playableLotteries(IniFile::parse(files.readFile(settingsFilePath()).value_or("")));
}

}  // namespace

void LotteryMenu::install(std::function<Lottery()> current, std::function<void(const Lottery&)> play) {
  current_ = std::move(current);
  play_ = std::move(play);
  main_.on(ui::kForm, ui::Event::Created, [this] { refresh(); });
  main_.on(mf::菜单_彩种, ui::Event::SelectionChanged, [this] { choose(); });
}

void LotteryMenu::refresh() {
  lotteries_ = playableNow(files_);
  const Lottery played = current_ ? current_() : builtInLottery();
  std::vector<std::vector<std::string>> rows;
  rows.reserve(lotteries_.size());
  // The second column is "1" only for the row whose name matches the played one.
  for (const Lottery& lottery : lotteries_) rows.push_back({lottery.name, lottery.name == played.name ? "1" : ""});
  main_.setRows(mf::菜单_彩种, std::move(rows));
  main_.setStatus(kLotteryPart, msg::lotteryPlayed(played.name));
}

void LotteryMenu::choose() {
  const int row = main_.selectedRow(mf::菜单_彩种);
  if (row < 0 || row >= static_cast<int>(lotteries_.size())) return;
  const std::string name = lotteries_[static_cast<std::size_t>(row)].name;
  // The settings file as it is now: the lottery may have been changed or
  // taken out of it since the rows were read.
  const std::vector<Lottery> now = playableNow(files_);
  const auto found = std::find_if(now.begin(), now.end(), [&name](const Lottery& l) { return l.name == name; });
  if (found == now.end()) {
    refresh();
    main_.setStatus(kNoticePart, msg::lotteryGone(name));
    return;
  }
  // Whole lotteries compare, so a played one whose draws a day changed in the file is played
  // again.
  if (current_ && *found == current_()) {
    main_.setStatus(kNoticePart, msg::lotteryChosen(name));
    return;
  }
  if (play_) play_(*found);
  refresh();
}

}  // namespace zr::shell
