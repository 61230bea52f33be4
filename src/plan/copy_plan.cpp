/*
 * Produces the texts that leave the plan area: the statistics line, the clipboard copy of numbers
 * and plan, and the plain copy. copyNumbersAndPlan strips the plan's day lines and appends a
 * pending line for the next period. It then adds the statistics and the advert and puts the whole
 * on the clipboard. The statistics read the plan with its no-numbers lines dropped as well, so
 * only lines with numbers are counted.
 */
#include <cstddef>
#include <string>

#include "plan/plan.h"
#include "shell/lottery.h"
#include "text/bytes.h"
#include "text/gbk.h"

namespace zr::plan {

std::string nextPeriodText(std::string_view p) { return shell::nextPeriodText(shell::builtInLottery(), p); }

double hitRatePercent(long long hits, long long lines) {
  // An empty plan has no rate; it shows 0 rather than a division by zero.
  if (lines == 0) return 0.0;
  // Example: 7 hits of 12 lines is 58.333…, which rounds to 58.3.
  return text::roundHalfAway(static_cast<double>(hits) / static_cast<double>(lines) * 100.0, 1);
}

std::string planStatisticsText(std::string_view record, std::string_view hitSymbol) {
  // Only lines with numbers are counted: a plan with neither day lines nor
  // no-numbers lines is counted whole, as it stands.
  const std::string plan = withoutRecordLines(record, /*notes=*/true);
  const std::size_t lines = text::countPieces(plan, "\r\n");
  // An empty hit symbol counts no hits instead of searching for an empty text.
  const long long hits = hitSymbol.empty() ? 0 : text::countOccurrences(plan, hitSymbol);
  const double rate = hitRatePercent(hits, static_cast<long long>(lines));
  return GBK("人工参数搜索：总共") + text::formatInt(static_cast<long long>(lines)) + GBK("期  中奖：") +
         text::formatInt(hits) + GBK("期  中奖率：") + text::formatNumber(rate) + "%";
}

std::string planStatistics(const ui::FormModel& form) {
  return planStatisticsText(form.text(mf::编辑框_计划区), form.text(mf::编辑框_中奖符号));
}

void copyNumbersAndPlan(ui::FormModel& form, platform::Clipboard& clipboard, const shell::Lottery& lottery,
                        const std::string& latestPeriod, const std::string& result) {
  // The pieces of the result between blanks decide the pending line. More than one gives the
  // detailed line with the nickname, the count and the tolerance boxes; otherwise only the waiting
  // line is written.
  const std::size_t count = text::countPieces(result, " ");
  const std::string plan = withoutRecordLines(form.text(mf::编辑框_计划区), /*notes=*/false);
  const std::string next = shell::nextPeriodText(lottery, latestPeriod);
  const std::string statistics = planStatistics(form);

  std::string clip = result + "\r\n\r\n" + plan;
  if (count > 1) {
    clip += "\r\n" + next + GBK("期:") + form.text(mf::编辑框_外号) + "|" +
            text::formatInt(static_cast<long long>(count)) + GBK("注|未开奖...底/错/容 ") +
            form.text(mf::编辑框_大底个数) + "/0/" + form.text(mf::编辑框_容错_左) + "-" +
            form.text(mf::编辑框_容错_右) + "\r\n\r\n";
  } else {
    clip += next + GBK("期:等待开奖....\r\n\r\n");
  }
  clip += statistics + "\r\n" + form.text(mf::编辑框_广告);
  clipboard.setText(clip);
}

std::string planCopyText(std::string_view plan) { return withoutRecordLines(plan, /*notes=*/false); }

}  // namespace zr::plan
