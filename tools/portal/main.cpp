// The demo results portal: answers the results page address of its layout
// with a day's draws, for the demo and for the tests. Listens on 127.0.0.1 only.
//
//   zr_portal [--port N] [--layout NAME] [--every SECONDS] [--days N] [--full]
//             [--delay MS] [--status CODE] [--truncate] [--norows] [--close] [--huge]
//             [--control FILE] [--log FILE]
//
// --port 0 picks a free port. The line "zr_portal ready http://127.0.0.1:PORT"
// on standard output tells that it accepts requests.
//
// --layout NAME chooses how the results are written and at which address; a
// portal serves one layout, so that several with different layouts run side
// by side (other addresses answer 404). Every layout carries the same number
// for the same day and period (draw_book.h):
//
//   classic  (the default) GBK HTML, earliest first, periods "038":
//              /kaijiang/kaijiang?lotId=255401&spanType=2&span=2026-12-13_2026-12-13
//              <tr><td class='gray'>038</td><td class='red big'>02827</td><td>...
//   utf8     UTF-8 HTML, newest first, periods "20261213-038", each digit in
//            a tag of its own; a second table holds another lottery's draw in
//            a row of class "fc3d" with the same cells:
//              /cqssc/20261213.html
//              <tr class="draw">
//                <td class="qh">20261213-038</td>
//                <td class="hm"><i>0</i><i>2</i><i>8</i><i>2</i><i>7</i></td>
//              </tr>
//   json     "application/json; charset=utf-8", earliest first, one draw a
//            line, periods "20261213038" ("draws":[] without results):
//              /api/draws?date=2026-12-13
//              {"date":"2026-12-13","lottery":"cqssc","name":"重庆时时彩","draws":[
//              {"issue":"20261213038","code":"0,2,8,2,7"}
//              ]}
//
// An address without a real day gets a page without draws. The program reads
// each layout with these settings of its section 网络 (its own template
// syntax):
//
//   classic  开奖网站=127.0.0.1:PORT
//   utf8     源1地址=http://127.0.0.1:PORT/cqssc/{日期8}.html
//            源1编码=UTF-8
//            源1行模板=<tr class="draw"> <td class="qh">{期号}</td> <td class="hm">{号码}</td> </tr>
//   json     源1地址=http://127.0.0.1:PORT/api/draws?date={日期}
//            源1编码=UTF-8
//            源1行模板={"issue":"{期号}","code":"{号码}"}
//
// The utf8 page's second table is there for a careless row template such as
// <td class="qh">{期号}</td> <td class="hm">{号码}</td>, which reads it too.
//
// Every other option works alike for every layout, and the log names the
// day as yyyy-mm-dd in each. An error page comes in the layout's own form
// (in json: {"status":503,"message":"服务暂不可用"}).
//
// Every portal serves two more lotteries besides its layout's, for the
// program's 彩种 (draw_book.h): /lottery/1440/20261213.html (1440 draws a
// day, four-digit periods) and /lottery/59/20261213.html, read with a
// section of their own:
//
//   [彩种:演示分分彩]                [彩种:演示五九彩]
//   每天期数=1440                    每天期数=59
//   源1名称=演示站                   源1名称=演示站
//   源1地址=http://127.0.0.1:PORT/lottery/1440/{日期8}.html   (59 for the other)
//   源1编码=UTF-8
//   源1行模板=<tr class="draw"><td class="qh">{期号}</td><td class="hm">{号码}</td></tr>
//
// --full, --days, --delay, --status and --log work for them as for the layout.
//
// For the tests: --control FILE names a file read anew at every request, with
// which a test makes pages fail and publishes draws while the portal runs
// (control.h); --log FILE appends a line for each results page answered
// (--huge aside): the day asked for (or "-"), then the status code and, for a
// page, its number of draws, or "cut"; e.g. "2014-03-13 200 41",
// "2014-03-13 503", "2014-03-12 cut".
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "control.h"
#include "draw_book.h"
#include "text/dates.h"
#include "text/gbk.h"

namespace {

using zr::text::Date;

// A layout: where its results page lives, which day a request asks for, and
// how its pages are written.
struct Layout {
  const char* name;
  const char* route;  // the results page's path, a pattern as httplib takes it
  const char* contentType;
  std::optional<Date> (*dayOf)(const httplib::Request&);  // nothing: no real day named
  std::string (*page)(const Date& day, int count, bool withRows);
  std::string (*errorPage)(int status);
};

// A day written as dayText writes it, "2026-12-13", and no other way.
std::optional<Date> canonicalDay(const std::string& text) {
  const auto day = zr::text::parseDate(text);
  if (!day || zr::text::dayText(*day) != text) return std::nullopt;
  return day;
}

// "2014-03-13_2014-03-13" -> the day, when both halves name the same real date.
bool dayOfSpan(const std::string& span, Date& day) {
  const std::size_t bar = span.find('_');
  if (bar == std::string::npos || span.substr(0, bar) != span.substr(bar + 1)) return false;
  const auto parsed = zr::text::parseDate(span.substr(0, bar));
  if (!parsed) return false;
  day = *parsed;
  return true;
}

std::optional<Date> classicDay(const httplib::Request& req) {
  Date day;
  if (req.get_param_value("lotId") != "255401" || req.get_param_value("spanType") != "2" ||
      !dayOfSpan(req.get_param_value("span"), day)) {
    return std::nullopt;
  }
  return day;
}

std::optional<Date> utf8Day(const httplib::Request& req) {
  if (req.matches.size() < 2) return std::nullopt;
  const std::string digits = req.matches[1];
  if (digits.size() != 8 || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return canonicalDay(digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2));
}

std::optional<Date> jsonDay(const httplib::Request& req) { return canonicalDay(req.get_param_value("date")); }

std::string classicError(int status) {
  return "<html><body><h1>" + std::to_string(status) + "</h1>" + GBK("服务暂不可用") + "</body></html>\n";
}
// UTF-8, as the literal stands in the source.
std::string utf8Error(int status) {
  return "<html><head><meta charset=\"utf-8\"></head><body><h1>" + std::to_string(status) +
         "</h1>服务暂不可用</body></html>\n";
}
std::string jsonError(int status) {
  return "{\"status\":" + std::to_string(status) + ",\"message\":\"服务暂不可用\"}\n";
}

const Layout kLayouts[] = {
    {"classic", "/kaijiang/kaijiang", "text/html; charset=gb2312", classicDay, zr::portal::resultsPage, classicError},
    {"utf8", R"(/cqssc/([^/]*)\.html)", "text/html; charset=utf-8", utf8Day, zr::portal::utf8Page, utf8Error},
    {"json", "/api/draws", "application/json; charset=utf-8", jsonDay, zr::portal::jsonPage, jsonError},
};

const Layout* layoutNamed(const std::string& name) {
  for (const Layout& layout : kLayouts) {
    if (name == layout.name) return &layout;
  }
  return nullptr;
}

struct Options {
  int port = 8080;
  const Layout* layout = &kLayouts[0];
  int everySeconds = 0;  // 0: the day's schedule
  int days = 30;         // how far back the history reaches
  bool full = false;     // every day complete, today included
  int delayMs = 0;
  int status = 0;  // 0: 200
  bool truncate = false, noRows = false, close = false, huge = false;
  std::string controlFile, logFile;
};

void usage() {
  std::fprintf(stderr,
               "usage: zr_portal [--port N] [--layout NAME] [--every SECONDS] [--days N] [--full] [--delay MS]\n"
               "                 [--status CODE] [--truncate] [--norows] [--close] [--huge] [--control FILE]\n"
               "                 [--log FILE]\n"
               "layouts (--layout NAME), each with its own results page address:\n"
               "  classic  GBK HTML, earliest first (the default)\n"
               "           /kaijiang/kaijiang?lotId=255401&spanType=2&span=2026-12-13_2026-12-13\n"
               "  utf8     UTF-8 HTML, newest first\n"
               "           /cqssc/20261213.html\n"
               "  json     JSON, earliest first\n"
               "           /api/draws?date=2026-12-13\n");
}

bool parseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto number = [&](int& out) {
      if (i + 1 >= argc) return false;
      char* end = nullptr;
      const long v = std::strtol(argv[++i], &end, 10);
      if (!end || *end || v < 0 || v > 1000000000) return false;
      out = static_cast<int>(v);
      return true;
    };
    auto path = [&](std::string& out) {
      if (i + 1 >= argc || !*argv[i + 1]) return false;
      out = argv[++i];
      return true;
    };
    bool ok = true;
    if (a == "--port")
      ok = number(o.port) && o.port <= 65535;
    else if (a == "--layout")
      ok = i + 1 < argc && (o.layout = layoutNamed(argv[++i])) != nullptr;
    else if (a == "--every")
      ok = number(o.everySeconds);
    else if (a == "--days")
      ok = number(o.days);
    else if (a == "--delay")
      ok = number(o.delayMs);
    else if (a == "--status")
      ok = number(o.status) && o.status >= 100 && o.status <= 599;
    else if (a == "--full")
      o.full = true;
    else if (a == "--truncate")
      o.truncate = true;
    else if (a == "--norows")
      o.noRows = true;
    else if (a == "--close")
      o.close = true;
    else if (a == "--huge")
      o.huge = true;
    else if (a == "--control")
      ok = path(o.controlFile);
    else if (a == "--log")
      ok = path(o.logFile);
    else
      ok = false;
    if (!ok) return false;
  }
  return true;
}

struct LocalNow {
  Date today;
  int seconds = 0;  // since midnight
};

LocalNow localNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}, tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec};
}

// The draws published for a day: a whole day before today, today's by the
// schedule (or, with --every, one more every few seconds since the start),
// unless the control file says how many today's page holds.
class Publisher {
 public:
  explicit Publisher(const Options& o) : options_(o), start_(std::chrono::steady_clock::now()) {
    const LocalNow now = localNow();
    startCount_ = zr::portal::scheduledCount(now.seconds);
    if (startCount_ > zr::portal::kDrawsPerDay / 2) startCount_ = zr::portal::kDrawsPerDay / 2;
  }

  int count(const Date& day, const zr::portal::Control& control) const {
    const LocalNow now = localNow();
    const long age = zr::text::daysBetween(day, now.today);
    if (age < 0 || age > options_.days) return 0;
    if (age == 0 && control.today) return *control.today;
    if (age > 0 || options_.full) return zr::portal::kDrawsPerDay;
    if (options_.everySeconds <= 0) return zr::portal::scheduledCount(now.seconds);
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start_).count();
    const long n = startCount_ + elapsed / options_.everySeconds;
    return n < zr::portal::kDrawsPerDay ? static_cast<int>(n) : zr::portal::kDrawsPerDay;
  }

 private:
  Options options_;
  std::chrono::steady_clock::time_point start_;
  int startCount_ = 0;
};

void printReady(int port) {
  std::printf("zr_portal ready http://127.0.0.1:%d\n", port);
  std::fflush(stdout);
}

// The control file's directives, its mistakes told once on standard error.
class ControlFile {
 public:
  explicit ControlFile(std::string path) : path_(std::move(path)) {}

  zr::portal::Control read() {
    if (path_.empty()) return {};
    zr::portal::Control control = zr::portal::readControl(path_);
    std::string errors;
    for (const std::string& line : control.errors) errors += "zr_portal: control line not understood: " + line + "\n";
    std::lock_guard lock(mutex_);
    if (errors != lastErrors_) {
      std::fputs(errors.c_str(), stderr);
      lastErrors_ = errors;
    }
    return control;
  }

 private:
  std::string path_;
  std::mutex mutex_;
  std::string lastErrors_;
};

// --log: one line per results page answered.
class RequestLog {
 public:
  explicit RequestLog(const std::string& path) : file_(path.empty() ? nullptr : std::fopen(path.c_str(), "a")) {}
  ~RequestLog() {
    if (file_) std::fclose(file_);
  }
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;

  bool open() const { return file_ != nullptr; }

  void write(const std::string& line) {
    if (!file_) return;
    std::lock_guard lock(mutex_);
    std::fprintf(file_, "%s\n", line.c_str());
    std::fflush(file_);
  }

 private:
  std::FILE* file_;
  std::mutex mutex_;
};

// --close: accept and close every connection at once, without a response.
int runClosing(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 1;
  const int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0) {
    std::perror("zr_portal");
    close(fd);
    return 1;
  }
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  printReady(ntohs(address.sin_port));
  while (true) {
    const int client = accept(fd, nullptr, nullptr);
    if (client >= 0) close(client);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseArgs(argc, argv, options)) {
    usage();
    return 2;
  }
  if (options.close) return runClosing(options.port);

  Publisher publisher(options);
  ControlFile controlFile(options.controlFile);
  RequestLog log(options.logFile);
  if (!options.logFile.empty() && !log.open()) {
    std::fprintf(stderr, "zr_portal: cannot write %s\n", options.logFile.c_str());
    return 1;
  }
  httplib::Server server;
  const Layout& layout = *options.layout;
  const std::string contentType = layout.contentType;
  auto errorPage = [&](httplib::Response& res, int status) {
    res.status = status;
    res.set_content(layout.errorPage(status), contentType);
  };

  // The one handler of every layout: the layout only says which day is asked
  // for and writes the pages.
  server.Get(layout.route, [&](const httplib::Request& req, httplib::Response& res) {
    if (options.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options.delayMs));
    const std::optional<Date> asked = layout.dayOf(req);
    const bool known = asked.has_value();
    const Date day = asked.value_or(Date{});
    const std::string dayLabel = known ? zr::text::dayText(day) : "-";
    const bool isToday = known && day == localNow().today;

    using zr::portal::Failure;
    zr::portal::Control control = controlFile.read();
    const auto hangUntil = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (control.failureFor(dayLabel, isToday).kind == Failure::Hang &&
           std::chrono::steady_clock::now() < hangUntil) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      control = controlFile.read();
    }
    Failure failure = control.failureFor(dayLabel, isToday);
    if (failure.kind == Failure::Hang) failure = {Failure::Status, 504};
    if (failure.kind == Failure::Status) {
      errorPage(res, failure.status);
      log.write(dayLabel + " " + std::to_string(failure.status));
      return;
    }

    if (options.status != 0 && options.status != 200) {
      errorPage(res, options.status);
      log.write(dayLabel + " " + std::to_string(options.status));
      return;
    }
    if (options.huge) {
      // Far more than any client should keep: 64 MiB of a page that never ends.
      const std::size_t total = std::size_t{64} << 20;
      res.set_content_provider(total, contentType, [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        static const std::string filler(65536, 'x');
        const std::size_t n = std::min(length, filler.size());
        (void)offset;
        return sink.write(filler.data(), n);
      });
      return;
    }
    int count = 0;
    std::string page;
    if (known) {
      count = options.noRows ? 0 : std::min(publisher.count(day, control), zr::portal::kDrawsPerDay);
      page = layout.page(day, count, !options.noRows);
      if (options.truncate) page.resize(page.size() / 2);
    } else {
      page = layout.page(Date{2000, 1, 1}, 0, false);
    }
    if (failure.kind == Failure::Cut) {
      // The headers promise the whole page; half of it comes, then the
      // connection drops.
      const std::size_t size = page.size(), half = size / 2;
      res.set_header("Content-Length", std::to_string(size));
      res.set_content_provider(
          size, contentType, [page = std::move(page), half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset < half) sink.write(page.data() + offset, half - offset);
            return false;
          });
      log.write(dayLabel + " cut");
      return;
    }
    res.set_content(page, contentType);
    log.write(dayLabel + " 200 " + std::to_string(count));
  });
  // The other lotteries' pages.
  server.Get(R"(/lottery/(\d+)/(\d{8})\.html)", [&](const httplib::Request& req, httplib::Response& res) {
    if (options.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options.delayMs));
    const int drawsPerDay = std::atoi(req.matches[1].str().c_str());
    bool served = false;
    for (int d : zr::portal::kLotteryDays) served = served || d == drawsPerDay;
    const std::string digits = req.matches[2];
    const auto day = canonicalDay(digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2));
    if (!served || !day) {
      res.status = 404;
      return;
    }
    const std::string dayLabel = zr::text::dayText(*day);
    if (options.status != 0 && options.status != 200) {
      errorPage(res, options.status);
      log.write(dayLabel + " " + std::to_string(options.status));
      return;
    }
    const LocalNow now = localNow();
    const long age = zr::text::daysBetween(*day, now.today);
    int count = 0;
    if (age >= 0 && age <= options.days) {
      count = age > 0 || options.full ? drawsPerDay : zr::portal::lotteryScheduledCount(drawsPerDay, now.seconds);
      if (const auto published = controlFile.read().lotteryToday; age == 0 && published)
        count = std::min(*published, drawsPerDay);
    }
    res.set_content(zr::portal::lotteryPage(drawsPerDay, *day, count), "text/html; charset=utf-8");
    log.write(dayLabel + " 200 " + std::to_string(count));
  });

  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.status == 404) res.set_content("<html><body><h1>404 Not Found</h1></body></html>\n", "text/html");
  });

  int port = options.port;
  if (port == 0) {
    port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return 1;
  } else if (!server.bind_to_port("127.0.0.1", port)) {
    std::fprintf(stderr, "zr_portal: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  printReady(port);
  return server.listen_after_bind() ? 0 : 1;
}
