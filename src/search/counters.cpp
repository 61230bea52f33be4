#include "search/counters.h"

#include <string>

#include "shell/messages.h"
#include "text/bytes.h"
#include "text/gbk.h"

namespace zr::search {
namespace {

std::string countOf(std::string_view numbers, const std::string& unit) {
  return text::formatInt(static_cast<long long>(countResultNumbers(numbers))) + unit;
}

// Refuses a draw window larger than the draw list. Emptying the box fires
// this handler again, which then stops at once. An empty list is one still
// to be filled (the window shows the remembered 方案 before the history and
// the sites have answered): no window is refused for it.
void guardDrawCount(ui::FormModel& form) {
  const int rows = form.rowCount(mf::列表_开奖);
  if (rows == 0 || text::readNumber(form.text(mf::编辑框_取开奖期)) <= rows) return;
  form.setText(mf::编辑框_取开奖期, "");
  form.setStatus(shell::kNoticePart, msg::tooFewDraws(rows));
}

}  // namespace

std::size_t countResultNumbers(std::string_view text) { return text::countPieces(text, " "); }

std::string resultCount(std::string_view result) {
  return text::formatInt(static_cast<long long>(countResultNumbers(result))) + GBK("注");
}

void CurrentResult::show(std::string numbers) {
  std::string count = resultCount(numbers);
  std::lock_guard lock(mutex_);
  shown_ = ShownResult{std::move(numbers), std::move(count)};
}

std::optional<ShownResult> CurrentResult::shown() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

std::string CurrentResult::numbers() const {
  std::lock_guard lock(mutex_);
  return shown_ ? shown_->numbers : std::string();
}

void installCounters(ui::FormModel& form, platform::Clipboard& clipboard, CurrentResult& result,
                     const std::function<std::string(std::string_view)>& planCopy) {
  struct Counter {
    int box, label;
    bool withUnit;
  };
  static constexpr Counter kCounters[] = {
      {mf::编辑框_结果, mf::标签_注数, true},
      {mf::编辑框_后三结果, mf::标签_后三注数, false},
      {mf::编辑框_后二结果, mf::标签_后二注数, false},
  };
  for (const Counter& c : kCounters) {
    form.on(c.box, ui::Event::TextChanged, [&form, &result, c] {
      const std::string numbers = form.text(c.box);
      const std::string shown = countOf(numbers, c.withUnit ? GBK("注") : std::string());
      if (c.box == mf::编辑框_结果) result.show(numbers);
      form.setText(c.label, GBK("注数：") + shown);
    });
  }

  struct CopyButton {
    int button, box;
  };
  static constexpr CopyButton kCopyButtons[] = {
      {mf::按钮_复制号码, mf::编辑框_结果},
      {mf::按钮_复制后三结果, mf::编辑框_后三结果},
      {mf::按钮_复制后二结果, mf::编辑框_后二结果},
      {mf::按钮_复制计划, mf::编辑框_计划区},
  };
  // A clipboard held by another program leaves the copy undone, silently.
  for (const CopyButton& b : kCopyButtons) {
    form.on(b.button, ui::Event::Click, [&form, &clipboard, b, planCopy] {
      clipboard.setText(b.box == mf::编辑框_计划区 && planCopy ? planCopy(form.text(b.box)) : form.text(b.box));
    });
  }

  form.on(mf::编辑框_取开奖期, ui::Event::TextChanged, [&form] { guardDrawCount(form); });
}

}  // namespace zr::search
