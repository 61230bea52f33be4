// The row template's matcher over three 16 MiB pages, each beside the
// plain scans of the same page (a count of '<' with memchr, a find loop) and
// the row pattern of the regular expression extractor:
//   rows:   results pages, day after day, read with the classic row template;
//   stars:  a template full of "*" over rows that match all of it but the
//           last text, so every row is begun and given up;
//   long:   a first text of 400 bytes ("<td> " 80 times, then "<b>") over
//           near misses that hold 79 of its 80 repeats, where a search that
//           starts over at each "<" compares hundreds of bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "draws/retrieval.h"
#include "text/gbk.h"
#include "web/pattern.h"
#include "web/row_template.h"

namespace {

constexpr std::size_t kPageBytes = std::size_t{16} << 20;

// Repeats the text that each call of part gives until the page holds size bytes.
template <typename Part>
std::string pageOf(std::size_t size, Part part) {
  std::string page;
  page.reserve(size + 4096);
  for (int i = 0; page.size() < size; ++i) page += part(i);
  page.resize(size);
  return page;
}

struct Page {
  std::string templateText, page;
};

std::string padded(unsigned value, std::size_t digits) {
  std::string text = std::to_string(value);
  text.insert(0, digits - std::min(digits, text.size()), '0');
  return text;
}

// A day's results as a portal shows them: a heading, 120 rows and an advert.
std::string dayOfResults(int day) {
  std::string html = GBK("<html><head><title>开奖结果</title></head><body><h1>第");
  html += std::to_string(day);
  html += GBK("天</h1>\n<table class='draws'>\n");
  html += GBK("<tr><th>期号</th><th>开奖号码</th><th>十位</th><th>个位</th><th>后三</th></tr>\n");
  for (unsigned period = 1; period <= 120; ++period) {
    const std::string number = padded((static_cast<unsigned>(day) * 7919U + period * 104729U) % 100000U, 5);
    html += "<tr><td class='gray'>";
    html += padded(period, 3);
    html += "</td><td class='red big'>";
    html += number;
    html += "</td><td>";
    html += number.substr(3, 1);
    html += "</td><td>";
    html += number.substr(4, 1);
    html += "</td><td>";
    html += number.substr(2);
    html += "</td></tr>\n";
  }
  html += GBK("</table>\n<table class='ad'><tr><td class='gray'>广告</td><td>合作伙伴</td></tr></table>\n");
  html += "</body></html>\n";
  return html;
}

const Page& rowsPage() {
  static const Page p{GBK("<tr><td class='gray'>{期号}</td><td class='red big'>{号码}</td><td>"),
                      pageOf(kPageBytes, dayOfResults)};
  return p;
}

const Page& starsPage() {
  static const Page p{GBK("<tr>*<td>*<td>*<b>{期号}</b>*<td>*<td>*<i>{号码}</i>"), pageOf(kPageBytes, [](int) {
                        return std::string(
                            "<tr><td>1</td><td>2</td><td><b>038</b></td><td>3</td><td>4</td>"
                            "<td><i>02827</td></tr>\n");
                      })};
  return p;
}

std::string repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

const Page& longPage() {
  static const Page p{repeated("<td> ", 80) + "<b>" + GBK("{期号}</b>{号码};"),
                      pageOf(kPageBytes, [](int) { return repeated("<td> ", 79) + "<i>"; })};
  return p;
}

const Page& pageFor(int which) { return which == 0 ? rowsPage() : which == 1 ? starsPage() : longPage(); }

void setLabel(benchmark::State& state) {
  static const char* const names[] = {"rows", "stars", "long"};
  state.SetLabel(names[state.range(0)]);
}

void BM_RowTemplate(benchmark::State& state) {
  const Page& p = pageFor(static_cast<int>(state.range(0)));
  const zr::web::RowTemplate compiled(p.templateText);
  if (!compiled.usable()) state.SkipWithError("template not usable");
  std::size_t rows = 0;
  for (auto _ : state) {
    const std::vector<zr::web::TemplateRow> found = compiled.rows(p.page);
    rows = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  if (state.range(0) == 0 && rows < kPageBytes / 8192) state.SkipWithError("rows missing");
  if (state.range(0) != 0 && rows != 0) state.SkipWithError("a near miss was read as a row");
  state.counters["rows"] = static_cast<double>(rows);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.page.size()));
  setLabel(state);
}
BENCHMARK(BM_RowTemplate)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_CountLessThan(benchmark::State& state) {
  const std::string& page = pageFor(static_cast<int>(state.range(0))).page;
  for (auto _ : state) {
    std::size_t count = 0;
    const char* at = page.data();
    const char* const end = at + page.size();
    while (const void* hit = std::memchr(at, '<', static_cast<std::size_t>(end - at))) {
      ++count;
      at = static_cast<const char*>(hit) + 1;
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
  setLabel(state);
}
BENCHMARK(BM_CountLessThan)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Every place of the template's first text (the long one's whole text), found
// by std::string_view::find, which starts over at each candidate.
void BM_FindLoop(benchmark::State& state) {
  const Page& p = pageFor(static_cast<int>(state.range(0)));
  const std::string_view needle = std::string_view(p.templateText).substr(0, p.templateText.find_first_of("*{"));
  const std::string_view page = p.page;
  for (auto _ : state) {
    std::size_t count = 0;
    for (std::size_t at = page.find(needle); at != std::string_view::npos; at = page.find(needle, at + 1)) ++count;
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
  setLabel(state);
}
BENCHMARK(BM_FindLoop)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The row pattern the retrieval uses, "<tr><td class='gray'>(.*?)</td><td class='red big'>(.*?)</td><td".
void BM_RegexPattern(benchmark::State& state) {
  const std::string& page = pageFor(static_cast<int>(state.range(0))).page;
  const std::string pattern(zr::draws::drawRowPattern);
  for (auto _ : state) {
    zr::web::PatternExtractor extractor;
    extractor.create(pattern, page);
    benchmark::DoNotOptimize(extractor.matchCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
  setLabel(state);
}
BENCHMARK(BM_RegexPattern)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
