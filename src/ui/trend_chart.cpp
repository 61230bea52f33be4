/*
 * Computes omission counts for the visible rows of a trend chart, writes and parses the chart
 * control's text, and keeps a process-wide, mutex-guarded registry that maps ids to a published
 * chart and a picture receiver. An owner takes an id from newId, then publishes its chart and sets
 * a receiver. The view finds the chart by the id parsed from the control's text and hands each
 * painted picture to deliver. forget drops both the chart and the receiver.
 */
#include "ui/trend_chart.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>

namespace zr::ui {

int TrendChart::bandStart(int band) const {
  int start = 0;
  for (int b = 0; b < band; ++b) start += static_cast<int>(bands[static_cast<std::size_t>(b)].labels.size());
  return start;
}

// lower_bound needs each column's hits sorted ascending. Example: hits {2,5}, first 3, count 3
// starts with last 2 and gives rows 3, 4, 5 the values 1, 2, 0.
std::vector<std::int32_t> visibleOmissions(const TrendChart& chart, int first, int count) {
  first = std::max(0, first);
  count = std::max(0, std::min(count, chart.rows() - first));
  const int columns = chart.columns();
  std::vector<std::int32_t> out(static_cast<std::size_t>(count) * columns);
  for (int c = 0; c < columns; ++c) {
    const std::vector<std::int32_t>& hits = chart.hits[static_cast<std::size_t>(c)];
    // The last row before first that marks the column, then each row on.
    auto next = std::lower_bound(hits.begin(), hits.end(), first);
    // With no earlier hit, last is -1, so an unmarked row r gets r + 1.
    std::int32_t last = next == hits.begin() ? -1 : *std::prev(next);
    for (int r = 0; r < count; ++r) {
      const int row = first + r;
      if (next != hits.end() && *next == row) {
        last = row;
        ++next;
      }
      out[static_cast<std::size_t>(r) * columns + c] = row - last;
    }
  }
  return out;
}

std::string encodeTrendControl(const TrendControl& control) {
  return std::to_string(control.id) + ";" + (control.lines ? "1" : "0") + ";" + std::to_string(control.shot);
}

// Accepts exactly three integers joined by ';', with nothing after them. For example, "7;1;3"
// gives id 7, lines on, shot 3. Any nonzero lines value counts as on.
std::optional<TrendControl> decodeTrendControl(std::string_view text) {
  TrendControl c;
  int lines = 0;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int* field : {&c.id, &lines, &c.shot}) {
    const auto [next, error] = std::from_chars(at, end, *field);
    if (error != std::errc()) return std::nullopt;
    at = next;
    if (field != &c.shot) {
      if (at == end || *at != ';') return std::nullopt;
      ++at;
    }
  }
  if (at != end) return std::nullopt;
  c.lines = lines != 0;
  return c;
}

namespace {

struct Entry {
  std::shared_ptr<const TrendChart> chart;
  std::function<void(int, const Picture&)> receiver;
};

// An entry appears at the first publish or setReceiver for its id.
struct Registry {
  std::mutex mutex;
  std::map<int, Entry> entries;
  int lastId = 0;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

int TrendCharts::newId() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  return ++r.lastId;
}

void TrendCharts::publish(int id, std::shared_ptr<const TrendChart> chart) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.entries[id].chart = std::move(chart);
}

std::shared_ptr<const TrendChart> TrendCharts::find(int id) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  const auto it = r.entries.find(id);
  return it == r.entries.end() ? nullptr : it->second.chart;
}

void TrendCharts::setReceiver(int id, std::function<void(int, const Picture&)> receiver) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.entries[id].receiver = std::move(receiver);
}

// The receiver is copied under the lock and called outside it, so it can call back into
// TrendCharts without deadlocking on the non-recursive mutex.
void TrendCharts::deliver(int id, int shot, const Picture& picture) {
  std::function<void(int, const Picture&)> receiver;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.entries.find(id);
    if (it == r.entries.end()) return;
    receiver = it->second.receiver;
  }
  if (receiver) receiver(shot, picture);
}

void TrendCharts::forget(int id) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // Callers still holding the shared_ptr keep the chart.
  r.entries.erase(id);
}

}  // namespace zr::ui
