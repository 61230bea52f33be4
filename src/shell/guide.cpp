/*
 * Turns the guide's Markdown into the text the guide window's box shows, and opens that window
 * from the system menu. guideText works line by line, puts each lone image line's description in
 * place of the image, and converts the whole text to GBK. open() gives the window a setup step
 * that fills the box with that text.
 */
#include "shell/guide.h"

#include "text/gbk.h"
#include "ui/forms.h"

namespace zr::shell {
namespace {

// "![description](file)" alone on its line (blanks around it allowed): the
// description, or nothing when the line is not an image.
bool imageDescription(std::string_view line, std::string_view& description) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
  // The shortest image line, "![]()", has five characters; the description may be empty.
  if (line.size() < 5 || line.substr(0, 2) != "![" || line.back() != ')') return false;
  const std::size_t close = line.find("](");
  if (close == std::string_view::npos) return false;
  description = line.substr(2, close - 2);
  return true;
}

}  // namespace

std::string guideText(std::string_view markdown) {
  std::string shown;
  shown.reserve(markdown.size() + markdown.size() / 16);
  std::size_t at = 0;
  while (at < markdown.size()) {
    std::size_t end = markdown.find('\n', at);
    if (end == std::string_view::npos) end = markdown.size();
    std::string_view line = markdown.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view description;
    if (imageDescription(line, description)) {
      shown += "[图：";
      shown += description;
      shown += "]";
    } else {
      shown += line;
    }
    // A line gets "\r\n" only when a newline followed it, so "a\nb" becomes "a\r\nb" and a final
    // newline adds no empty line.
    if (end < markdown.size()) shown += "\r\n";
    at = end + 1;
  }
  return text::utf8ToGbk(shown);
}

void GuideWindow::install() {
  main_.on(mf::菜单_使用说明, ui::Event::Click, [this] { open(); });
}

std::shared_ptr<ui::FormModel> GuideWindow::window() { return window_.window(); }

void GuideWindow::open() {
  window_.open({}, [this](ui::FormModel& f) { f.setText(gf::编辑框_说明, guideText(markdown_)); });
}

}  // namespace zr::shell
