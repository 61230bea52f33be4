#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "plan/plan.h"
#include "search/run_search.h"
#include "text/bytes.h"
#include "text/gbk.h"
#include "ui/search_modes.h"

namespace zr::plan {
namespace {

// The tolerance part of a line: the hit-tolerance pair, when filled, wins
// over the miss-tolerance pair.
std::string toleranceSuffix(ui::FormModel& form, const ui::ModeSettings& mode, const std::string& drawn,
                            const std::string& joined) {
  const std::string setCount = form.text(mode.setCountBox);
  const long long asked = text::readNumber(setCount);
  const long long containing = drawn.empty() ? 0 : text::countOccurrences(joined, drawn);
  std::string suffix;
  const std::string missLeft = form.text(mode.missTolerance.left), missRight = form.text(mode.missTolerance.right);
  if (!missLeft.empty() && !missRight.empty()) {
    suffix = GBK("错/容 ") + setCount + "/" + text::formatInt(asked - containing) + "/" + missLeft + "-" + missRight;
  }
  const std::string hitLeft = form.text(mode.hitTolerance.left), hitRight = form.text(mode.hitTolerance.right);
  if (!hitLeft.empty() && !hitRight.empty()) {
    suffix = GBK("对/容 ") + setCount + "/" + text::formatInt(containing) + "/" + hitLeft + "-" + hitRight;
  }
  return suffix;
}

// The period of the plan's last line that holds text.
std::optional<std::string> lastLinePeriod(std::string_view plan) {
  std::size_t end = plan.size();
  while (end > 0) {
    while (end > 0 && (plan[end - 1] == '\n' || plan[end - 1] == '\r')) --end;
    if (end == 0) break;
    const std::size_t nl = plan.find_last_of('\n', end - 1);
    const std::size_t begin = nl == std::string_view::npos ? 0 : nl + 1;
    const std::string_view line = plan.substr(begin, end - begin);
    if (!text::trim(line).empty()) return planLinePeriod(line);
    end = begin;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> planLinePeriod(std::string_view line) {
  const int at = text::findText(line, GBK("期:"));
  if (at <= 0) return std::nullopt;
  return std::string(line.substr(0, static_cast<std::size_t>(at - 1)));
}

void composePlanLine(ui::FormModel& form, shell::SharedState& state) {
  composePlanLine(form, state, form.text(mf::标签_最新一期期号), form.text(mf::标签_最新一期号码));
}

void composePlanLine(ui::FormModel& form, shell::SharedState& state, const std::string& period,
                     const std::string& number) {
  const std::vector<std::string> countPieces = text::split(form.text(mf::标签_注数), GBK("："));
  if (countPieces.size() < 2) return;  // no search has shown a count yet

  using ui::SearchKind;
  const SearchKind selected = ui::selectedSearch(form);
  if (selected == SearchKind::None) return;
  // A joint search's numbers are three-digit, as the last-three mode's.
  const ui::ModeSettings& mode = ui::settingsOf(ui::modeOf(selected).value_or(ui::SearchMode::LastThree));

  const std::string separator = form.text(mf::编辑框_分隔符);
  const std::string drawn = text::lastBytes(number, mode.width);
  const bool hit = text::findText(form.text(mf::编辑框_结果), drawn) != -1;

  std::string line =
      period + GBK("期:") + form.text(mf::编辑框_外号) + separator + countPieces[1] + separator + GBK("开") + drawn;
  if (selected == SearchKind::Joint) {
    line += hit ? GBK(" 中 ") : GBK(" 挂 ");
    line += GBK("后二,后三拼接版");
  } else {
    std::string joined;
    {
      std::lock_guard lock(state.mutex);
      joined = search::joinedText(state, mode.mode);
    }
    line += hit ? GBK(" 中 底/") : GBK(" 挂 底/");
    line += toleranceSuffix(form, mode, drawn, joined);
  }
  line += "\r\n";

  // Read and appended in one step, so that nothing typed or written in
  // between is lost.
  form.editText(mf::编辑框_计划区, [&](const std::string& plan) -> std::optional<std::string> {
    if (lastLinePeriod(plan) == period) return std::nullopt;
    return plan + line;
  });
}

}  // namespace zr::plan
