#pragma once
// The trend chart's data (ui::TrendChart) made from draws: the five digits'
// bands, then the played position's sum (和值), span (跨度) and, for three
// digits, shape (组三, 组六, 豹子).
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "stats/stats.h"
#include "ui/trend_chart.h"

namespace zr::stats {

// (period, number) of each draw, oldest first (GBK); a number that is not
// five digits is left out.
ui::TrendChart trendChart(std::span<const std::pair<std::string, std::string>> draws, const Position& played);

// The bottom lines' names (GBK): 出现次数, 平均遗漏, 最大遗漏, 最大连出.
const std::vector<std::string>& trendStatNames();

}  // namespace zr::stats
