#pragma once
// The draw history: every draw the program has seen, kept on disk beside
// the plan file as 开奖历史.csv, so that a start without the results sites
// still has draws to search on and a backtest can look back for weeks.
//
// The file is UTF-8 with a byte-order mark (a spreadsheet opens it as it
// is), a header line, then one draw a line: day, period, number, source.
// The program only ever appends whole lines. A line cut short by a crash or
// a full disk is ignored when read, and the next write takes it away before
// adding its own lines, so it never costs a line before it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "draws/draw_list.h"
#include "platform/services.h"
#include "shell/lottery.h"

namespace zr::draws {

// One draw as the history keeps it (GBK text; day yyyy-mm-dd).
struct HistoryDraw {
  std::string day, period, number, source;
  bool operator==(const HistoryDraw&) const = default;
};

// The sources of draws that came from no results site.
const std::string& typedSource();     // 手动: typed in by the player
const std::string& importedSource();  // 导入: imported from a file

// The history file's first bytes: the byte-order mark and the header line.
std::string historyHeader();
// One draw as a line of the file (UTF-8, ending in CR LF).
std::string historyLine(const HistoryDraw& draw);
// The whole file of the draws, header first.
std::string historyCsv(const std::vector<HistoryDraw>& draws);

// What a history file's bytes hold.
struct HistoryRead {
  std::vector<HistoryDraw> draws;  // in file order, every well-formed whole line
  std::size_t wholeBytes = 0;      // the bytes up to the end of the last whole line
  std::size_t badLines = 0;        // whole lines that are not a draw (the header not counted)
};
HistoryRead readHistory(std::string_view bytes);
// The draws a history of these bytes keeps (one a day and period, as the
// history decides between them), day by day in draw order.
std::vector<HistoryDraw> keptDraws(const HistoryRead& read);
// The same with the periods of a lottery.
std::vector<HistoryDraw> keptDraws(const HistoryRead& read, const shell::Lottery& lottery);

// The lottery a history's own periods show: four-digit periods are a
// lottery of up to 1,440 draws a day (the largest period seen), others the
// built-in lottery's. For a history read without its lottery's settings.
shell::Lottery lotteryOfPeriods(const HistoryRead& read);

class DrawList;

// What a backtest runs over: the history's draws up to the draw list's
// latest day (all of them with an empty list), else the list's own, each as
// (period, the number as the searches read it: drawNumber), oldest first.
std::vector<std::pair<std::string, std::string>> backtestDraws(const DrawList& list);

// The draws of the history, one owner for every thread.
class History {
 public:
  // The history of a lottery: its periods are kept with the lottery's digits
  // ("41" and "041" are one period), and a day is whole with all its draws.
  History(platform::FileSystem& files, std::string path, shell::Lottery lottery = shell::builtInLottery())
      : files_(files), path_(std::move(path)), lottery_(std::move(lottery)) {}
  History(const History&) = delete;
  History& operator=(const History&) = delete;

  // Reads the file; a missing file is an empty history. False when the file
  // is there and cannot be read: the history then holds what is added in
  // memory, and writes nothing until the file can be read again.
  bool load();
  // Takes the draws of already-read bytes (load without a file).
  void take(const HistoryRead& read);

  // How a batch of draws was taken.
  struct Added {
    std::size_t added = 0;                   // draws the history did not hold
    std::size_t already = 0;                 // draws it held with the same number
    std::vector<HistoryDraw> disagreeing;    // held with another number (as they came), first kept
    std::vector<HistoryDraw> replacedTyped;  // typed draws that a site's draw replaced
    bool written = true;                     // the file took every new line
  };
  // Adds the draws it does not hold and appends them to the file. A draw of
  // a day and period held with another number: a site's draw wins over a
  // typed one; otherwise the draw kept first stays.
  Added add(const std::vector<HistoryDraw>& draws);

  // The draws of one day in draw order (periods of digits by their number,
  // others after them in the order kept).
  DayDraws day(const std::string& day) const;
  // Whether a day is held whole: every period of the lottery's day there
  // (001 to 120 for the built-in lottery).
  bool holdsWhole(const std::string& day) const;
  shell::Lottery lottery() const;
  std::string path() const;
  // Another lottery's history from now on: what is held is dropped and its
  // file is read (load's outcome).
  bool reset(std::string path, shell::Lottery lottery);
  // The draws of the days from first to last (both included), in order.
  std::vector<HistoryDraw> between(const std::string& first, const std::string& last) const;
  std::size_t size() const;

  // The disagreements of an addition that were not said before, in order:
  // a site that keeps giving another number for a draw is said once.
  std::vector<HistoryDraw> unsaid(const std::vector<HistoryDraw>& disagreeing);
  // The rows beyond the lottery's day ("day period") not said before.
  std::vector<std::pair<std::string, std::string>> unsaidOutside(
      const std::vector<std::pair<std::string, std::string>>& outside);

  // Whether the file failed since this was last asked: true once per streak
  // of failures, so that the player is told once.
  bool takeFailure();

 private:
  struct Kept {
    std::string period, number;
    std::uint16_t source = 0;  // index into sources_
  };
  struct Place {
    std::string day;
    std::size_t index;
  };
  enum class Taken { Added, Same, Disagreeing, ReplacedTyped };

  // Takes the draw, its period written with the lottery's digits.
  Taken takeLocked(HistoryDraw& draw);
  std::uint16_t sourceIndex(const std::string& source);
  HistoryDraw drawOf(const std::string& day, const Kept& kept) const;
  bool writeLocked(std::vector<std::string> lines);
  void failedLocked();

  platform::FileSystem& files_;
  std::string path_;        // guarded by mutex_
  shell::Lottery lottery_;  // guarded by mutex_
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<Kept>> days_;
  std::vector<std::string> sources_;
  std::vector<std::string> pending_;  // lines not yet known to be in the file, in order
  std::set<std::string> said_;        // disagreements said (day, period and number)
  std::size_t size_ = 0;
  bool fileUnread_ = false;  // there and unreadable at the last load
  bool unsure_ = true;       // the file's end may not be a whole line (not read yet, or a write failed)
  bool failing_ = false;     // a failure happened and was not yet reported
  bool reported_ = false;    // the current streak of failures was reported
};

}  // namespace zr::draws
