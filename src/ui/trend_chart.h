#pragma once
// What a trend chart shows: one row a draw (oldest first), bands of columns
// (the five digits' 0-9, the played position's sum, span and shape), in
// each band the column the draw marks, and for every column the counts at
// the bottom. The chart of a month of a 1,440-a-day lottery has 43,200 rows,
// too many to carry as a control's text: the chart control's text names a
// published chart (see TrendControl), which the view reads row by row as it
// paints only what is visible.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr::ui {

struct TrendBand {
  std::string title;                // GBK: 万位, 后三和值, …
  std::vector<std::string> labels;  // GBK, one a column
  bool digits = false;              // a digit band (joined by lines when they are turned on)
};

struct TrendColumnStats {
  long long count = 0;    // rows that mark it
  double average = 0;     // mean length of the stretches without it (count + 1 of them)
  long long longest = 0;  // longest stretch without it, the ends included
  long long streak = 0;   // longest run of rows in a row that mark it
};

struct TrendChart {
  std::vector<std::string> periods, numbers;  // per row (GBK)
  std::vector<TrendBand> bands;
  std::vector<std::uint8_t> marks;              // rows × bands: the band's column the row marks
  std::vector<std::vector<std::int32_t>> hits;  // per column (bands in order): the rows that mark it
  std::vector<TrendColumnStats> stats;          // per column

  int rows() const { return static_cast<int>(periods.size()); }
  int columns() const { return static_cast<int>(stats.size()); }
  // The first column of a band.
  int bandStart(int band) const;
  int mark(int row, int band) const { return marks[static_cast<std::size_t>(row) * bands.size() + band]; }
};

// The omission of every column in rows first … first+count-1 (cut to the
// chart), row by row: how many rows since the column was last marked, the
// row itself included; 0 where the row marks it; row + 1 when no row up to
// it marked it. Reads only the rows asked for and one search a column.
std::vector<std::int32_t> visibleOmissions(const TrendChart& chart, int first, int count);

// The chart control's text: which chart it shows, whether lines join the
// marked digits, and the picture last asked of it ("id;lines;shot", ASCII).
struct TrendControl {
  int id = 0;
  bool lines = false;
  int shot = 0;  // raised to ask the view for a picture of what it shows
};
std::string encodeTrendControl(const TrendControl& control);
std::optional<TrendControl> decodeTrendControl(std::string_view text);

// A picture the view painted: 0xRRGGBB pixels, rows top first.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// The published charts, for any thread: the owner publishes a chart under
// its id (replacing the last one), the view finds it by the control's text.
// A picture the view painted for a shot goes to the receiver of the id.
class TrendCharts {
 public:
  static int newId();
  static void publish(int id, std::shared_ptr<const TrendChart> chart);
  static std::shared_ptr<const TrendChart> find(int id);
  static void setReceiver(int id, std::function<void(int shot, const Picture&)> receiver);
  static void deliver(int id, int shot, const Picture& picture);
  static void forget(int id);
};

}  // namespace zr::ui
