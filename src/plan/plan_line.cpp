#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "plan/plan.h"
#include "text/bytes.h"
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

std::optional<std::string> planLine(const PlanLineInputs& in, const std::string& period, const std::string& number) {
  using ui::SearchKind;
  if (in.kind == SearchKind::None) return std::nullopt;
  // A joint search's numbers are three-digit, as the last-three mode's.
  const ui::ModeSettings& mode = ui::settingsOf(ui::modeOf(in.kind).value_or(ui::SearchMode::LastThree));
  const std::string drawn = text::lastBytes(number, mode.width);
  const bool hit = text::findText(in.numbers, drawn) != -1;

  std::string line = period + GBK("期:") + in.nickname + in.separator + in.count + in.separator + GBK("开") + drawn;
  if (in.kind == SearchKind::Joint) {
    line += hit ? GBK(" 中 ") : GBK(" 挂 ");
    line += GBK("后二,后三拼接版");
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

void composePlanLine(ui::FormModel& form, PlanLineSources sources) {
  composePlanLine(form, sources, form.text(mf::标签_最新一期期号), form.text(mf::标签_最新一期号码));
}

void composePlanLine(ui::FormModel& form, PlanLineSources sources, const std::string& period,
                     const std::string& number) {
  std::optional<std::string> count = sources.count.shown();
  if (!count) return;

  PlanLineInputs in = planLineInputsOf(form);
  if (in.kind == ui::SearchKind::None) return;
  in.count = std::move(*count);
  in.numbers = form.text(mf::编辑框_结果);
  if (const auto mode = ui::modeOf(in.kind)) in.joined = sources.latest.joined(*mode);
  const std::optional<std::string> line = planLine(in, period, number);
  if (!line) return;

  // Read and appended in one step, so that nothing typed or written in
  // between is lost.
  form.editText(mf::编辑框_计划区, [&](const std::string& plan) -> std::optional<std::string> {
    if (lastLinePeriod(plan) == period) return std::nullopt;
    return plan + *line;
  });
}

}  // namespace zr::plan
