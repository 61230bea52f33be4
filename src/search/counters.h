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

// The result as the result box shows it: its numbers and their count as
// 标签_注数 says it ("800注").
struct ShownResult {
  std::string numbers, count;
};

// The current result, the one value the plan lines and the pending line
// read: what the result box shows, a search's numbers or what the player
// typed or pasted there (the box's handler takes every change). None until
// the box first changed. Safe on any thread.
class CurrentResult {
 public:
  void show(std::string numbers);
  std::optional<ShownResult> shown() const;
  // The numbers shown, empty before any.
  std::string numbers() const;

 private:
  mutable std::mutex mutex_;
  std::optional<ShownResult> shown_;
};

// Installs the handlers; the result box's changes are taken into result.
// planCopy, when given, makes the plan's copy out of the plan area's text
// (the plan subsystem leaves its day lines out).
void installCounters(ui::FormModel& form, platform::Clipboard& clipboard, CurrentResult& result,
                     const std::function<std::string(std::string_view)>& planCopy = {});

}  // namespace zr::search
