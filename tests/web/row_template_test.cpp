#include "web/row_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/gbk.h"

namespace zr::web {
namespace {

const std::string kClassic = "<tr><td class='gray'>{期号}</td><td class='red big'>{号码}</td><td>";

std::string classicRow(const std::string& period, const std::string& number) {
  return "<tr><td class='gray'>" + period + "</td><td class='red big'>" + number + "</td><td>4</td></tr>\n";
}

struct Found {
  std::string period, number;
  bool operator==(const Found&) const = default;
};

// The template is written as UTF-8, the page is GBK already.
std::vector<Found> found(const std::string& templateText, const std::string& page) {
  const RowTemplate t(text::utf8ToGbk(templateText));
  EXPECT_TRUE(t.usable()) << templateText;
  std::vector<Found> out;
  for (const TemplateRow& row : t.rows(page)) out.push_back({row.period, row.number});
  return out;
}

std::string show(const std::vector<Found>& rows) {
  std::string out;
  for (const Found& r : rows) out += "[" + text::gbkToUtf8(r.period) + " | " + text::gbkToUtf8(r.number) + "] ";
  return out;
}

struct Case {
  const char* name;
  std::string templateText, page;
  std::vector<Found> rows;
};

void expectRows(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const std::vector<Found> rows = found(c.templateText, c.page);
    EXPECT_EQ(rows, c.rows) << c.name << ": " << show(rows);
  }
}

TEST(RowTemplateTest, ReadsTheRowsOfEveryLayout) {
  expectRows({
      {"classic table, header and footer around",
       kClassic,
       GBK("<table><tr><th>期号</th><th>开奖号码</th></tr>\n") + classicRow("038", "02827") +
           classicRow("039", "11111") + "<tr><td colspan='5' class='gray'>" + GBK("广告") + "</td></tr></table>",
       {{"038", "02827"}, {"039", "11111"}}},
      {"Chinese text around, converted to GBK",
       "<li>第{期号}期 开奖号码：{号码}</li>",
       GBK("<ul><li>重庆时时彩</li><li>第20261213-038期 开奖号码：0 2 8 2 7</li>\n"
           "<li>第20261213-039期开奖号码：  12345 </li></ul>"),
       {{"20261213-038", "0 2 8 2 7"}, {"20261213-039", "12345"}}},
      {"rows over several lines, indented otherwise than the template",
       "<tr>\n  <td class=\"p\">{期号}</td>\n  <td class=\"n\">{号码}</td>\n</tr>",
       "<table>\r\n\t<tr>\r\n\t\t<td class=\"p\">038</td>\r\n\t\t<td class=\"n\">02827</td>\r\n\t</tr>\r\n"
       "<tr><td\nclass=\"p\">\n  039\n</td><td   class=\"n\">11111</td></tr></table>",
       {{"038", "02827"}, {"039", "11111"}}},
      {"digits in tags of their own",
       "<td class=\"q\">{期号}</td><td class=\"n\">{号码}</td>",
       "<tr><td class=\"q\">038</td><td class=\"n\"><i>0</i><i>2</i>\n<i>8</i><i>2</i><i>7</i></td></tr>",
       {{"038", "<i>0</i><i>2</i>\n<i>8</i><i>2</i><i>7</i>"}}},
      {"newest first stays in page order",
       kClassic,
       classicRow("040", "22222") + classicRow("039", "11111") + classicRow("038", "02827"),
       {{"040", "22222"}, {"039", "11111"}, {"038", "02827"}}},
      {"JSON answer",
       "{\"issue\":\"{期号}\",\"code\":\"{号码}\"}",
       "[{\"issue\":\"20261213-038\",\"code\":\"0,2,8,2,7\"},{\"issue\":\"20261213-039\",\"code\":\"1,1,1,1,1\"}]",
       {{"20261213-038", "0,2,8,2,7"}, {"20261213-039", "1,1,1,1,1"}}},
      {"stars skip cells, fields first in the row's order",
       "<tr>*<td class=n>{号码}</td>*<td class=p>{期号}</td>",
       "<tr><td>a</td><td class=n>02827</td><td>b</td><td class=p>038</td></tr>"
       "<tr><td class=n>11111</td><td class=p>039</td></tr>",
       {{"038", "02827"}, {"039", "11111"}}},
  });
}

TEST(RowTemplateTest, BlanksOfTheTemplateTakeAnyBlanksButOthersStayTogether) {
  const std::string t = "<td class=\"n\">{期号}<b>x y</b>{号码}</td>";
  struct Blanks {
    std::string page;
    bool matches;
  };
  const Blanks cases[] = {
      {"<td class=\"n\">1<b>x y</b>2</td>", true},        // as written
      {"<td   class=\"n\">1<b>x\t\ty</b>2</td>", true},   // longer runs
      {"<td\r\nclass=\"n\">1<b>x\f\vy</b>2</td>", true},  // other blanks
      {"<tdclass=\"n\">1<b>xy</b>2</td>", true},          // none at all
      {"<td class = \"n\">1<b>x y</b>2</td>", false},     // blanks where the template has none
      {"<td class=\"n\">1<b >x y</b>2</td>", false},      // in the second text
      {"<td class=\"n\">1<b>x y</ b>2</td>", false},      // and at its end
  };
  for (const Blanks& c : cases) {
    const std::vector<Found> rows = found(t, c.page);
    EXPECT_EQ(rows.size(), c.matches ? 1U : 0U) << c.page;
    if (c.matches && rows.size() == 1) {
      EXPECT_EQ(rows[0], (Found{"1", "2"})) << c.page;
    }
  }
}

TEST(RowTemplateTest, RowsOfAnotherKindNeverLendTheirCells) {
  const std::string otherLottery = "<tr><td class='gray'>038</td><td class='blue big'>123</td><td>9</td></tr>\n";
  const std::string noNumberCell = "<tr><td class='gray'>039</td></tr>\n";
  expectRows({
      {"another lottery's rows share the row's beginning",
       kClassic,
       otherLottery + classicRow("038", "02827") + otherLottery + otherLottery + classicRow("039", "11111") +
           otherLottery,
       {{"038", "02827"}, {"039", "11111"}}},
      {"a row without its number cell before a good one",
       kClassic,
       noNumberCell + classicRow("040", "22222") + noNumberCell,
       {{"040", "22222"}}},
      // The text after the period is also the end of the next row's
      // beginning: both end on the same byte, and the next row began first.
      {"the next row's beginning ends with the text sought",
       "<tr><td>{期号}<td>{号码}</td>",
       "<tr><td>039</td></tr><tr><td>040<td>22222</td>",
       {{"040", "22222"}}},
      {"the text sought ends with a row's beginning",
       "<tr><td>{期号}</td></tr><tr><td>{号码}</td>",
       "<tr><td>038</td></tr><tr><td>02827</td></tr>\n<tr><td>039</td></tr><tr><td>11111</td></tr>",
       {{"038", "02827"}, {"039", "11111"}}},
      {"a row's beginning is sought only from where the text before ends",
       "xy{期号}.x{号码};",
       "xy1.xy2;",
       {{"1", "y2"}}},
      {"no row begins on the second byte of a character",
       "@{期号}|{号码};",
       GBK("开奖籃") + "038|11111;@039|22222;",
       {{"039", "22222"}}},
      {"a field does not end on the second byte of a character",
       "[{期号}]{号码};",
       GBK("[第38期胅]02827;"),
       {{GBK("第38期胅"), "02827"}}},
      {"the row's last text never comes",
       kClassic,
       "<tr><td class='gray'>038</td><td class='red big'>02827</td></tr>",
       {}},
  });
  // The fixtures above stand on these trail bytes.
  EXPECT_EQ(GBK("籃")[1], '@');
  EXPECT_EQ(GBK("胅")[1], ']');
}

TEST(RowTemplateTest, RowsKnowWhereTheyLie) {
  const std::string page = "<p>" + classicRow("038", "02827") + "<p>" + classicRow("039", "11111");
  const std::string rowText = "<tr><td class='gray'>038</td><td class='red big'>02827</td><td>";
  const std::vector<TemplateRow> rows = RowTemplate(text::utf8ToGbk(kClassic)).rows(page);
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0].begin, 3U);
  EXPECT_EQ(rows[0].end, 3U + rowText.size());
  EXPECT_EQ(page.substr(rows[1].begin, rows[1].end - rows[1].begin),
            "<tr><td class='gray'>039</td><td class='red big'>11111</td><td>");
}

TEST(RowTemplateTest, TextsLongerThanOneWordOfTheMatcher) {
  // The blank run of the first text is its 65th token, the first of the
  // matcher's second word; in the second row it takes no blank at all.
  const std::string head(63, 'h');
  const std::string tail(70, 't');
  const std::string t = "<" + head + " x" + tail + ">{期号}<" + tail + " " + head + ">{号码};";
  const std::string row = "<" + head + "   x" + tail + ">038<" + tail + head + ">02827;";
  const std::string tight = "<" + head + "x" + tail + ">039<" + tail + "\n" + head + ">11111;";
  const std::string near = "<" + head + " x" + tail + "!";
  EXPECT_EQ(found(t, near + row + near + tight), (std::vector<Found>{{"038", "02827"}, {"039", "11111"}}));
}

TEST(RowTemplateTest, ProblemsOfATemplate) {
  struct Problem {
    std::string templateText;
    TemplateProblem problem;
  };
  const std::string fields = "<td>{期号}</td><td>{号码}</td>";
  const std::size_t room = kMaxTemplateBytes - text::utf8ToGbk(fields).size();
  const Problem cases[] = {
      {fields, TemplateProblem::None},
      {" * *<tr> " + fields + " * ", TemplateProblem::None},   // stars and blanks at the ends go
      {"<tr>*{期号}</td>{号码}</td>", TemplateProblem::None},  // a star before a field is the field's
      {fields + std::string(room, 'x'), TemplateProblem::None},
      {"", TemplateProblem::NoPeriod},
      {"<td>{期号 }</td><td>{号码}</td>", TemplateProblem::NoPeriod},
      {"<td>{期号}</td><td>{号码]</td>", TemplateProblem::NoNumber},
      {"<td>{期号}</td><td>{期号}</td>", TemplateProblem::NoNumber},  // no number is told first
      {"<td>{期号}</td><td>{号码}</td><b>{号码}</b>", TemplateProblem::FieldTwice},
      {"{期号}</td><td>{号码}</td>", TemplateProblem::NoTextFirst},
      {" * {期号}</td><td>{号码}</td>", TemplateProblem::NoTextFirst},
      {"<td>{期号}</td><td>{号码}", TemplateProblem::NoTextAfterField},
      {"<td>{期号}</td><td>{号码}  * ", TemplateProblem::NoTextAfterField},
      {"<td>{期号} * </td><td>{号码}</td>", TemplateProblem::NoTextAfterField},
      {"<td>{期号} {号码}</td>", TemplateProblem::NoTextAfterField},
      {fields + std::string(room + 1, ' '), TemplateProblem::TooLong},
      {std::string(kMaxTemplateBytes + 1, 'x'), TemplateProblem::TooLong},  // told before the fields
  };
  const std::string page = "<tr><td>038</td><td>02827</td>";
  for (const Problem& c : cases) {
    const std::string t = text::utf8ToGbk(c.templateText);
    const RowTemplate compiled(t);
    EXPECT_EQ(compiled.problem(), c.problem) << c.templateText;
    EXPECT_EQ(checkTemplate(t), c.problem) << c.templateText;
    EXPECT_EQ(compiled.usable(), c.problem == TemplateProblem::None) << c.templateText;
    if (!compiled.usable()) {
      EXPECT_TRUE(compiled.rows(page).empty()) << c.templateText;
    }
  }
}

}  // namespace
}  // namespace zr::web
