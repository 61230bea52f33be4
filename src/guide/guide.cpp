/*
 * Shows the guide in its own window; each open rebuilds the box's text from the Markdown, with
 * line ends made CR LF and the whole converted to GBK.
 */
#include "guide/guide.h"

#include "guide/guide_text.h"
#include "text/gbk.h"
#include "ui/forms.h"

namespace zr::guide {

std::string guideText(std::string_view markdown) {
  const std::string plain = guidePlainText(markdown);
  std::string shown;
  // A guess at the CRs to be added; more only makes the string grow.
  shown.reserve(plain.size() + plain.size() / 16);
  for (const char c : plain) {
    if (c == '\n') shown += '\r';
    shown += c;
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

}  // namespace zr::guide
