/*
 * Checks the reading and writing of the 网络 section. This covers which results sources the file
 * names and which of them are asked, how a source's page address is built for a day, the problems
 * checkSource finds, and the proxy values. readNetworkSettings turns an IniFile into
 * NetworkSettings; sourcesToAsk drops the sources that cannot be used; and writeNetworkSettings
 * writes the settings back, leaving other sections and keys as they were. The helpers convert
 * between the UTF-8 written in the tests and the GBK that the file holds.
 */
#include "draws/sources.h"

#include <gtest/gtest.h>

#include "text/gbk.h"

namespace zr::draws {
namespace {

// The test text is UTF-8 but the settings file is GBK, so it is converted before parsing.
shell::IniFile ini(const std::string& utf8) { return shell::IniFile::parse(text::utf8ToGbk(utf8)); }

// Names come back as UTF-8 so they compare with the literals.
std::vector<std::string> names(const std::vector<ResultsSource>& sources) {
  std::vector<std::string> out;
  out.reserve(sources.size());
  for (const ResultsSource& s : sources) out.push_back(text::gbkToUtf8(s.name));
  return out;
}

// A host alone gives the built-in source. Numbered sources are read in number order, skipping a
// missing number, and 源3 without a name is called "源3". Numbered sources without a host give no
// built-in source. A source whose address lacks a day is configured but not asked. Without any
// source, the built-in one is still asked.
TEST(Sources, ReadInOrderAndOlderFilesAsBefore) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> configured, asked;
  };
  const Case cases[] = {
      {"no file", "", {}, {"内置"}},
      {"other sections only", "[数据]\r\n取开奖期=7\r\n", {}, {"内置"}},
      {"the host alone", "[网络]\r\n开奖网站=kj.example.com:8080/\r\n", {"内置"}, {"内置"}},
      {"host then numbered, a gap stepped over",
       "[网络]\r\n开奖网站=kj.example.com\r\n源1名称=备用站\r\n源1地址=http://a.org/{日期}.html\r\n源1行模板=<tr>{期号}</"
       "td>{号码}</tr>\r\n源3地址=http://b.org/{日期8}\r\n源3行模板=<p>{期号},{号码};\r\n",
       {"内置", "备用站", "源3"},
       {"内置", "备用站", "源3"}},
      {"numbered alone: no built-in",
       "[网络]\r\n源1名称=甲\r\n源1地址=http://a.org/{日期}\r\n源1行模板=<a>{期号}<b>{号码}<c>\r\n",
       {"甲"},
       {"甲"}},
      {"an unusable source is skipped",
       "[网络]\r\n源1名称=甲\r\n源1地址=http://a.org/x\r\n源1行模板=<a>{期号}<b>{号码}<c>\r\n源2名称=乙\r\n源2地址=http://"
       "a.org/{日期}\r\n源2行模板=<a>{期号}<b>{号码}<c>\r\n",
       {"甲", "乙"},
       {"乙"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NetworkSettings settings = readNetworkSettings(ini(c.file));
    EXPECT_EQ(names(settings.sources), c.configured);
    const auto asked = sourcesToAsk(settings);
    EXPECT_EQ(names(asked), c.asked);
  }
  // Without any source the built-in one asks the default host, as before.
  const auto fallback = sourcesToAsk(readNetworkSettings(ini("")));
  ASSERT_EQ(fallback.size(), 1u);
  EXPECT_EQ(pageAddress(fallback[0], "2014-03-13"),
            "127.0.0.1:8080/kaijiang/kaijiang?lotId=255401&spanType=2&span=2014-03-13_2014-03-13");
}

TEST(Sources, PageAddressOfADay) {
  // The fields are, in order: name, address, encoding, row template, built-in flag and encoding
  // text. For the day 2026-12-13, {日期8} becomes 20261213 and {日期} becomes 2026-12-13.
  ResultsSource s{GBK("甲"), GBK("https://data.example.org/cqssc/{日期8}.html?d={日期}"), PageEncoding::Utf8, "", false, ""};
  EXPECT_EQ(pageAddress(s, "2026-12-13"), "https://data.example.org/cqssc/20261213.html?d=2026-12-13");
  // The host's trailing slash is not doubled when the fixed path is appended.
  const ResultsSource builtIn{GBK("内置"), "kj.example.com:8080/", PageEncoding::Gbk, "", true, ""};
  EXPECT_EQ(pageAddress(builtIn, "2026-12-13"),
            "kj.example.com:8080/kaijiang/kaijiang?lotId=255401&spanType=2&span=2026-12-13_2026-12-13");
}

TEST(Sources, ProblemsOfASource) {
  // "*" stands for any text in a template. This one has text before its first field and plain text
  // after each field.
  const std::string good = "<tr><td>{期号}</td><td>*</td><td class=\"num\">{号码}</td></tr>";
  struct Case {
    const char* name;
    std::string address, rowTemplate, encoding;
    SourceProblem problem;
  };
  // The address must hold a day, have no blank, use http or https, and have a usable port (99999
  // is refused). The template needs each field exactly once, text before the first field, and text
  // that is not "*" after each field. The encoding text is matched in any letter case, and an
  // empty text or 自动 is accepted.
  const Case cases[] = {
      {"good", "https://a.org/{日期8}.html", good, "UTF-8", SourceProblem::None},
      {"good with a query", "http://a.org:8080/q?day={日期}&x=1", good, "", SourceProblem::None},
      {"encodings in any case", "http://a.org/{日期}", good, "gb2312", SourceProblem::None},
      {"automatic", "http://a.org/{日期}", good, "自动", SourceProblem::None},
      {"no address", "", good, "", SourceProblem::AddressEmpty},
      {"no day in the address", "http://a.org/today.html", good, "", SourceProblem::AddressNoDay},
      {"a blank in the address", "http://a.org/ {日期}", good, "", SourceProblem::AddressMalformed},
      {"another scheme", "ftp://a.org/{日期}", good, "", SourceProblem::AddressMalformed},
      {"a bad port", "http://a.org:99999/{日期}", good, "", SourceProblem::AddressMalformed},
      {"no number", "http://a.org/{日期}", "<tr>{期号}</tr>", "", SourceProblem::TemplateFields},
      {"no period", "http://a.org/{日期}", "<tr>{号码}</tr>", "", SourceProblem::TemplateFields},
      {"a field twice", "http://a.org/{日期}", "<tr>{期号}<td>{号码}<td>{号码}<", "", SourceProblem::TemplateFields},
      {"a field first", "http://a.org/{日期}", "{期号}</td><td>{号码}</td>", "", SourceProblem::TemplateNoTextFirst},
      {"a star after a field", "http://a.org/{日期}", "<tr>{期号}*{号码}</td>", "",
       SourceProblem::TemplateNoTextAfterField},
      {"a field last", "http://a.org/{日期}", "<tr>{期号}</td>{号码}", "", SourceProblem::TemplateNoTextAfterField},
      {"unknown encoding", "http://a.org/{日期}", good, "Big5", SourceProblem::UnknownEncoding},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The encoding is set to Auto, while the encoding text from the case is what gets checked:
    // "Big5" gives UnknownEncoding.
    ResultsSource s{GBK("甲"), text::utf8ToGbk(c.address), PageEncoding::Auto, text::utf8ToGbk(c.rowTemplate),
                    false, text::utf8ToGbk(c.encoding)};
    const SourceProblem problem = checkSource(s);
    EXPECT_EQ(problem, c.problem);
    // Every problem is told, naming the source.
    if (problem != SourceProblem::None) EXPECT_NE(sourceProblemText(s, problem).find(GBK("甲")), std::string::npos);
  }
}

TEST(Sources, ProxyValues) {
  struct Case {
    std::string value;
    std::optional<ProxySetting::Kind> kind;
    std::string hostPort;
  };
  const Case cases[] = {
      {"", ProxySetting::Kind::System, ""},
      {"  ", ProxySetting::Kind::System, ""},
      {"直连", ProxySetting::Kind::Direct, ""},
      {"proxy.corp:3128", ProxySetting::Kind::Given, "proxy.corp:3128"},
      {"http://10.0.0.1:8080/", ProxySetting::Kind::Given, "10.0.0.1:8080"},
      {"proxy.corp", std::nullopt, ""},
      {"proxy.corp:0", std::nullopt, ""},
      {"proxy corp:80", std::nullopt, ""},
      {":80", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const auto proxy = parseProxy(text::utf8ToGbk(c.value));
    ASSERT_EQ(proxy.has_value(), c.kind.has_value());
    if (!proxy) continue;
    EXPECT_EQ(proxy->kind, *c.kind);
    EXPECT_EQ(proxy->hostPort, c.hostPort);
    EXPECT_EQ(parseProxy(proxyValue(*proxy))->kind, *c.kind);
  }
  // A value that cannot be read sets badProxy instead of making the whole read fail.
  EXPECT_TRUE(readNetworkSettings(ini("[网络]\r\n代理=nonsense\r\n")).badProxy);
}

TEST(Sources, WritingKeepsEverythingElseAndRemovesStaleNumbers) {
  const std::string before =
      "[数据]\r\n取开奖期=7\r\n[网络]\r\n开奖网站=old.example.com\r\n源1名称=甲\r\n源1地址=http://a.org/{日期}\r\n源1行模板=<"
      "a>{期号}<b>{号码}<c>\r\n源2名称=乙\r\n源2地址=http://b.org/{日期}\r\n源2行模板=<a>{期号}<b>{号码}<c>\r\n别的=留着\r\n[数据1]"
      "\r\n取开奖期=9\r\n";
  shell::IniFile file = ini(before);
  NetworkSettings settings = readNetworkSettings(file);
  // Three sources: the built-in one, from 开奖网站, then 甲, then 乙.
  ASSERT_EQ(settings.sources.size(), 3u);
  // The built-in source without a host, 乙 first, 甲 gone; a template that
  // begins and ends with a quote; the proxy off.
  settings.sources[0].address.clear();
  // The template is set on 乙 while it is at index 2; after the erase it is at index 1.
  settings.sources[2].rowTemplate = text::utf8ToGbk("\"issue\":\"{期号}\",\"code\":\"{号码}\"");
  settings.sources.erase(settings.sources.begin() + 1);
  settings.proxy = {ProxySetting::Kind::Direct, {}};
  // Clearing the built-in source's address must drop the 开奖网站 key, and 乙 is renumbered as 源1.
  writeNetworkSettings(file, settings);

  const std::string after = text::gbkToUtf8(file.serialize());
  EXPECT_NE(after.find("[数据]\r\n取开奖期=7\r\n"), std::string::npos);
  EXPECT_NE(after.find("[数据1]\r\n取开奖期=9\r\n"), std::string::npos);
  EXPECT_NE(after.find("别的=留着\r\n"), std::string::npos);
  EXPECT_EQ(after.find("开奖网站"), std::string::npos);
  EXPECT_EQ(after.find("源2"), std::string::npos);
  const NetworkSettings reread = readNetworkSettings(file);
  // The built-in source without a host is not read back, which leaves 乙 alone.
  ASSERT_EQ(names(reread.sources), std::vector<std::string>{"乙"});
  EXPECT_EQ(reread.sources[0].address, GBK("http://b.org/{日期}"));
  // A template that begins and ends with a quote must come back unchanged.
  EXPECT_EQ(reread.sources[0].rowTemplate, settings.sources[1].rowTemplate);
  EXPECT_EQ(reread.proxy.kind, ProxySetting::Kind::Direct);
}

}  // namespace
}  // namespace zr::draws
