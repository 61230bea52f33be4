#pragma once
// The results sources as the player sets them: the window opened from the
// main window's system menu ("开奖网站…") with the list of sources, the
// chosen one edited below it, the proxy, a test of the chosen source and the
// save into the settings file's section 网络; and the notice at start-up
// when no source has been set.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draws/sources.h"
#include "platform/services.h"
#include "shell/app.h"
#include "shell/tool_window.h"
#include "text/dates.h"
#include "ui/form_model.h"
#include "ui/forms.h"
#include "web/transport.h"

namespace zr::draws {

// The sources as the window edits them: the built-in source first, where it
// stays and from where it cannot be removed, then the numbered ones in order.
// Each remembers how its last test in the window went.
class SourceList {
 public:
  // From the section as read: its built-in source (with an empty address
  // when the file names none) and its numbered sources.
  explicit SourceList(const NetworkSettings& settings);

  int size() const { return static_cast<int>(entries_.size()); }
  const ResultsSource& at(int i) const { return entries_.at(static_cast<std::size_t>(i)).source; }
  ResultsSource& at(int i) { return entries_.at(static_cast<std::size_t>(i)).source; }
  // A source's identity, which stays with it when it moves; -1 out of range.
  std::int64_t idAt(int i) const;
  int indexOf(std::int64_t id) const;  // -1 when it is gone

  // Appends a numbered source named 源N, N the first number that no source
  // is named by; returns its place.
  int add();
  bool canRemove(int i) const;
  bool canMoveUp(int i) const;
  bool canMoveDown(int i) const;
  // Each does nothing and returns false where it cannot be done.
  bool remove(int i);
  bool moveUp(int i);
  bool moveDown(int i);

  // A test of the source with that id ended; tested is the source as it was
  // tested, noDraw whether a page came and no draw could be read from it.
  void noteTest(std::int64_t id, const ResultsSource& tested, bool noDraw);
  // The source's last test found no draw, and it has not changed since.
  bool failedLastTest(int i) const;

  // Why the list cannot be saved: the first source with a problem or a
  // failed last test, and what the player reads about it. The built-in
  // source without an address is no problem: it is not set.
  struct Refusal {
    int row = 0;
    std::string text;  // GBK
  };
  std::optional<Refusal> refusal() const;

  // The section as it is saved.
  NetworkSettings settings(const ProxySetting& proxy) const;

 private:
  struct Entry {
    std::int64_t id = 0;
    ResultsSource source;
    std::optional<ResultsSource> failedAs;  // the source as its failed last test saw it
  };
  std::vector<Entry> entries_;
  std::int64_t nextId_ = 1;
};

// The proxy as the window's boxes give it: 直连 ticked, none; an empty box,
// the system's; otherwise the box's host:port. Nothing when the box holds
// something else.
std::optional<ProxySetting> proxyFromBoxes(std::string_view typed, bool direct);

// The first lines of a page that hold more than blanks, without the blanks
// at their ends, each cut to at most maxBytes on a character boundary,
// joined by CR LF: what the window shows of a page so that a row can be
// copied from it.
std::string pageStart(std::string_view page, std::size_t maxLines = 15, std::size_t maxBytes = 120);

// What a test of a source found: the result line (GBK, two lines at most),
// the start of the page it read, and whether a page came without a draw
// that could be read from it.
struct SourceTest {
  std::string result;
  std::string pageStart;
  bool noDraw = false;
};
// Fetches today's page from the source through the proxy, and yesterday's
// when today's came without a draw. Blocks for up to twice timeoutSeconds.
SourceTest testSource(web::HttpTransport& http, const text::Date& today, const ResultsSource& source,
                      const ProxySetting& proxy, int timeoutSeconds,
                      const shell::Lottery& lottery = shell::builtInLottery());

// Writes the section 网络 into the settings file, every other section and key
// kept, as one whole-file write. False when the file could not be read or
// written; nothing is changed then.
bool saveNetworkSettings(platform::FileSystem& files, const NetworkSettings& settings);

class SourcesWindow {
 public:
  SourcesWindow(platform::Services& svc, ui::FormModel& main, shell::Workers& workers, const shell::Hooks& hooks)
      : svc_(svc), main_(main), workers_(workers), window_(svc, hooks, ui::sourcesFormDef()) {}
  SourcesWindow(const SourcesWindow&) = delete;
  SourcesWindow& operator=(const SourcesWindow&) = delete;

  // The system menu's "开奖网站…" opens the window.
  void install();
  // Opens the window (UI thread); while one is open, no second one opens.
  void open();
  // The window last opened, for tests.
  std::shared_ptr<ui::FormModel> window();

  // At the end of the start-up retrieval: when no source is set, the notice
  // part says where to set it.
  void hintWhenUnset();

  // The lottery played (its name), and what 保存并玩这个彩种 does once the
  // window has saved: the main window plays the lottery chosen.
  void onPlay(std::function<std::string()> current, std::function<void(const shell::Lottery&)> play) {
    current_ = std::move(current);
    play_ = std::move(play);
  }
  // Told after each save (UI thread): the lotteries of the settings file
  // may have changed.
  void whenSaved(std::function<void()> saved) { saved_ = std::move(saved); }

 private:
  struct Session;
  void fill(ui::FormModel& form, Session& session);
  void test(const std::shared_ptr<ui::FormModel>& form, const std::shared_ptr<Session>& session);
  // False when nothing was saved (a problem to mend, or the file).
  bool save(ui::FormModel& form, Session& session);

  platform::Services& svc_;
  ui::FormModel& main_;
  shell::Workers& workers_;
  shell::ToolWindow window_;
  std::function<std::string()> current_;
  std::function<void(const shell::Lottery&)> play_;
  std::function<void()> saved_;
};

}  // namespace zr::draws
