#pragma once
// The results sources: the sites the draws are read from, in the order they
// are asked, and the proxy the requests go through. They live in the
// settings file's section 网络:
//
//   开奖网站=kj.example.com:8080     the built-in source on that host (first)
//   源1名称=备用站                    then 源1, 源2, ... in order
//   源1地址=https://data.example.org/cqssc/{日期8}.html
//   源1编码=UTF-8                     GBK, UTF-8 or 自动 (from the page's charset)
//   源1行模板=<tr><td>{期号}</td><td>*</td><td class="num">{号码}</td></tr>
//   代理=host:port                    absent: the system's proxy; 直连: none
//
// With neither 开奖网站 nor a numbered source, the built-in source on the
// default host is the one source, so every older settings file reads as
// before.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"
#include "shell/ini_file.h"
#include "shell/lottery.h"

namespace zr::draws {

enum class PageEncoding { Auto, Gbk, Utf8 };

struct ResultsSource {
  std::string name;  // GBK
  // The built-in source: its host (and port, optionally a scheme and a path
  // prefix), to which the results page's fixed path is added. Any other: an
  // address template holding {日期} (2026-12-13) or {日期8} (20261213).
  std::string address;
  PageEncoding encoding = PageEncoding::Auto;
  std::string rowTemplate;  // GBK; unused by the built-in source
  bool builtIn = false;
  // The settings file's text for the encoding, kept when it is not one the
  // program knows, so that the problem can name it.
  std::string encodingText;
};

// What is wrong with an address typed for a source.
enum class AddressProblem {
  None,
  Empty,
  BlankOrControl,  // a blank or a control character inside it
  Scheme,          // a scheme other than http:// or https://
  Malformed,       // no host, a bad port, or a character an address cannot hold
};

struct CheckedAddress {
  std::string address;  // trimmed of blanks at its ends and of trailing "/"
  AddressProblem problem = AddressProblem::None;
};

// Checks a typed address of the built-in source (GBK): a host, host:port,
// or an http:// or https:// address, each optionally with a path prefix but
// without a query (the results page's own path and query follow it).
CheckedAddress checkPortalAddress(std::string_view typed);

// The default host of the built-in source, and its name.
const std::string& defaultPortalHost();
const std::string& builtInSourceName();

// Why a source cannot be used.
enum class SourceProblem {
  None,
  NoName,
  AddressEmpty,
  AddressNoDay,      // neither {日期} nor {日期8}
  AddressMalformed,  // blanks, a scheme other than http(s), no host, a bad port
  TemplateFields,    // not both {期号} and {号码}, or one of them twice
  TemplateNoTextFirst,
  TemplateNoTextAfterField,
  TemplateTooLong,
  UnknownEncoding,
};
SourceProblem checkSource(const ResultsSource& source);
// What the player reads about a problem of the named source (GBK).
std::string sourceProblemText(const ResultsSource& source, SourceProblem problem);

struct ProxySetting {
  enum class Kind { System, Direct, Given } kind = Kind::System;
  std::string hostPort;  // Given only
};
// The 代理 value: empty gives System, 直连 Direct, host:port Given; nothing
// when it is none of these.
std::optional<ProxySetting> parseProxy(std::string_view value);
std::string proxyValue(const ProxySetting& proxy);

// The section 网络 as the program reads it.
struct NetworkSettings {
  std::vector<ResultsSource> sources;  // every configured source in order, usable or not
  ProxySetting proxy;
  bool badProxy = false;  // 代理 held something else; the system's proxy is used
  // The lottery whose sources these are: the built-in one's are the section
  // 网络's, another's the numbered sources of its section [彩种:名称].
  shell::Lottery lottery = shell::builtInLottery();
};

NetworkSettings readNetworkSettings(const shell::IniFile& ini);
// The sources of the lottery of that name (the proxy is always 网络's); the
// built-in lottery's for an empty name or one the file does not declare
// playable.
NetworkSettings readNetworkSettings(const shell::IniFile& ini, std::string_view lotteryName);
// The numbered sources of a lottery's section as they stand.
std::vector<ResultsSource> readLotterySources(const shell::IniFile& ini, std::string_view lotteryName);
// Writes a lottery's section: 每天期数 and its numbered sources from 1.
void writeLotterySettings(shell::IniFile& ini, const shell::Lottery& lottery,
                          const std::vector<ResultsSource>& sources);
// Reads the settings file's bytes (nothing: no file).
NetworkSettings readNetworkSettings(const std::optional<std::string>& settingsBytes);
// Writes the section 网络: 开奖网站 (emptied when there is no built-in source
// with an address), the numbered sources renumbered from 1 with the keys of
// numbers no longer used removed, and 代理. Every other key and section stays.
void writeNetworkSettings(shell::IniFile& ini, const NetworkSettings& settings);

// The section 网络 of the settings file as the retrievals read it: the file
// is read at every request, so that the sources the sources window saved and
// what the player typed into the file while the program runs are used by the
// next one, but the section is parsed again only when the file's bytes have
// changed. Safe on any thread.
class NetworkSettingsFile {
 public:
  explicit NetworkSettingsFile(platform::FileSystem& files) : files_(files) {}
  NetworkSettingsFile(const NetworkSettingsFile&) = delete;
  NetworkSettingsFile& operator=(const NetworkSettingsFile&) = delete;

  // The section as the settings file holds it now (no file, or one that
  // cannot be read: as an empty one), for the lottery played.
  NetworkSettings current();
  // The lottery whose sources current() gives from now on (empty: the
  // built-in one).
  void play(std::string lotteryName);
  std::string lotteryName();

 private:
  platform::FileSystem& files_;
  std::mutex mutex_;
  bool read_ = false;                 // settings_ was parsed from bytes_
  std::optional<std::string> bytes_;  // the file as last parsed
  NetworkSettings settings_;
  std::string lotteryName_;
};

// The sources a retrieval asks, in order: the usable ones, or the built-in
// source on the default host when none is configured at all for the
// built-in lottery.
std::vector<ResultsSource> sourcesToAsk(const NetworkSettings& settings);
// The configured sources that cannot be used, with their problems.
struct SkippedSource {
  ResultsSource source;
  SourceProblem problem = SourceProblem::None;
};
std::vector<SkippedSource> skippedSources(const NetworkSettings& settings);

// The address of a source's page for one day (yyyy-mm-dd).
std::string pageAddress(const ResultsSource& source, const std::string& day);

}  // namespace zr::draws
