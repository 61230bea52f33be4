// The chart's data as the chart control's text, and the rolling rate it draws.
#include "ui/chart.h"

#include <gtest/gtest.h>

namespace zr::ui {
namespace {

TEST(ChartTest, TextCarriesTheDataAndRefusesWhatIsNotOne) {
  const ChartData data{3, {0, 3, 2, 1}, 72.5};
  const std::string text = encodeChart(data);
  EXPECT_EQ(text, "3;72.5;0,3,2,1");
  const auto back = decodeChart(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->repeats, 3);
  EXPECT_EQ(back->hits, data.hits);
  EXPECT_DOUBLE_EQ(back->randomRate, 72.5);
  EXPECT_TRUE(decodeChart("1;80;")->hits.empty());
  for (const char* bad : {"", "3", "3;72.5", "0;50;1", "x;50;1", "2;;1", "2;5x;1", "2;50;3", "2;50;1,,1", "2;50;-1"})
    EXPECT_FALSE(decodeChart(bad)) << bad;
}

TEST(ChartTest, RollingRateOverTheLastPeriods) {
  ChartData data{2, {}, 50};
  for (int i = 0; i < 12; ++i) data.hits.push_back(i < 10 ? 2 : 0);
  const std::vector<double> rates = rollingRate(data);
  ASSERT_EQ(rates.size(), 12u);
  EXPECT_DOUBLE_EQ(rates[0], 100);   // one period so far
  EXPECT_DOUBLE_EQ(rates[9], 100);   // ten periods, all hit twice
  EXPECT_DOUBLE_EQ(rates[10], 90);   // the oldest left the window
  EXPECT_DOUBLE_EQ(rates[11], 80);
}

}  // namespace
}  // namespace zr::ui
