#pragma once
// The small reactions of the main window: the counters under the result
// boxes, the copy buttons and the draw-count guard of 编辑框_取开奖期.
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "shell/app.h"

namespace zr::search {

// The number of numbers in a result box: the pieces of its text split at
// single blanks.
std::size_t countResultNumbers(std::string_view text);
// A result's count as 标签_注数 shows it: the count and "注".
std::string resultCount(std::string_view result);

// The count under the result box as a value, for whoever reads it (the plan
// lines): none until the box first changed. Safe on any thread.
class ResultCount {
 public:
  void show(std::string count);
  std::optional<std::string> shown() const;

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> count_;
};

// Installs the handlers; the result box's counter keeps its count in count.
// planCopy, when given, makes the plan's copy out of the plan area's text
// (the plan subsystem leaves its day lines out).
void installCounters(ui::FormModel& form, platform::Clipboard& clipboard, ResultCount& count,
                     const std::function<std::string(std::string_view)>& planCopy = {});

}  // namespace zr::search
