/*
 * Turns the network part of the settings file into results sources and a proxy, and writes them
 * back. The built-in source is one key holding a host; other sources are numbered groups of four
 * keys (name, address, encoding, row template). checkSource validates each source in a fixed
 * order, and sourcesToAsk keeps only those that pass. NetworkSettingsFile caches the parsed
 * settings under a mutex and reparses only when the file's bytes or the chosen lottery change.
 * pageAddress builds one day's address for a source.
 */
#include "draws/sources.h"

#include "draws/retrieval.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "text/bytes.h"
#include "text/dates.h"
#include "text/gbk.h"
#include "web/row_template.h"

namespace zr::draws {
namespace {

// Numbered sources are looked for up to this number; gaps are stepped over.
constexpr int kMaxNumbered = 99;

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// A character a host name or an IPv4 address is written with.
bool isHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

// Unlike a plain loop, an empty text is not all digits, so an empty port after a colon counts as
// malformed.
bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Only ASCII letters change, so the bytes of GBK text pass through untouched.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Checks run in a fixed order and the first failure is returned. A scheme is optional, so
// "host:8080/x" passes. Only the part before the first "/" is read as host and port, and the path
// is otherwise unchecked. Because '@', '[' and ']' are not host characters, user information and
// bracketed IPv6 hosts are malformed.
AddressProblem problemOf(std::string_view a, bool queryAllowed) {
  if (a.empty()) return AddressProblem::Empty;
  // Blanks: the ASCII space and the full-width one; a two-byte character is
  // stepped over whole, so that its trail byte is never read as a character.
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto c = static_cast<unsigned char>(a[i]);
    if (c == ' ' || isControl(c)) return AddressProblem::BlankOrControl;
    // A byte of 0x80 or above with a byte after it starts a two-byte character. A lone high byte
    // at the very end is checked as one byte.
    if (c >= 0x80 && i + 1 < a.size()) {
      if (c == 0xA1 && static_cast<unsigned char>(a[i + 1]) == 0xA1) return AddressProblem::BlankOrControl;
      ++i;
    }
  }
  std::string_view rest = a;
  if (const std::size_t sep = a.find("://"); sep != std::string_view::npos) {
    const std::string scheme = lower(a.substr(0, sep));
    if (scheme != "http" && scheme != "https") return AddressProblem::Scheme;
    rest = a.substr(sep + 3);
  }
  const std::size_t slash = rest.find('/');
  const std::string_view authority = rest.substr(0, slash);
  const std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  // The built-in source's path and query follow its address: a query or a
  // fragment of the address's own would swallow them.
  if (!queryAllowed && path.find_first_of("?#") != std::string_view::npos) return AddressProblem::Malformed;
  std::string_view host = authority;
  // The last colon separates the port, so "host:8080" gives the port "8080", and "host:" fails
  // because its port is empty.
  if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    const std::string_view port = authority.substr(colon + 1);
    // Short-circuiting means readNumber only sees at most five digits: "99999" is read and
    // rejected as above 65535, and "0" is rejected as below 1.
    if (!allDigits(port) || port.size() > 5 || text::readNumber(port) < 1 || text::readNumber(port) > 65535) {
      return AddressProblem::Malformed;
    }
  }
  if (host.empty()) return AddressProblem::Malformed;
  for (char c : host) {
    if (!isHostChar(c)) return AddressProblem::Malformed;
  }
  return AddressProblem::None;
}

const std::string& section() { return GBK("网络"); }
const std::string& builtInKey() { return GBK("开奖网站"); }
const std::string& proxyKey() { return GBK("代理"); }
const std::string& directValue() { return GBK("直连"); }

std::string numberedKey(int n, const char* what) { return GBK("源") + text::formatInt(n) + text::utf8ToGbk(what); }

const std::string& dayField() { return GBK("{日期}"); }
const std::string& day8Field() { return GBK("{日期8}"); }

// Example: the day "2026-12-13" gives the day8 text "20261213". The inserted text contains no
// braces, so neither replacement can create a new field for the other to match.
std::string replaceDays(std::string_view address, const std::string& day) {
  std::string day8;
  for (char c : day) {
    if (c != '-') day8 += c;
  }
  return text::replaceAll(text::replaceAll(address, day8Field(), day8), dayField(), day);
}

// Trimmed and lowercased before comparing, so " UTF8 " is UTF-8. An empty text means Auto, and
// text it cannot read gives nothing rather than a default.
std::optional<PageEncoding> encodingOf(std::string_view typed) {
  const std::string t = lower(text::trim(typed));
  if (t.empty() || t == GBK("自动") || t == "auto") return PageEncoding::Auto;
  if (t == "gbk" || t == "gb2312" || t == "gb18030") return PageEncoding::Gbk;
  if (t == "utf-8" || t == "utf8") return PageEncoding::Utf8;
  return std::nullopt;
}

// Each name returned here is accepted again by encodingOf, so a written encoding reads back as the
// same value.
std::string encodingName(PageEncoding encoding) {
  switch (encoding) {
    case PageEncoding::Gbk:
      return "GBK";
    case PageEncoding::Utf8:
      return "UTF-8";
    default:
      return GBK("自动");
  }
}

// A value the settings file's reader gives back as it was written: one pair
// of enclosing quotes is taken off when read, so a value that itself begins
// and ends with the same quote gets one more pair.
std::string quotedForIni(const std::string& value) {
  // Example: 'abc' is written as ''abc'', so the reader strips one pair and gives back 'abc'. A
  // value quoted at only one end is written unchanged.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.front() + value + value.back();
  }
  return value;
}

}  // namespace

CheckedAddress checkPortalAddress(std::string_view typed) {
  CheckedAddress checked{text::trim(typed)};
  while (!checked.address.empty() && checked.address.back() == '/') checked.address.pop_back();
  checked.problem = problemOf(checked.address, false);
  return checked;
}

// sourcesToAsk uses this host only when the built-in lottery has no source configured at all.
const std::string& defaultPortalHost() {
  static const std::string host = "127.0.0.1:8080";
  return host;
}

const std::string& builtInSourceName() { return GBK("内置"); }

// Returns the first problem found, in this order: name, then address (empty, day field, form),
// then row template, then encoding. The built-in source is judged only on its name and address.
SourceProblem checkSource(const ResultsSource& source) {
  if (text::trim(source.name).empty()) return SourceProblem::NoName;
  if (source.builtIn) {
    switch (checkPortalAddress(source.address).problem) {
      case AddressProblem::None:
        return SourceProblem::None;
      case AddressProblem::Empty:
        return SourceProblem::AddressEmpty;
      default:
        return SourceProblem::AddressMalformed;
    }
  }
  const std::string address = text::trim(source.address);
  if (address.empty()) return SourceProblem::AddressEmpty;
  if (address.find(dayField()) == std::string::npos && address.find(day8Field()) == std::string::npos) {
    return SourceProblem::AddressNoDay;
  }
  // The address is checked with a sample day filled in, so a day field in the host reads as digits
  // rather than failing on its braces.
  if (problemOf(replaceDays(address, "2026-12-13"), true) != AddressProblem::None) {
    return SourceProblem::AddressMalformed;
  }
  switch (web::checkTemplate(source.rowTemplate)) {
    case web::TemplateProblem::None:
      break;
    case web::TemplateProblem::NoTextFirst:
      return SourceProblem::TemplateNoTextFirst;
    case web::TemplateProblem::NoTextAfterField:
      return SourceProblem::TemplateNoTextAfterField;
    case web::TemplateProblem::TooLong:
      return SourceProblem::TemplateTooLong;
    default:
      return SourceProblem::TemplateFields;
  }
  // When no encoding was typed, the name of the stored encoding is tested, and that name always
  // passes. Only typed text can give UnknownEncoding.
  if (!encodingOf(source.encodingText.empty() ? encodingName(source.encoding) : source.encodingText)) {
    return SourceProblem::UnknownEncoding;
  }
  return SourceProblem::None;
}

std::string sourceProblemText(const ResultsSource& source, SourceProblem problem) {
  switch (problem) {
    case SourceProblem::None:
      return {};
    case SourceProblem::NoName:
      return msg::sourceNameEmpty();
    case SourceProblem::AddressEmpty:
      return msg::sourceAddressEmpty(source.name);
    case SourceProblem::AddressNoDay:
      return msg::sourceAddressNoDay(source.name);
    case SourceProblem::AddressMalformed:
      return msg::sourceAddressMalformed(source.name);
    case SourceProblem::TemplateFields:
      return msg::sourceTemplateFields(source.name);
    case SourceProblem::TemplateNoTextFirst:
      return msg::sourceTemplateNoTextFirst(source.name);
    case SourceProblem::TemplateNoTextAfterField:
      return msg::sourceTemplateNoTextAfterField(source.name);
    case SourceProblem::TemplateTooLong:
      return msg::sourceTemplateTooLong(source.name, static_cast<long long>(web::kMaxTemplateBytes));
    case SourceProblem::UnknownEncoding:
      return msg::sourceUnknownEncoding(source.name, source.encodingText);
  }
  // Reached only for a value outside the listed ones.
  return {};
}

std::optional<ProxySetting> parseProxy(std::string_view value) {
  std::string v = text::trim(value);
  if (v.empty()) return ProxySetting{};
  if (v == directValue()) return ProxySetting{ProxySetting::Kind::Direct, {}};
  if (lower(v.substr(0, 7)) == "http://") v = v.substr(7);
  while (!v.empty() && v.back() == '/') v.pop_back();
  const std::size_t colon = v.rfind(':');
  // A colon at position 0 means there is no host. Any "/" left after the trailing ones are
  // stripped means a path or another scheme, which is refused.
  if (colon == std::string::npos || colon == 0 || v.find('/') != std::string::npos) return std::nullopt;
  const std::string port = v.substr(colon + 1);
  if (!allDigits(port) || port.size() > 5 || text::readNumber(port) < 1 || text::readNumber(port) > 65535) {
    return std::nullopt;
  }
  for (char c : v.substr(0, colon)) {
    if (!isHostChar(c)) return std::nullopt;
  }
  return ProxySetting{ProxySetting::Kind::Given, v};
}

// This is the inverse of parseProxy. Any other kind gives an empty value, which parseProxy reads
// back as the default setting.
std::string proxyValue(const ProxySetting& proxy) {
  switch (proxy.kind) {
    case ProxySetting::Kind::Direct:
      return directValue();
    case ProxySetting::Kind::Given:
      return proxy.hostPort;
    default:
      return {};
  }
}

namespace {

// The numbered sources of a section (源1, 源2, …) in order.
void readNumberedSources(const shell::IniFile& ini, const std::string& from, std::vector<ResultsSource>& sources) {
  // Every number up to the limit is probed. A number with none of the four keys is a gap and is
  // stepped over, while any one key makes a source. A missing name becomes the numbered default.
  for (int n = 1; n <= kMaxNumbered; ++n) {
    const auto name = ini.get(from, numberedKey(n, "名称"));
    const auto address = ini.get(from, numberedKey(n, "地址"));
    const auto encoding = ini.get(from, numberedKey(n, "编码"));
    const auto rowTemplate = ini.get(from, numberedKey(n, "行模板"));
    if (!name && !address && !encoding && !rowTemplate) continue;
    ResultsSource source;
    source.name = text::trim(name.value_or(""));
    if (source.name.empty()) source.name = GBK("源") + text::formatInt(n);
    source.address = text::trim(address.value_or(""));
    source.encodingText = text::trim(encoding.value_or(""));
    // An unreadable encoding becomes Auto here, but its typed text is kept, so checkSource still
    // reports it.
    source.encoding = encodingOf(source.encodingText).value_or(PageEncoding::Auto);
    source.rowTemplate = rowTemplate.value_or("");
    sources.push_back(std::move(source));
  }
}

// The numbered sources of a section written from 1, the keys of numbers no
// longer used removed.
void writeNumberedSources(shell::IniFile& ini, const std::string& to, const std::vector<ResultsSource>& sources) {
  // The built-in source is skipped, and the others are renumbered from 1, so gaps close and order
  // is kept. Keys of every later number up to the limit are removed, so leftover sources are not
  // read back.
  int n = 0;
  for (const ResultsSource& source : sources) {
    if (source.builtIn) continue;
    ++n;
    ini.set(to, numberedKey(n, "名称"), quotedForIni(source.name));
    ini.set(to, numberedKey(n, "地址"), quotedForIni(source.address));
    ini.set(to, numberedKey(n, "编码"),
            source.encodingText.empty() ? encodingName(source.encoding) : quotedForIni(source.encodingText));
    ini.set(to, numberedKey(n, "行模板"), quotedForIni(source.rowTemplate));
  }
  for (int stale = n + 1; stale <= kMaxNumbered; ++stale) {
    for (const char* what : {"名称", "地址", "编码", "行模板"}) ini.remove(to, numberedKey(stale, what));
  }
}

}  // namespace

NetworkSettings readNetworkSettings(const shell::IniFile& ini) {
  NetworkSettings settings;
  // Trailing slashes are stripped when reading, as checkPortalAddress does. A missing or blank key
  // leaves no built-in source, and when it is present it is placed first.
  std::string host = text::trim(ini.get(section(), builtInKey()).value_or(""));
  while (!host.empty() && host.back() == '/') host.pop_back();
  if (!host.empty()) settings.sources.push_back({builtInSourceName(), host, PageEncoding::Gbk, {}, true, {}});
  readNumberedSources(ini, section(), settings.sources);
  const auto proxy = parseProxy(ini.get(section(), proxyKey()).value_or(""));
  // An unreadable proxy is flagged and the default setting is used in its place.
  settings.badProxy = !proxy;
  settings.proxy = proxy.value_or(ProxySetting{});
  return settings;
}

// Another lottery has only the numbered sources of its own section and no built-in source. The
// proxy is still read from the shared network section.
NetworkSettings readNetworkSettings(const shell::IniFile& ini, std::string_view lotteryName) {
  const shell::Lottery lottery = shell::lotteryNamed(ini, lotteryName);
  if (lottery.builtIn) return readNetworkSettings(ini);
  NetworkSettings settings;
  settings.lottery = lottery;
  readNumberedSources(ini, shell::lotterySection(lottery.name), settings.sources);
  const auto proxy = parseProxy(ini.get(section(), proxyKey()).value_or(""));
  settings.badProxy = !proxy;
  settings.proxy = proxy.value_or(ProxySetting{});
  return settings;
}

std::vector<ResultsSource> readLotterySources(const shell::IniFile& ini, std::string_view lotteryName) {
  std::vector<ResultsSource> sources;
  readNumberedSources(ini, shell::lotterySection(lotteryName), sources);
  return sources;
}

void writeLotterySettings(shell::IniFile& ini, const shell::Lottery& lottery,
                          const std::vector<ResultsSource>& sources) {
  const std::string to = shell::lotterySection(lottery.name);
  ini.set(to, GBK("每天期数"), text::formatInt(lottery.drawsPerDay));
  writeNumberedSources(ini, to, sources);
}

NetworkSettings readNetworkSettings(const std::optional<std::string>& settingsBytes) {
  return readNetworkSettings(shell::IniFile::parse(settingsBytes.value_or("")));
}

void writeNetworkSettings(shell::IniFile& ini, const NetworkSettings& settings) {
  // If several sources are marked built-in, the last one is the one written.
  const ResultsSource* builtIn = nullptr;
  for (const ResultsSource& source : settings.sources) {
    if (source.builtIn) builtIn = &source;
  }
  writeNumberedSources(ini, section(), settings.sources);
  if (builtIn && !text::trim(builtIn->address).empty()) {
    ini.set(section(), builtInKey(), builtIn->address);
  } else {
    ini.remove(section(), builtInKey());
  }
  // The System kind is written by removing the key. Reading an absent key gives the default
  // setting back.
  if (settings.proxy.kind == ProxySetting::Kind::System) {
    ini.remove(section(), proxyKey());
  } else {
    ini.set(section(), proxyKey(), proxyValue(settings.proxy));
  }
}

// Choosing another lottery clears read_, so the next current() reparses even if the file has not
// changed.
void NetworkSettingsFile::play(std::string lotteryName) {
  std::lock_guard lock(mutex_);
  if (lotteryName == lotteryName_) return;
  lotteryName_ = std::move(lotteryName);
  read_ = false;
}

std::string NetworkSettingsFile::lotteryName() {
  std::lock_guard lock(mutex_);
  return lotteryName_;
}

NetworkSettings NetworkSettingsFile::current() {
  // The file is read outside the lock, and the stored bytes are compared under it. The file
  // appearing, disappearing or changing content all trigger a reparse. The caller gets a copy of
  // the settings.
  std::optional<std::string> bytes = files_.readFile(shell::settingsFilePath());
  std::lock_guard lock(mutex_);
  if (!read_ || bytes != bytes_) {
    settings_ = readNetworkSettings(shell::IniFile::parse(bytes.value_or("")), lotteryName_);
    bytes_ = std::move(bytes);
    read_ = true;
  }
  return settings_;
}

// The default source is used only when nothing at all is configured for the built-in lottery. If
// sources are configured but every one fails checkSource, the list is empty and nothing is asked.
std::vector<ResultsSource> sourcesToAsk(const NetworkSettings& settings) {
  // Only the built-in lottery has a source of its own.
  if (settings.sources.empty() && settings.lottery.builtIn)
    return {{builtInSourceName(), defaultPortalHost(), PageEncoding::Gbk, {}, true, {}}};
  std::vector<ResultsSource> usable;
  for (const ResultsSource& source : settings.sources) {
    if (checkSource(source) == SourceProblem::None) usable.push_back(source);
  }
  return usable;
}

// These are exactly the sources that sourcesToAsk leaves out, each paired with the first problem
// checkSource found.
std::vector<SkippedSource> skippedSources(const NetworkSettings& settings) {
  std::vector<SkippedSource> skipped;
  for (const ResultsSource& source : settings.sources) {
    if (const SourceProblem problem = checkSource(source); problem != SourceProblem::None) {
      skipped.push_back({source, problem});
    }
  }
  return skipped;
}

// For the built-in source the host is trimmed and its trailing slashes dropped before
// resultsAddress appends the path. Other sources fill their day fields into the trimmed address.
std::string pageAddress(const ResultsSource& source, const std::string& day) {
  if (source.builtIn) {
    std::string host = text::trim(source.address);
    while (!host.empty() && host.back() == '/') host.pop_back();
    return resultsAddress(host, day);
  }
  return replaceDays(text::trim(source.address), day);
}

}  // namespace zr::draws
