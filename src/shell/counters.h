#pragma once
// The small reactions of the main window: the counters under the result
// boxes, the copy buttons and the draw-count guard of 编辑框_取开奖期.
#include <cstddef>
#include <string>
#include <string_view>

#include "shell/app.h"

namespace zr::shell {

// The number of numbers in a result box: the pieces of its text split at
// single blanks.
std::size_t countResultNumbers(std::string_view text);
// A result's count as 标签_注数 shows it: the count and "注".
std::string resultCount(std::string_view result);
// The caption of 标签_注数 for a result: "注数：" and its count.
std::string resultCountCaption(std::string_view result);

// Installs the handlers.
void installCounters(ui::FormModel& form, platform::Clipboard& clipboard);

}  // namespace zr::shell
