// Start-up against the demo portal over the real transport.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "draws/retrieval.h"
#include "support/headless.h"
#include "text/gbk.h"
#include "web/fetch.h"
#include "web/transport.h"

namespace zr::draws {
namespace {

// zr_portal from ZR_PORTAL, or beside this build's tests.
std::string portalBinary() {
  // The environment variable takes precedence over the path found beside the test binary.
  if (const char* path = std::getenv("ZR_PORTAL")) return path;  // NOLINT(concurrency-mt-unsafe): before any thread
  std::error_code error;
  // /proc/self/exe resolves to the running test binary. For build/tests/x the portal is looked for
  // at build/tools/zr_portal.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  // An empty path makes REQUIRE_PORTAL skip the test.
  if (error) return {};
  return (self.parent_path().parent_path() / "tools" / "zr_portal").string();
}

// A portal process on a free port, ended when the test ends.
class PortalProcess {
 public:
  // Spawns the binary with its stdout on a pipe, reads until the first newline or 20 seconds pass,
  // and takes the port from after the last colon of that line. args is taken by value because the
  // binary is put in front as argv[0].
  bool start(const std::string& binary, std::vector<std::string> args) {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout becomes the pipe's write end. The child's copy of the read end is closed,
    // so only the parent reads.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    args.insert(args.begin(), binary);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // argv points into the strings in args, so args must not change until posix_spawn returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end, so read returns 0 once the child has exited or closed
    // stdout, instead of waiting until the deadline.
    close(out[1]);
    if (rc != 0) {
      close(out[0]);
      // Keeps the destructor from signalling a process that was never started.
      pid_ = -1;
      return false;
    }
    // The ready line names the port.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{out[0], POLLIN, 0};
      // A poll that times out after 100 ms only re-checks the deadline.
      if (poll(&p, 1, 100) <= 0) continue;
      char c[256];
      const ssize_t n = read(out[0], c, sizeof c);
      // 0 means end of file and a negative value means an error; either ends the wait.
      if (n <= 0) break;
      line.append(c, static_cast<std::size_t>(n));
    }
    close(out[0]);
    const std::size_t colon = line.rfind(':');
    if (line.find("ready") == std::string::npos || colon == std::string::npos) return false;
    port_ = std::atoi(line.c_str() + colon + 1);
    // A line without a number gives 0 and fails the start, but the process stays running until the
    // destructor ends it.
    return port_ > 0;
  }
  // SIGTERM, then waitpid so that the child is reaped before the test goes on.
  ~PortalProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// Lives as long as the process, as the program's own does: a request
// abandoned at its time-out may still use it while the process exits.
web::HttpTransport& realTransport() {
  // Built once on the first call, even with concurrent callers, and released from its owner so
  // that it is never deleted.
  static web::HttpTransport* const transport = web::makeSystemTransport().release();
  return *transport;
}

// A headless program whose requests go over the real transport to the portal.
struct PortalWorld {
  // Declared first, because network below is built from h.files and members are built in
  // declaration order.
  testing::Headless h;
  DrawList list;
  NetworkSettingsFile network{h.files};
  explicit PortalWorld(int port) {
    // Every request of the headless program goes over the real transport with a token that is
    // never cancelled. The fake handler therefore returns only when the real answer or the
    // transport's own time-out comes.
    h.http.setHandler([](const web::HttpRequest& request) {
      web::CancelToken never;
      return realTransport().perform(request, never);
    });
    // Points the settings at the portal started for this test, on its own port.
    h.files.put(GBK("D:\\保存配置ZRTK.ini"), GBK("[网络]\r\n开奖网站=127.0.0.1:") + std::to_string(port) + "\r\n");
    // The hook captures this, so the world must outlive any running retrieval; the destructor
    // stops h first for that reason.
    h.app.hooks.retrievalRoutine = [this] { refreshDrawList(h.services, network, h.main(), list); };
    installDayRange(h.services.clock, h.main(), list);
    shell::installShell(h.app);
  }
  ~PortalWorld() { h.stop(); }
};

// Every day of the history complete: the tests' today lies years back.
const std::vector<std::string> kFullHistory = {"--port", "0", "--full", "--days", "100000"};

// Declares the named variable in the enclosing test. Because this is a macro, GTEST_SKIP returns
// from the test body itself when the binary path is empty or missing.
#define REQUIRE_PORTAL(binary)               \
  const std::string binary = portalBinary(); \
  if ((binary).empty() || !std::filesystem::exists(binary)) GTEST_SKIP() << "zr_portal is not built"

TEST(RetrievalPortalTest, StartUpFillsTheListFromTwoDays) {
  REQUIRE_PORTAL(binary);
  PortalProcess portal;
  ASSERT_TRUE(portal.start(binary, kFullHistory));
  PortalWorld world(portal.port());
  world.h.main().open();
  // Opening the main window starts the retrieval, and the wait allows it up to 60000.
  ASSERT_TRUE(world.h.runUntilIdle(60000));

  auto& form = world.h.main();
  // Two days of 120 draws each.
  ASSERT_EQ(form.rowCount(mf::列表_开奖), 240);
  for (int i = 0; i < 240; ++i) {
    char period[8];
    // Periods run 001 to 120 and then start again: i = 119 gives "120", and i = 120 gives "001".
    std::snprintf(period, sizeof period, "%03d", i % 120 + 1);
    ASSERT_EQ(form.cell(mf::列表_开奖, i, 0), period) << i;
    ASSERT_EQ(form.cell(mf::列表_开奖, i, 1).size(), 3u) << i;
  }
  EXPECT_EQ(form.text(mf::标签_最新一期期号), "120");
  const std::string latest = form.text(mf::标签_最新一期号码);
  ASSERT_EQ(latest.size(), 5u);
  // The latest number has five digits, and its last three must equal the second column of the last
  // row. For example, "12345" gives "345".
  EXPECT_EQ(latest.substr(2), form.cell(mf::列表_开奖, 239, 1));
  EXPECT_EQ(form.status(shell::kNoticePart), GBK("温馨提示：<开奖获取完毕!>"));
  EXPECT_TRUE(form.enabled(mf::按钮_手动更新));
}

struct FaultCase {
  const char* mode;
  // Inclusive bounds on the row count after start-up.
  int minRows, maxRows;  // over the two days
};

TEST(RetrievalPortalTest, FaultModesGiveFewOrNoRowsAndNeverHang) {
  REQUIRE_PORTAL(binary);
  const FaultCase cases[] = {
      {"--status", 0, 0}, {"--norows", 0, 0}, {"--close", 0, 0}, {"--huge", 0, 0}, {"--truncate", 2, 239},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.mode);
    std::vector<std::string> args = kFullHistory;
    args.push_back(c.mode);
    // Only --status takes a value, the code to answer with.
    if (std::string(c.mode) == "--status") args.push_back("503");
    PortalProcess portal;
    ASSERT_TRUE(portal.start(binary, args));
    PortalWorld world(portal.port());
    world.h.main().open();
    ASSERT_TRUE(world.h.runUntilIdle(60000));
    auto& form = world.h.main();
    const int rows = form.rowCount(mf::列表_开奖);
    EXPECT_GE(rows, c.minRows);
    EXPECT_LE(rows, c.maxRows);
    EXPECT_TRUE(form.enabled(mf::按钮_手动更新));
    // The no-draws notice is checked only when nothing at all came.
    if (rows == 0) {
      EXPECT_EQ(form.status(shell::kNoticePart), GBK("温馨提示：未获取到开奖,请检查网络或日期!"));
    }
  }
}

TEST(RetrievalPortalTest, SlowPortalTimesOut) {
  REQUIRE_PORTAL(binary);
  PortalProcess portal;
  std::vector<std::string> args = kFullHistory;
  // The portal delays by 3000 while the fetch allows 1 second, so the fetch must end as TimedOut
  // and not as answered.
  args.insert(args.end(), {"--delay", "3000"});
  ASSERT_TRUE(portal.start(binary, args));
  web::FetchOptions options;
  options.timeoutSeconds = 1;
  const std::string address = resultsAddress("127.0.0.1:" + std::to_string(portal.port()), "2014-03-13");
  EXPECT_EQ(web::fetchPage(realTransport(), address, options).end, web::FetchEnd::TimedOut);
}

TEST(RetrievalPortalTest, OtherPathsAre404) {
  REQUIRE_PORTAL(binary);
  PortalProcess portal;
  ASSERT_TRUE(portal.start(binary, kFullHistory));
  // No layout's address uses the path /x, so the portal must answer with a 404 status line and a
  // body that mentions 404.
  const web::FetchResult result = web::fetchPage(realTransport(), "127.0.0.1:" + std::to_string(portal.port()) + "/x");
  EXPECT_EQ(result.headers.substr(0, 12), "HTTP/1.1 404");
  EXPECT_NE(result.body.find("404"), std::string::npos);
}

// The portal's layouts: where each keeps a day's page, and how a row of it
// reads (period, then the number's digits, tags and commas aside).
struct PortalLayout {
  const char* name;
  // Builds a layout's address for one day. The capture-less lambdas in kLayouts convert to this
  // function pointer.
  std::string (*path)(const std::string& day);  // day as yyyy-mm-dd
  const char* contentType;
  // Regular expression with group 1 for the period and group 2 for the number.
  const char* row;
  // For example, the utf8 layout's period "20140313-007" is this prefix followed by three digits.
  const char* periodPrefix;  // before the three digits, for 2014-03-13
  bool newestFirst;
};

// "2014-03-13" gives "20140313".
std::string eightDigits(const std::string& day) {
  std::string digits = day;
  std::erase(digits, '-');
  return digits;
}

// classic has bare three-digit periods in table cells. utf8 wraps each digit in <i> tags, lists
// the newest draw first and prefixes the day and a dash. json gives the day and three digits as
// "issue" and comma-separated digits as "code".
const PortalLayout kLayouts[] = {
    {"classic",
     [](const std::string& day) { return "/kaijiang/kaijiang?lotId=255401&spanType=2&span=" + day + "_" + day; },
     "text/html; charset=gb2312", R"re(<td class='gray'>(\d+)</td><td class='red big'>(\d+)</td>)re", "", false},
    {"utf8", [](const std::string& day) { return "/cqssc/" + eightDigits(day) + ".html"; }, "text/html; charset=utf-8",
     R"re(<tr class="draw">\s*<td class="qh">([\d-]+)</td>\s*<td class="hm">((?:<i>\d</i>)+)</td>\s*</tr>)re",
     "20140313-", true},
    {"json", [](const std::string& day) { return "/api/draws?date=" + day; }, "application/json; charset=utf-8",
     R"re(\{"issue":"(\d+)","code":"([\d,]+)"\})re", "20140313", false},
};

// The page's draws in page order: the period's last three digits and the number.
std::vector<std::pair<std::string, std::string>> drawsOf(const PortalLayout& layout, const std::string& page) {
  std::vector<std::pair<std::string, std::string>> draws;
  const std::regex row(layout.row);
  for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator(); ++it) {
    std::string period = (*it)[1], number = (*it)[2];
    // Each period must be exactly its layout's prefix plus three characters.
    EXPECT_EQ(period.size(), std::string(layout.periodPrefix).size() + 3) << period;
    EXPECT_TRUE(period.starts_with(layout.periodPrefix)) << period;
    // Drops tags and commas alike. "<i>1</i><i>2</i>" gives "12", and "1,2" gives "12".
    std::erase_if(number, [](char c) { return c < '0' || c > '9'; });
    // Keeps the period's last three characters; for example, "20140313-007" gives "007". The min
    // covers a period shorter than three.
    draws.emplace_back(period.substr(period.size() - std::min<std::size_t>(3, period.size())), number);
  }
  return draws;
}

std::string contentTypeOf(const std::string& headers) {
  // The search is case-sensitive, and 14 is the length of "Content-Type: ". The value runs up to
  // the next CRLF, and a missing header gives an empty string.
  const std::size_t at = headers.find("Content-Type: ");
  return at == std::string::npos ? std::string() : headers.substr(at + 14, headers.find("\r\n", at) - at - 14);
}

// Each layout is run in its own portal. Its day page must be a 200 with the layout's content type
// and 120 draws in the layout's order. Once sorted, the draws must equal those of the first
// layout, classic.
TEST(PortalLayoutTest, EveryLayoutCarriesTheSameDraws) {
  REQUIRE_PORTAL(binary);
  std::vector<std::pair<std::string, std::string>> classic;
  for (const PortalLayout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    std::vector<std::string> args = kFullHistory;
    args.insert(args.end(), {"--layout", layout.name});
    PortalProcess portal;
    ASSERT_TRUE(portal.start(binary, args));
    const std::string site = "http://127.0.0.1:" + std::to_string(portal.port());
    const web::FetchResult fetched = web::fetchPage(realTransport(), site + layout.path("2014-03-13"));
    EXPECT_EQ(fetched.status, 200);
    EXPECT_EQ(contentTypeOf(fetched.headers), layout.contentType);
    auto draws = drawsOf(layout, fetched.body);
    ASSERT_EQ(draws.size(), 120u);
    EXPECT_TRUE(std::is_sorted(draws.begin(), draws.end(), [&](const auto& a, const auto& b) {
      return layout.newestFirst ? a.first > b.first : a.first < b.first;
    }));
    // Sorting removes the newest-first order, so that the layouts can be compared pair by pair.
    std::sort(draws.begin(), draws.end());
    if (classic.empty()) {
      classic = draws;
    } else {
      EXPECT_EQ(draws, classic);
    }
    // Each portal answers its own layout's address only.
    for (const PortalLayout& other : kLayouts) {
      if (&other == &layout) continue;
      EXPECT_EQ(web::fetchPage(realTransport(), site + other.path("2014-03-13")).status, 404) << other.name;
    }
  }
}

// The failures a test asks for through the control file, and the log, work
// alike in every layout; an address without a real day gets a page without
// draws.
TEST(PortalLayoutTest, FailuresAndLogInEveryLayout) {
  REQUIRE_PORTAL(binary);
  char folder[] = "/tmp/zr_portal_layout_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::filesystem::path control = std::filesystem::path(folder) / "control";
  const std::filesystem::path log = std::filesystem::path(folder) / "log";
  const auto writeControl = [&](const std::string& text) { std::ofstream(control, std::ios::trunc) << text; };
  for (const PortalLayout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    // The log is removed before each layout, so it holds only this portal's lines.
    std::filesystem::remove(log);
    writeControl("");
    std::vector<std::string> args = kFullHistory;
    args.insert(args.end(), {"--layout", layout.name, "--control", control.string(), "--log", log.string()});
    PortalProcess portal;
    ASSERT_TRUE(portal.start(binary, args));
    const std::string site = "http://127.0.0.1:" + std::to_string(portal.port());

    // The control file is rewritten between fetches, and the test expects each change to hold from
    // the next request on.
    writeControl("fail-all 503\n");
    const web::FetchResult failed = web::fetchPage(realTransport(), site + layout.path("2014-03-13"));
    EXPECT_NE(failed.body, "");
    EXPECT_EQ(failed.status, 503);
    writeControl("fail-all cut\n");
    const web::FetchResult cut = web::fetchPage(realTransport(), site + layout.path("2014-03-12"));
    EXPECT_NE(cut.end, web::FetchEnd::Answered);
    writeControl("");
    // 2014-02-30 is not a real day, so its page must come with status 200, a body, and no rows
    // that match the layout.
    const web::FetchResult empty = web::fetchPage(realTransport(), site + layout.path("2014-02-30"));
    EXPECT_EQ(empty.status, 200);
    EXPECT_TRUE(drawsOf(layout, empty.body).empty());
    EXPECT_FALSE(empty.body.empty());

    std::ifstream in(log);
    const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // One line per request in the order made. The answer with no day shows as "- 200 0".
    EXPECT_EQ(lines, "2014-03-13 503\n2014-03-12 cut\n- 200 0\n");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zr::draws
