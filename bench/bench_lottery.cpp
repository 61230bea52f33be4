// A lottery of 1,440 draws a day: what a monitor check that found a new draw
// costs. The day's 1,440-row page read with its row template; the refill
// that reads it and yesterday's from the history and shows both days
// (2,880 rows) on the main form's model; and that showing alone, which is
// what the window's thread has to take in.
//
//   bench_lottery --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <mutex>
#include <string>
#include <vector>

#include "draws/draw_list.h"
#include "draws/history.h"
#include "draws/retrieval.h"
#include "draws/sources.h"
#include "support/headless.h"
#include "text/gbk.h"
#include "tools/portal/draw_book.h"

namespace zr::draws {
namespace {

const text::Date kToday{2026, 12, 13};

const std::string& settingsText() {
  static const std::string text =
      GBK("[网络]\r\n代理=直连\r\n[选项]\r\n彩种=分分彩\r\n[彩种:分分彩]\r\n每天期数=1440\r\n源1名称=演示站\r\n"
          "源1地址=http://127.0.0.1:8080/lottery/1440/{日期8}.html\r\n源1编码=UTF-8\r\n"
          "源1行模板=<tr class=\"draw\"><td class=\"qh\">{期号}</td><td class=\"hm\">{号码}</td></tr>\r\n");
  return text;
}

// The portal's pages: yesterday whole, today as many as published.
struct Pages {
  std::mutex mutex;
  int today = 1439;
  web::HttpResult answer(const web::HttpRequest& request) {
    const std::string digits = request.path.substr(request.path.size() - 13, 8);
    const auto day = text::parseDate(digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2));
    std::lock_guard lock(mutex);
    return web::FakeTransport::page(portal::lotteryPage(1440, *day, *day == kToday ? today : 1440));
  }
};

void BM_ReadPage1440(benchmark::State& state) {
  web::FakeTransport http;
  const std::string page = portal::lotteryPage(1440, kToday, 1440);
  http.setHandler([&page](const web::HttpRequest&) { return web::FakeTransport::page(page); });
  const NetworkSettings settings = readNetworkSettings(shell::IniFile::parse(settingsText()), GBK("分分彩"));
  std::size_t rows = 0;
  for (auto _ : state) {
    const SourcePage read =
        fetchSourcePage(http, settings.sources.at(0), settings.proxy, "2026-12-13", std::nullopt, settings.lottery);
    rows = read.periods.size();
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ReadPage1440)->Unit(benchmark::kMillisecond);

// The monitor's refill after today's draw 1440: today's page asked and
// read, yesterday from the history, both days shown.
void BM_RefillOnNewDraw1440(benchmark::State& state) {
  testing::Headless h{testing::HeadlessOptions{kToday}};
  Pages pages;
  h.http.setHandler([&pages](const web::HttpRequest& r) { return pages.answer(r); });
  h.files.put(GBK("D:\\保存配置ZRTK.ini"), settingsText());
  const shell::Lottery lottery{GBK("分分彩"), 1440, false};
  History history(h.files, GBK("D:\\开奖历史_分分彩.csv"), lottery);
  DrawList list(&history);
  NetworkSettingsFile network(h.files);
  network.play(lottery.name);
  list.showRange(h.main(), {"2026-12-12", "2026-12-13"});
  refillDrawList(h.services, network, h.main(), list, RefillBy::Retrieval);
  for (auto _ : state) {
    state.PauseTiming();
    // Today back to 1,439 draws in the list, then the portal publishes the last.
    {
      std::lock_guard lock(pages.mutex);
      pages.today = 1439;
    }
    std::vector<DayDraws> days = list.days();
    days.back().periods.pop_back();
    days.back().numbers.pop_back();
    list.show(h.main(), std::move(days));
    {
      std::lock_guard lock(pages.mutex);
      pages.today = 1440;
    }
    state.ResumeTiming();
    const Refill refill = refillDrawList(h.services, network, h.main(), list, RefillBy::Monitor);
    benchmark::DoNotOptimize(refill.fresh.size());
  }
  state.counters["rows"] = h.main().rowCount(mf::列表_开奖);
  h.stop();
}
BENCHMARK(BM_RefillOnNewDraw1440)->Unit(benchmark::kMillisecond);

// DrawList::show of the two days on the main form's model: the window's part.
void BM_ShowTwoDays1440(benchmark::State& state) {
  testing::Headless h{testing::HeadlessOptions{kToday}};
  DrawList list;
  std::vector<DayDraws> days;
  for (const char* day : {"2026-12-12", "2026-12-13"}) {
    DayDraws d;
    d.day = day;
    const auto date = *text::parseDate(day);
    for (int p = 1; p <= 1440; ++p) {
      char period[8];
      std::snprintf(period, sizeof period, "%04d", p);
      d.periods.emplace_back(period);
      d.numbers.push_back(portal::drawNumber(date, p));
    }
    days.push_back(std::move(d));
  }
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<DayDraws> copy = days;
    state.ResumeTiming();
    list.show(h.main(), std::move(copy));
  }
  state.counters["rows"] = h.main().rowCount(mf::列表_开奖);
  h.stop();
}
BENCHMARK(BM_ShowTwoDays1440)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zr::draws

BENCHMARK_MAIN();
