#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "plan/plan.h"
#include "shell/messages.h"
#include "text/bytes.h"
#include "text/dates.h"
#include "text/gbk.h"
#include "ui/search_modes.h"

namespace zr::plan {
namespace {

// The tolerance part of a line: the hit-tolerance pair, when filled, wins
// over the miss-tolerance pair.
std::string toleranceSuffix(const PlanLineInputs& in, const std::string& drawn) {
  const long long asked = text::readNumber(in.setCount);
  const long long containing = drawn.empty() ? 0 : text::countOccurrences(in.joined, drawn);
  std::string suffix;
  if (!in.missLeft.empty() && !in.missRight.empty()) {
    suffix = GBK("错/容 ") + in.setCount + "/" + text::formatInt(asked - containing) + "/" + in.missLeft + "-" +
             in.missRight;
  }
  if (!in.hitLeft.empty() && !in.hitRight.empty()) {
    suffix = GBK("对/容 ") + in.setCount + "/" + text::formatInt(containing) + "/" + in.hitLeft + "-" + in.hitRight;
  }
  return suffix;
}

// The plan's lines from its end: each line without its line end, the last
// first. A line ends at LF (a CR before it is dropped).
class LinesBackward {
 public:
  explicit LinesBackward(std::string_view plan) : plan_(plan), end_(plan.size()) {}
  std::optional<std::string_view> next() {
    if (end_ == 0 && done_) return std::nullopt;
    if (end_ == 0) {
      done_ = true;
      return plan_.substr(0, 0);
    }
    std::size_t lineEnd = end_;
    const std::size_t nl = plan_.find_last_of('\n', end_ - 1);
    const std::size_t begin = nl == std::string_view::npos ? 0 : nl + 1;
    if (lineEnd > begin && plan_[lineEnd - 1] == '\r') --lineEnd;
    const std::string_view line = plan_.substr(begin, lineEnd - begin);
    if (nl == std::string_view::npos) {
      end_ = 0;
      done_ = true;
    } else {
      end_ = nl;
    }
    return line;
  }

 private:
  std::string_view plan_;
  std::size_t end_;
  bool done_ = false;
};

// Where the plan stands for the next line: the period of its last line that
// holds text (day lines aside), and the day of its last day line.
struct PlanTail {
  std::optional<std::string> lastPeriod;
  bool anyLine = false;  // a line with text after the last day line
  std::optional<std::string> day;
};

PlanTail planTail(std::string_view plan) {
  PlanTail tail;
  LinesBackward lines(plan);
  while (const auto line = lines.next()) {
    if (auto day = dayOfDayLine(*line)) {
      tail.day = std::move(day);
      break;
    }
    if (tail.anyLine || text::trim(*line).empty()) continue;
    tail.anyLine = true;
    tail.lastPeriod = planLinePeriod(*line);
  }
  return tail;
}

// Why the chosen search offers no numbers to judge the draw on; none when
// it does.
std::optional<std::string> noNumbersReason(search::LatestResults::State state, const std::string& numbers) {
  using State = search::LatestResults::State;
  switch (state) {
    case State::Running:
      return msg::planNoNumbersRunning();
    case State::Stopped:
      return msg::planNoNumbersStopped();
    case State::Refused:
      return msg::planNoNumbersRefused();
    case State::None:
    case State::Finished:
      break;
  }
  if (text::trim(numbers).empty()) return msg::planNoNumbersEmpty();
  return std::nullopt;
}

// The plan with the draw's line appended (after a day line when the draw's
// day is not the plan's); none when the plan's last line is already for the
// draw.
std::optional<std::string> appended(const std::string& plan, const std::string& line, const std::string& period,
                                    const std::string& day) {
  const PlanTail tail = planTail(plan);
  const bool sameDay = day.empty() || !tail.day || *tail.day == day;
  if (tail.lastPeriod == period && sameDay) return std::nullopt;
  // A plan without day lines has no day of its own; its periods tell that
  // a new day has begun when the draw's comes before the last line's.
  bool newDay = false;
  if (!day.empty()) {
    newDay =
        tail.day ? *tail.day != day : tail.lastPeriod && text::readNumber(period) < text::readNumber(*tail.lastPeriod);
  }
  if (!newDay) return plan + line;
  std::string text = plan;
  if (!text.empty() && !text.ends_with("\r\n")) text += "\r\n";
  return text + dayLine(day) + line;
}

}  // namespace

std::optional<std::string> planLinePeriod(std::string_view line) {
  const int at = text::findText(line, GBK("期:"));
  if (at <= 0) return std::nullopt;
  return std::string(line.substr(0, static_cast<std::size_t>(at - 1)));
}

std::string dayLine(std::string_view day) { return GBK("—— ") + std::string(day) + GBK(" ——") + "\r\n"; }

std::optional<std::string> dayOfDayLine(std::string_view line) {
  const std::string& open = GBK("—— ");
  const std::string& close = GBK(" ——");
  const std::string trimmed = text::trim(line);
  const std::string_view t = trimmed;
  if (t.size() != open.size() + 10 + close.size() || !t.starts_with(open) || !t.ends_with(close)) return std::nullopt;
  const std::string_view day = t.substr(open.size(), 10);
  if (text::readDay(day) != day) return std::nullopt;
  return std::string(day);
}

bool isNoNumbersLine(std::string_view line) {
  const std::string& mark = GBK("期:");
  const int at = text::findText(line, mark);
  if (at < 1) return false;
  const std::string_view rest = line.substr(static_cast<std::size_t>(at - 1) + mark.size());
  for (const std::string* reason : {&msg::planNoNumbersRunning(), &msg::planNoNumbersStopped(),
                                    &msg::planNoNumbersRefused(), &msg::planNoNumbersEmpty()}) {
    if (rest == msg::planNoNumbers(*reason)) return true;
  }
  return false;
}

std::string withoutRecordLines(std::string_view plan, bool notes) {
  std::string kept;
  kept.reserve(plan.size());
  std::size_t at = 0;
  while (at < plan.size()) {
    std::size_t end = plan.find("\r\n", at);
    end = end == std::string_view::npos ? plan.size() : end + 2;
    const std::string_view piece = plan.substr(at, end - at);
    const std::string_view line = piece.ends_with("\r\n") ? piece.substr(0, piece.size() - 2) : piece;
    if (!dayOfDayLine(line) && !(notes && isNoNumbersLine(line))) kept += piece;
    at = end;
  }
  return kept;
}

std::string drawnDigits(const PlanLineInputs& in, const std::string& number) {
  // A joint search's numbers are three-digit, as the last-three mode's.
  const ui::SearchMode mode = ui::modeOf(in.kind).value_or(ui::SearchMode::LastThree);
  return ui::digitsAt(number, search::modePosition(in.position, mode));
}

std::optional<std::string> planLine(const PlanLineInputs& in, const std::string& period, const std::string& number) {
  using ui::SearchKind;
  if (in.kind == SearchKind::None) return std::nullopt;
  const std::string drawn = drawnDigits(in, number);
  const bool hit = text::findText(in.numbers, drawn) != -1;

  std::string line = period + GBK("期:") + in.nickname + in.separator + in.count + in.separator + GBK("开") + drawn;
  if (in.kind == SearchKind::Joint) {
    line += hit ? GBK(" 中 ") : GBK(" 挂 ");
    line += ui::positionName(search::modePosition(in.jointTwo, ui::SearchMode::LastTwo)) + "," +
            ui::positionName(search::modePosition(in.position, ui::SearchMode::LastThree)) + GBK("拼接版");
  } else {
    line += hit ? GBK(" 中 底/") : GBK(" 挂 底/");
    line += toleranceSuffix(in, drawn);
  }
  line += "\r\n";
  return line;
}

PlanLineInputs planLineInputsOf(const ui::Conditions& conditions, ui::SearchKind kind) {
  PlanLineInputs in;
  in.kind = kind;
  in.nickname = conditions.text(pp::外号);
  in.separator = conditions.text(pp::分隔符);
  if (kind != ui::SearchKind::None) {
    in.position = ui::positionOf(conditions, ui::modeOf(kind).value_or(ui::SearchMode::LastThree));
    if (kind == ui::SearchKind::Joint) in.jointTwo = ui::positionOf(conditions, ui::SearchMode::LastTwo);
  }
  if (const auto mode = ui::modeOf(in.kind)) {
    in.setCount = conditions.text(*mode, mp::编辑框_大底个数);
    in.missLeft = conditions.text(*mode, mp::编辑框_容错_左);
    in.missRight = conditions.text(*mode, mp::编辑框_容错_右);
    in.hitLeft = conditions.text(*mode, mp::编辑框_容对_左);
    in.hitRight = conditions.text(*mode, mp::编辑框_容对_右);
  }
  return in;
}

PlanLineInputs planLineInputsOf(const ui::FormModel& form) {
  return planLineInputsOf(ui::conditionsOf(form), ui::selectedSearch(form));
}

void composePlanLine(ui::FormModel& form, PlanLineSources sources, const std::string& period,
                     const std::string& number) {
  composePlanLine(form, sources, period, number, std::string());
}

void composePlanLine(ui::FormModel& form, PlanLineSources sources, const std::string& period, const std::string& number,
                     const std::string& day) {
  std::optional<search::ShownResult> shown = sources.result.shown();
  if (!shown) return;

  PlanLineInputs in = planLineInputsOf(form);
  if (in.kind == ui::SearchKind::None) return;
  in.count = std::move(shown->count);
  in.numbers = std::move(shown->numbers);
  if (const auto mode = ui::modeOf(in.kind)) in.joined = sources.latest.joined(*mode);
  std::optional<std::string> line;
  if (const auto reason = noNumbersReason(sources.latest.state(in.kind), in.numbers)) {
    line = period + GBK("期:") + msg::planNoNumbers(*reason) + "\r\n";
  } else {
    line = planLine(in, period, number);
  }
  if (!line) return;

  // Read and appended in one step, so that nothing typed or written in
  // between is lost.
  form.editText(mf::编辑框_计划区, [&](const std::string& plan) { return appended(plan, *line, period, day); });
}

}  // namespace zr::plan
