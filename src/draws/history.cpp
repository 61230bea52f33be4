#include "draws/history.h"

#include <algorithm>
#include <limits>

#include "text/dates.h"
#include "text/gbk.h"

namespace zr::draws {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kHeader = "日期,期号,号码,来源";  // UTF-8, as the file holds it

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// A field of a line: quoted when it holds a separator, a quote or a line
// break (line breaks become blanks: a draw is one line).
std::string csvField(std::string_view gbk) {
  std::string field = isAscii(gbk) ? std::string(gbk) : text::gbkToUtf8(gbk);
  for (char& c : field) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  if (field.find_first_of(",\"") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// The fields of one line (without its line break) into fields; false when
// a quote is left open or text follows a closing quote.
bool splitFields(std::string_view line, std::vector<std::string>& fields) {
  fields.clear();
  std::size_t i = 0;
  while (true) {
    std::string& field = fields.emplace_back();
    if (i < line.size() && line[i] == '"') {
      for (++i;; ++i) {
        if (i >= line.size()) return false;
        if (line[i] != '"') {
          field += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
      if (i < line.size() && line[i] != ',') return false;
    } else {
      const std::size_t comma = std::min(line.find(',', i), line.size());
      field.assign(line.substr(i, comma - i));
      i = comma;
    }
    if (i >= line.size()) return true;
    ++i;  // the comma
  }
}

std::optional<std::string> gbkField(std::string_view utf8) {
  if (isAscii(utf8)) return std::string(utf8);
  std::string gbk = text::utf8ToGbk(utf8);
  if (gbk.empty()) return std::nullopt;
  return gbk;
}

int digitsAt(std::string_view s, std::size_t at, std::size_t count) {
  int n = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!isDigit(s[i])) return -1;
    n = n * 10 + (s[i] - '0');
  }
  return n;
}

// A day as the file writes it (yyyy-mm-dd, a real date) taken as it is,
// any other form of a date through the date reader; none when it is none.
std::optional<std::string> dayOfField(std::string_view field) {
  if (field.size() == 10 && field[4] == '-' && field[7] == '-') {
    const int y = digitsAt(field, 0, 4), m = digitsAt(field, 5, 2), d = digitsAt(field, 8, 2);
    if (y >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= text::daysInMonth(y, m)) return std::string(field);
  }
  const auto date = text::parseDate(field);
  if (!date) return std::nullopt;
  return text::dayText(*date);
}

std::optional<HistoryDraw> drawOfLine(std::string_view line, std::vector<std::string>& fields) {
  if (!splitFields(line, fields) || fields.size() != 4) return std::nullopt;
  // A line break inside a field is written as a blank: it is read as one.
  for (std::string& field : fields) std::replace(field.begin(), field.end(), '\r', ' ');
  auto day = dayOfField(fields[0]);
  if (!day || fields[1].empty() || fields[2].empty()) return std::nullopt;
  HistoryDraw draw;
  draw.day = std::move(*day);
  auto period = gbkField(fields[1]);
  auto number = gbkField(fields[2]);
  auto source = gbkField(fields[3]);
  if (!period || !number || (!source && !fields[3].empty())) return std::nullopt;
  draw.period = std::move(*period);
  draw.number = std::move(*number);
  draw.source = source.value_or(std::string());
  return draw;
}

// Where a period falls in its day: periods of digits by their number,
// others after all of them.
unsigned long long periodRank(std::string_view period) {
  if (period.empty() || period.size() > 9) return std::numeric_limits<unsigned long long>::max();
  unsigned long long n = 0;
  for (char c : period) {
    if (!isDigit(c)) return std::numeric_limits<unsigned long long>::max();
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  return n;
}

}  // namespace

const std::string& typedSource() {
  static const std::string name = GBK("手动");
  return name;
}

const std::string& importedSource() {
  static const std::string name = GBK("导入");
  return name;
}

std::string historyHeader() { return std::string(kByteOrderMark) + std::string(kHeader) + "\r\n"; }

std::string historyLine(const HistoryDraw& draw) {
  return csvField(draw.day) + "," + csvField(draw.period) + "," + csvField(draw.number) + "," + csvField(draw.source) +
         "\r\n";
}

std::string historyCsv(const std::vector<HistoryDraw>& draws) {
  std::string csv = historyHeader();
  for (const HistoryDraw& draw : draws) csv += historyLine(draw);
  return csv;
}

namespace {

// Each draw of the file's whole lines to take; returns the whole part's
// length and counts the lines that are not draws.
template <typename Take>
std::size_t readLines(std::string_view bytes, std::size_t& badLines, Take&& take) {
  std::size_t wholeBytes = 0;
  std::size_t at = bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  bool first = true;
  std::vector<std::string> scratch;
  while (at < bytes.size()) {
    const std::size_t nl = bytes.find('\n', at);
    // A last line without its line break was cut short: it is not read.
    if (nl == std::string_view::npos) break;
    std::string_view line = bytes.substr(at, nl - at);
    at = nl + 1;
    wholeBytes = at;
    if (line.ends_with('\r')) line.remove_suffix(1);
    const bool header = first && line == kHeader;
    first = false;
    if (header || line.empty()) continue;
    if (auto draw = drawOfLine(line, scratch)) {
      take(std::move(*draw));
    } else {
      ++badLines;
    }
  }
  return wholeBytes;
}

}  // namespace

HistoryRead readHistory(std::string_view bytes) {
  HistoryRead read;
  read.wholeBytes =
      readLines(bytes, read.badLines, [&read](HistoryDraw&& draw) { read.draws.push_back(std::move(draw)); });
  return read;
}

namespace {

// For a history that is never written.
class NoFiles final : public platform::FileSystem {
 public:
  std::optional<std::string> readFile(const std::string&) override { return std::nullopt; }
  bool exists(const std::string&) override { return false; }
  bool writeFileAtomic(const std::string&, std::string_view) override { return false; }
};

}  // namespace

shell::Lottery lotteryOfPeriods(const HistoryRead& read) {
  int largest = 0;
  bool fourDigits = false;
  for (const HistoryDraw& draw : read.draws) {
    const auto n = shell::periodNumber(draw.period);
    if (!n) continue;
    fourDigits = fourDigits || draw.period.size() == 4;
    largest = std::max(largest, *n);
  }
  if (!fourDigits) return shell::builtInLottery();
  return {{}, std::clamp(largest, 1000, shell::kMaxDrawsPerDay), false};
}

std::vector<HistoryDraw> keptDraws(const HistoryRead& read) { return keptDraws(read, shell::builtInLottery()); }

std::vector<HistoryDraw> keptDraws(const HistoryRead& read, const shell::Lottery& lottery) {
  NoFiles none;
  History history(none, {}, lottery);
  history.take(read);
  return history.between("", "\xFF");
}

std::vector<std::pair<std::string, std::string>> backtestDraws(const DrawList& list) {
  std::vector<std::pair<std::string, std::string>> draws;
  const std::vector<DayDraws> days = list.days();
  std::string last = "\xFF";
  for (auto d = days.rbegin(); d != days.rend(); ++d) {
    if (d->size() > 0) {
      last = d->day;
      break;
    }
  }
  if (const History* history = list.history()) {
    for (const HistoryDraw& d : history->between("", last)) {
      DayDraws one{d.day, {d.period}, {d.number}, {static_cast<std::uint8_t>(d.source == typedSource() ? 1 : 0)}};
      draws.emplace_back(d.period, drawNumber(one, 0));
    }
    return draws;
  }
  for (const DayDraws& d : days) {
    for (std::size_t i = 0; i < d.size(); ++i) draws.emplace_back(d.periods[i], drawNumber(d, i));
  }
  return draws;
}

shell::Lottery History::lottery() const {
  std::lock_guard lock(mutex_);
  return lottery_;
}

std::string History::path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

bool History::reset(std::string path, shell::Lottery lottery) {
  {
    std::lock_guard lock(mutex_);
    path_ = std::move(path);
    lottery_ = std::move(lottery);
    days_.clear();
    sources_.clear();
    pending_.clear();
    said_.clear();
    size_ = 0;
    fileUnread_ = false;
    unsure_ = true;
    failing_ = false;
    reported_ = false;
  }
  return load();
}

bool History::load() {
  const std::string file = path();
  const std::optional<std::string> bytes = files_.readFile(file);
  std::lock_guard lock(mutex_);
  if (!bytes) {
    fileUnread_ = files_.exists(file);
    unsure_ = true;
    if (fileUnread_) failedLocked();
    return !fileUnread_;
  }
  fileUnread_ = false;
  // Taken line by line: a history of years is never held twice.
  std::size_t badLines = 0;
  const std::size_t wholeBytes = readLines(*bytes, badLines, [this](HistoryDraw&& draw) { takeLocked(draw); });
  unsure_ = wholeBytes != bytes->size() || bytes->empty();
  return true;
}

void History::take(const HistoryRead& read) {
  std::lock_guard lock(mutex_);
  for (HistoryDraw draw : read.draws) takeLocked(draw);
}

std::uint16_t History::sourceIndex(const std::string& source) {
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    if (sources_[i] == source) return static_cast<std::uint16_t>(i);
  }
  // Names beyond the index's range share the last one; no player has that many sites.
  if (sources_.size() > std::numeric_limits<std::uint16_t>::max()) return std::numeric_limits<std::uint16_t>::max();
  sources_.push_back(source);
  return static_cast<std::uint16_t>(sources_.size() - 1);
}

History::Taken History::takeLocked(HistoryDraw& draw) {
  draw.period = shell::normalPeriod(lottery_, draw.period);
  std::vector<Kept>& kept = days_[draw.day];
  const unsigned long long rank = periodRank(draw.period);
  // Kept in rank order: walk back from the end to where the draw goes,
  // looking for its period among those of the same rank.
  std::size_t at = kept.size();
  while (at > 0 && periodRank(kept[at - 1].period) > rank) --at;
  for (std::size_t i = at; i > 0 && periodRank(kept[i - 1].period) == rank; --i) {
    Kept& held = kept[i - 1];
    if (held.period != draw.period) continue;
    if (held.number == draw.number) return Taken::Same;
    if (sources_[held.source] == typedSource() && draw.source != typedSource()) {
      held.number = draw.number;
      held.source = sourceIndex(draw.source);
      return Taken::ReplacedTyped;
    }
    return Taken::Disagreeing;
  }
  kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(at), Kept{draw.period, draw.number, sourceIndex(draw.source)});
  ++size_;
  return Taken::Added;
}

History::Added History::add(const std::vector<HistoryDraw>& draws) {
  // A file that could not be read is tried again first, so that what it
  // holds is known before anything is added after it.
  bool retry;
  {
    std::lock_guard lock(mutex_);
    retry = fileUnread_;
  }
  if (retry) load();

  std::lock_guard lock(mutex_);
  Added added;
  std::vector<std::string> lines;
  for (HistoryDraw draw : draws) {
    switch (takeLocked(draw)) {
      case Taken::Added:
        ++added.added;
        lines.push_back(historyLine(draw));
        break;
      case Taken::ReplacedTyped:
        added.replacedTyped.push_back(draw);
        lines.push_back(historyLine(draw));
        break;
      case Taken::Same:
        ++added.already;
        break;
      case Taken::Disagreeing:
        added.disagreeing.push_back(draw);
        break;
    }
  }
  if (!lines.empty() || !pending_.empty()) added.written = writeLocked(std::move(lines));
  return added;
}

namespace {

std::string joined(const std::vector<std::string>& lines, std::size_t from) {
  std::string all;
  for (std::size_t i = from; i < lines.size(); ++i) all += lines[i];
  return all;
}

// How many of the lines, from the first, a file's whole part ends with: an
// append cut short may have written some of its lines whole.
std::size_t linesAtEnd(std::string_view whole, const std::vector<std::string>& lines) {
  const std::string all = joined(lines, 0);
  std::size_t length = all.size();
  for (std::size_t k = lines.size(); k > 0; --k) {
    // Only whole lines count: the end of another line is not ours.
    const bool atLineStart =
        whole.size() == length || (whole.size() > length && whole[whole.size() - length - 1] == '\n');
    if (atLineStart && whole.ends_with(std::string_view(all).substr(0, length))) return k;
    length -= lines[k - 1].size();
  }
  return 0;
}

}  // namespace

// Lines that did not reach the file wait for the next write, so that a draw
// held in memory is not missing from the file once it can be written.
bool History::writeLocked(std::vector<std::string> lines) {
  pending_.insert(pending_.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
  if (fileUnread_) {
    failedLocked();
    return false;
  }
  bool ok;
  if (!unsure_) {
    ok = files_.appendFile(path_, joined(pending_, 0));
  } else {
    // The file's end may be a line cut short: it goes before the new lines
    // are added, by a whole-file write that never loses what came before.
    const std::optional<std::string> bytes = files_.readFile(path_);
    if (!bytes && files_.exists(path_)) {
      ok = false;
    } else if (!bytes || bytes->empty()) {
      ok = files_.appendFile(path_, historyHeader() + joined(pending_, 0));
    } else {
      const std::size_t nl = bytes->rfind('\n');
      const std::string_view whole = std::string_view(*bytes).substr(0, nl == std::string::npos ? 0 : nl + 1);
      const std::string rest = joined(pending_, linesAtEnd(whole, pending_));
      if (whole.size() == bytes->size()) {
        ok = rest.empty() || files_.appendFile(path_, rest);
      } else if (whole.empty()) {
        ok = files_.writeFileAtomic(path_, historyHeader() + rest);
      } else {
        ok = files_.writeFileAtomic(path_, std::string(whole) + rest);
      }
    }
  }
  if (!ok) {
    unsure_ = true;
    failedLocked();
    return false;
  }
  pending_.clear();
  unsure_ = false;
  failing_ = false;
  reported_ = false;
  return true;
}

void History::failedLocked() { failing_ = true; }

std::vector<HistoryDraw> History::unsaid(const std::vector<HistoryDraw>& disagreeing) {
  std::lock_guard lock(mutex_);
  std::vector<HistoryDraw> fresh;
  for (const HistoryDraw& draw : disagreeing) {
    if (said_.insert(draw.day + '\t' + draw.period + '\t' + draw.number).second) fresh.push_back(draw);
  }
  return fresh;
}

std::vector<std::pair<std::string, std::string>> History::unsaidOutside(
    const std::vector<std::pair<std::string, std::string>>& outside) {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<std::string, std::string>> fresh;
  for (const auto& [day, period] : outside) {
    std::string key = day;
    key += '\t';
    key += period;
    key += "\toutside";
    if (said_.insert(std::move(key)).second) fresh.emplace_back(day, period);
  }
  return fresh;
}

bool History::takeFailure() {
  std::lock_guard lock(mutex_);
  if (!failing_ || reported_) return false;
  reported_ = true;
  return true;
}

HistoryDraw History::drawOf(const std::string& day, const Kept& kept) const {
  return {day, kept.period, kept.number, sources_[kept.source]};
}

DayDraws History::day(const std::string& day) const {
  std::lock_guard lock(mutex_);
  DayDraws d;
  d.day = day;
  const auto it = days_.find(day);
  if (it == days_.end()) return d;
  for (const Kept& kept : it->second) {
    d.periods.push_back(kept.period);
    d.numbers.push_back(kept.number);
    d.typed.push_back(sources_[kept.source] == typedSource() ? 1 : 0);
  }
  return d;
}

bool History::holdsWhole(const std::string& day) const {
  std::lock_guard lock(mutex_);
  const auto it = days_.find(day);
  if (it == days_.end()) return false;
  const auto last = static_cast<unsigned long long>(lottery_.drawsPerDay);
  std::vector<bool> seen(last + 1, false);
  std::size_t count = 0;
  for (const Kept& kept : it->second) {
    const unsigned long long rank = periodRank(kept.period);
    if (rank >= 1 && rank <= last && !seen[rank]) {
      seen[rank] = true;
      ++count;
    }
  }
  return count == last;
}

std::vector<HistoryDraw> History::between(const std::string& first, const std::string& last) const {
  std::lock_guard lock(mutex_);
  std::vector<HistoryDraw> draws;
  for (auto it = days_.lower_bound(first); it != days_.end() && it->first <= last; ++it) {
    for (const Kept& kept : it->second) draws.push_back(drawOf(it->first, kept));
  }
  return draws;
}

std::size_t History::size() const {
  std::lock_guard lock(mutex_);
  return size_;
}

}  // namespace zr::draws
