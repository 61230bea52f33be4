/*
 * Builds the texts the program shows, all in GBK, grouped by where they appear: the status bar's
 * notice and search parts, dialogs, the notification area, the sources window, import and export,
 * backups, schemes, backtest and the statistics windows. A text without parts is returned as GBK
 * gives it; one with parts is a new string joining GBK pieces with the caller's names, days,
 * periods, counts and paths, numbers written by text::formatInt. The functions keep no state
 * between calls, so they may be called in any order.
 */
#include "shell/messages.h"

#include <charconv>
#include <cstdio>

#include "text/bytes.h"
#include "text/gbk.h"

namespace zr::msg {

// Notice part.

const std::string& fetchingDraws() { return GBK("温馨提示：[正在获取开奖...]"); }
const std::string& retrievalDone() { return GBK("温馨提示：<开奖获取完毕!>"); }
const std::string& noDrawRetrieved() { return GBK("温馨提示：未获取到开奖,请检查网络或日期!"); }
std::string daysMissing(const std::string& firstDay, long long count) {
  std::string which = firstDay;
  // With a count of 1 only the first day is named; above 1 the 等…天 suffix adds the count after it.
  if (count > 1) which += GBK("等") + text::formatInt(count) + GBK("天");
  return GBK("温馨提示：未获取到") + which + GBK("的开奖,请稍后再试!");
}
const std::string& badDateFormat() { return GBK("温馨提示：日期格式不对,请按2000-01-01填写!"); }
const std::string& dateRangeTooLong() { return GBK("温馨提示：日期范围太大,最多366天!"); }

const std::string& automaticDrawOn() { return GBK("温馨提示：自动开奖已经开启,时间请自行调制!"); }
const std::string& pollIntervalInvalid() { return GBK("温馨提示：开奖时间无效,请填写1以上的整数秒,自动开奖未开启!"); }
const std::string& manualDrawOn() { return GBK("温馨提示：手动开奖已开启,请勿忘开奖时间"); }
const std::string& checkingForDraw() { return GBK("温馨提醒：[正在判断是否开奖...]"); }
const std::string& portalNoAnswer() { return GBK("温馨提示：开奖网站未应答,无法判断是否开奖,稍后自动重试!"); }
const std::string& noNewDraw() { return GBK("温馨提示：[尚未开奖...]"); }

const std::string& portalNotSet() { return GBK("温馨提示：请在窗口菜单的“开奖网站…”中设置开奖网站"); }

const std::string& historyUnreadable() { return GBK("温馨提示：开奖历史.csv无法读取,本次新开奖只留在内存中"); }
const std::string& backtestNoSetPossible() { return GBK("之前的开奖号码有重复,按现在的条件不可能找到大底,记作挂"); }
// Unlike historyUnreadable, parenthesised and without the 温馨提示 prefix, like historyDisagrees,
// fromSources and periodsOutsideDay.
const std::string& historyUnwritable() { return GBK("(开奖历史.csv无法写入,新开奖只留在内存中)"); }
std::string historyDisagrees(const std::string& day, const std::string& period, long long count) {
  std::string which = day + " " + period + GBK("期");
  // Day and period are joined by one blank and 期; a count above 1 adds 等<count>期, so one
  // disagreeing period is named alone.
  if (count > 1) which += GBK("等") + text::formatInt(count) + GBK("期");
  return GBK("(") + which + GBK("与开奖历史不一致,保留先记下的号码)");
}
std::string fromSources(const std::vector<std::string>& names) {
  // No names give the empty text rather than empty parentheses.
  if (names.empty()) return {};
  std::string joined;
  // 、 goes only between names: {"A", "B", "C"} gives A、B、C.
  for (const std::string& name : names) joined += (joined.empty() ? "" : GBK("、")) + name;
  return GBK("(来自 ") + joined + ")";
}
std::string sourcesSkipped(const std::string& firstName, long long count) {
  std::string which = GBK("“") + firstName + GBK("”");
  // The name is quoted; a count above 1 adds 等<count>个 after it.
  if (count > 1) which += GBK("等") + text::formatInt(count) + GBK("个");
  return GBK("温馨提示：开奖源") + which + GBK("设置有误,已跳过,请在“开奖网站…”中修改");
}
namespace {
std::string sourceNamed(const std::string& name, const std::string& what) {
  // Every source message starts with 开奖源, the quoted name and a colon, then the reason the caller
  // passes.
  return GBK("开奖源“") + name + GBK("”：") + what;
}
}  // namespace
const std::string& sourceNameEmpty() { return GBK("请填写开奖源的名称!"); }
std::string sourceAddressEmpty(const std::string& name) { return sourceNamed(name, GBK("请填写网址!")); }
std::string sourceAddressNoDay(const std::string& name) {
  return sourceNamed(name, GBK("网址中要有{日期}或{日期8},程序才能按天取开奖!"));
}
std::string sourceAddressMalformed(const std::string& name) {
  return sourceNamed(name, GBK("网址的主机名、端口或写法不对!"));
}
std::string sourceTemplateFields(const std::string& name) {
  return sourceNamed(name, GBK("行模板中{期号}和{号码}要各有一个!"));
}
std::string sourceTemplateNoTextFirst(const std::string& name) {
  return sourceNamed(name, GBK("行模板要以网页中的文字开头,不能以{期号}、{号码}或*开头!"));
}
std::string sourceTemplateNoTextAfterField(const std::string& name) {
  return sourceNamed(name, GBK("{期号}和{号码}后面要紧跟网页中的文字,不能是*、另一个字段或结尾!"));
}
std::string sourceTemplateTooLong(const std::string& name, long long maxBytes) {
  // maxBytes is the caller's limit, written into the text as given.
  return sourceNamed(name, GBK("行模板太长(最多") + text::formatInt(maxBytes) + GBK("个字节),不要的部分请换成*!"));
}
std::string sourceUnknownEncoding(const std::string& name, const std::string& encoding) {
  return sourceNamed(name, GBK("不认识的编码“") + encoding + GBK("”,请填自动、GBK或UTF-8!"));
}
const std::string& proxyMalformed() { return GBK("代理要写成 主机:端口,如 127.0.0.1:8888;不用代理请选直连!"); }

const std::string& periodAndNumberNeeded() { return GBK("温馨提示：请先填写期号和奖号!"); }

const std::string& importFieldCount() { return GBK("列数不对"); }
const std::string& importBadDate() { return GBK("日期不对"); }
const std::string& importBadPeriod() { return GBK("期号不对"); }
const std::string& importBadNumber() { return GBK("号码不是五位数字"); }
const std::string& importUnclosedQuote() { return GBK("引号不成对"); }
const std::string& importDayNeeded() { return GBK("缺少日期"); }
const std::string& importNoDraws() { return GBK("没有可导入的开奖"); }
std::string importRefused(long long line, const std::string& reason) {
  // A line of zero or less belongs to no line of the file, so only the reason and a full stop are
  // shown.
  if (line <= 0) return reason + GBK("。");
  return GBK("第") + text::formatInt(line) + GBK("行无法读取：") + reason + GBK("，没有导入任何开奖。");
}
std::string importDone(long long added, long long already, long long disagreeing) {
  // The added count is always written; the counts already there and disagreeing are written only
  // above zero, so (5, 0, 0) gives just the new-period part and the full stop.
  std::string done = GBK("导入完成：新增 ") + text::formatInt(added) + GBK(" 期");
  if (already > 0) done += GBK("，已有 ") + text::formatInt(already) + GBK(" 期");
  if (disagreeing > 0) done += GBK("，号码不一致 ") + text::formatInt(disagreeing) + GBK(" 期");
  return done + GBK("。");
}

const std::string& importFileTitle() { return GBK("选择要导入的开奖文件"); }
// Pairs of shown text and patterns, separated by "|", the patterns joined by ";".
const std::string& importFileFilter() { return GBK("文本和CSV文件（*.txt;*.csv）|*.txt;*.csv|所有文件（*.*）|*.*"); }
const std::string& importRunning() { return GBK("正在导入..."); }
// "\r\n" puts the path on a line of its own, as in the export texts below.
std::string importFileUnreadable(const std::string& path) { return GBK("文件无法读取，没有导入任何开奖：\r\n") + path; }
const std::string& importClipboardEmpty() { return GBK("剪贴板里没有文字，没有导入任何开奖。"); }
const std::string& importBadDay() { return GBK("“没有日期的行记作”的日期不对，请按2000-01-01填写，或者清空。"); }
const std::string& importOutsideRange() { return GBK("日期框范围以外的开奖已记进开奖历史，列表里不显示。"); }

const std::string& importMixedPeriods() { return GBK("三位期号和四位期号混在一起"); }
std::string importPeriodOutsideDay(long long drawsPerDay) {
  // drawsPerDay is the lottery's count as the caller passes it, as in periodsOutsideDay.
  return GBK("期号超出每天") + text::formatInt(drawsPerDay) + GBK("期");
}
std::string lotteryBadName(const std::string& name) {
  // The thirteen characters listed are those checkLotteryName refuses as separators.
  return GBK("彩种名称“") + name +
         GBK("”不能用作文件名：不能为空，不能含有 \\ / : * ? \" < > | [ ] = ;，不能以空格或句点结尾");
}
std::string lotteryBadDrawsPerDay(const std::string& name, const std::string& written) {
  // written is 每天期数 exactly as the file has it, so a missing key shows empty quotes.
  return GBK("彩种“") + name + GBK("”的每天期数“") + written + GBK("”不对：应是1到1440之间的整数");
}
std::string lotteryDuplicate(const std::string& name) {
  // Matches declaredLotteries, which plays the first section of a name and marks the later ones as
  // duplicates.
  return GBK("彩种“") + name + GBK("”设置了不止一次：只用第一个");
}
std::string lotterySkipped(const std::string& problem) {
  // problem is a finished text such as lotteryProblemText gives; this adds the notice prefix and
  // points to the sources window.
  return GBK("温馨提示：") + problem + GBK(",请在“开奖网站…”中修改");
}
std::string periodsOutsideDay(const std::string& day, const std::string& period, long long count,
                              long long drawsPerDay) {
  std::string which = day + " " + period + GBK("期");
  // Same shape as historyDisagrees: one blank between day and period, 等<count>期 only above 1.
  if (count > 1) which += GBK("等") + text::formatInt(count) + GBK("期");
  return GBK("(") + which + GBK("超出每天") + text::formatInt(drawsPerDay) + GBK("期,未记入开奖历史)");
}
std::string lotteryChosen(const std::string& name) { return GBK("温馨提示：现在玩的是") + name; }
const std::string& sourcesAskSave() { return GBK("彩种或开奖源的改动还没有保存，要保存吗？"); }
const std::string& sourcesAskSaveTitle() { return GBK("开奖网站"); }
// n is written as it is, right after 彩种, with no blank.
std::string lotteryNewName(long long n) { return GBK("彩种") + text::formatInt(n); }
const std::string& lotteryNotSaved() { return GBK("温馨提示：所选彩种没能保存到设置文件,下次启动仍玩原来的彩种"); }

const std::string& exportDrawsTitle() { return GBK("导出开奖到"); }
const std::string& exportPlanTitle() { return GBK("导出计划区到"); }
const std::string& exportFilter() { return GBK("CSV文件（*.csv）|*.csv|所有文件（*.*）|*.*"); }
std::string exportDrawsFileName(const std::string& first, const std::string& last) {
  // Dashes go from both days, so the file name holds the days' digits joined by one "-".
  auto digits = [](const std::string& day) { return text::replaceAll(day, "-", ""); };
  return GBK("开奖历史_") + digits(first) + "-" + digits(last) + ".csv";
}
const std::string& exportPlanFileName() { return GBK("计划区.csv"); }
const std::string& exportBadRange() { return GBK("日期不对，请按2000-01-01填写，起始日不能晚于结束日。"); }
std::string exportNoDraws(const std::string& first, const std::string& last) {
  // The same day twice is named once; two different days are joined by 至.
  const std::string days = first == last ? first : first + GBK("至") + last;
  return GBK("开奖历史里没有") + days + GBK("的开奖，没有导出。");
}
const std::string& exportPlanEmpty() { return GBK("计划区是空的，没有导出。"); }
std::string exportDrawsDone(long long draws, const std::string& path) {
  return GBK("已导出 ") + text::formatInt(draws) + GBK(" 期开奖到：\r\n") + path;
}
std::string exportPlanDone(long long rows, const std::string& path) {
  return GBK("已导出计划区 ") + text::formatInt(rows) + GBK(" 行到：\r\n") + path;
}
std::string exportFailed(const std::string& path) {
  return GBK("写入失败，没有导出（请换个位置，或关掉占用它的程序再试）：\r\n") + path;
}

std::string backupSize(long long bytes) { return text::formatInt(bytes) + GBK(" 字节"); }
const std::string& restoreNoBackups() {
  return GBK("还没有计划区的备份。每天第一次改动计划区之前，或者一次删掉大半计划之前，程序会自动备份。");
}
const std::string& restoreChooseOne() { return GBK("请先在列表里选一份备份。"); }
std::string restoreQuestion(const std::string& when, long long lost, const std::string& firstLost) {
  std::string question = GBK("用 ") + when + GBK(" 的备份替换计划区现在的内容吗？\r\n");
  // The lost lines and the first of them are told only when lost is above zero; firstLost is shown
  // as given, on its own line.
  if (lost > 0) {
    question +=
        GBK("现在的计划区有 ") + text::formatInt(lost) + GBK(" 行不在这份备份里，第一行是：\r\n") + firstLost + "\r\n";
  }
  return question + GBK("现在的内容会先备份一份。");
}
const std::string& restoreCaption() { return GBK("恢复计划"); }
std::string restoreDone(const std::string& when, const std::string& copyWhen) {
  std::string done = GBK("已把 ") + when + GBK(" 的备份恢复到计划区。");
  // An empty copyWhen leaves out the second line.
  if (!copyWhen.empty()) done += GBK("\r\n恢复前的内容在 ") + copyWhen + GBK(" 的备份里。");
  return done;
}
const std::string& restoreUnreadable() { return GBK("这份备份无法读取，没有恢复。"); }
const std::string& restoreNotBackedUp() { return GBK("计划区现在的内容备份失败，没有恢复。"); }

// reason is put in parentheses; the four texts that follow are the reasons of this form.
std::string planNoNumbers(const std::string& reason) { return GBK("无号码(") + reason + GBK("),不计入统计"); }
const std::string& planNoNumbersRunning() { return GBK("搜索还没结束"); }
const std::string& planNoNumbersStopped() { return GBK("搜索已停止"); }
const std::string& planNoNumbersRefused() { return GBK("搜索没有进行"); }
const std::string& planNoNumbersEmpty() { return GBK("结果是0注"); }

void searchAttempt(std::string& into, long long attempt) {
  char digits[24];
  // 24 bytes hold any long long, at most 19 digits and a sign. to_chars writes no terminating
  // zero, so the text is appended from digits up to end.
  char* end = std::to_chars(digits, digits + sizeof digits, attempt).ptr;
  // Writes into the caller's string rather than returning a new one; whatever it held before is
  // replaced.
  into.assign(GBK("温馨提示：当前搜索第："));
  into.append(digits, end);
  into += GBK("个文本.");
}

const std::string& settingsUnreadable() { return GBK("温馨提示：配置文件读取失败,请检查D盘!"); }
const std::string& optionsNotSaved() { return GBK("温馨提示：选项保存失败,下次启动时仍是原来的选项!"); }
const std::string& settingsUnreadableAtStart() {
  return GBK("温馨提示：配置文件无法读取,本次按默认条件启动,配置文件没有改动!");
}

namespace {
std::string quoted(std::string_view name) { return GBK("“") + std::string(name) + GBK("”"); }
}  // namespace

std::string schemeShown(std::string_view name, bool changed) {
  return GBK("方案：") + std::string(name) + (changed ? "*" : "");
}
const std::string& schemeNone() { return GBK("方案：无"); }
const std::string& schemeNameEmpty() { return GBK("请先输入方案的名称。"); }
std::string schemeNameBad(std::string_view name) {
  return GBK("方案名称") + quoted(name) +
         GBK("不能用作文件名：不能含有 \\ / : * ? \" < > | ，不能以空格或点结尾，也不能是 CON、NUL "
             "这类系统保留的名字。");
}
std::string schemeNameTooLong(std::string_view name) {
  return GBK("方案名称") + quoted(name) + GBK("太长了，最多50个汉字。");
}
std::string schemeMissing(std::string_view name) {
  return GBK("温馨提示：方案") + quoted(name) + GBK("的文件已经不在了,条件没有改动!");
}
std::string schemeUnreadable(std::string_view path) {
  return GBK("温馨提示：方案文件") + quoted(path) + GBK("无法读取,条件没有改动!");
}
std::string schemeNoKnownKey(std::string_view path) {
  return GBK("温馨提示：方案文件") + quoted(path) + GBK("里没有可用的条件,条件没有改动!");
}
std::string schemeLoaded(std::string_view name) { return GBK("温馨提示：已载入方案") + quoted(name) + GBK("!"); }
std::string schemeSaved(std::string_view name) { return GBK("温馨提示：已保存方案") + quoted(name) + GBK("!"); }
std::string schemeNotSaved(std::string_view name) {
  return GBK("温馨提示：方案") + quoted(name) + GBK("保存失败,原来的文件没有改动,请检查D盘!");
}
std::string schemeOverwriteQuestion(std::string_view name) {
  return GBK("方案") + quoted(name) + GBK("已经有了，用现在的条件覆盖它吗？");
}
const std::string& schemeSaveCaption() { return GBK("保存方案"); }
std::string schemeDeleteQuestion(std::string_view name) {
  return GBK("删除方案") + quoted(name) + GBK("吗？删除后无法恢复。");
}
const std::string& schemeDeleteCaption() { return GBK("删除方案"); }
std::string schemeDeleted(std::string_view name) { return GBK("已删除方案") + quoted(name) + GBK("。"); }
std::string schemeNotDeleted(std::string_view name) {
  return GBK("方案") + quoted(name) + GBK("删除失败，请检查D盘。");
}
std::string schemeRenamed(std::string_view from, std::string_view to) {
  return GBK("已把方案") + quoted(from) + GBK("改名为") + quoted(to) + GBK("。");
}
std::string schemeNameTaken(std::string_view name) {
  return GBK("方案") + quoted(name) + GBK("已经有了，请换一个名称。");
}
const std::string& schemeChooseOne() { return GBK("请先在列表里选一个方案。"); }
std::string schemeImported(std::string_view name) { return GBK("已导入方案") + quoted(name) + GBK("。"); }
std::string schemeExported(std::string_view path) { return GBK("已把方案导出到：") + std::string(path); }
const std::string& schemeNotExported() { return GBK("导出失败，请换一个位置再试。"); }
const std::string& schemeImportTitle() { return GBK("导入方案"); }
const std::string& schemeExportTitle() { return GBK("导出方案"); }
const std::string& schemeFileFilter() { return GBK("方案文件（*.ini）|*.ini"); }
const std::string& planNotSaved() { return GBK("温馨提示：计划区保存失败,请检查D盘!"); }
const std::string& planBackupFailed() { return GBK("温馨提示：计划区备份失败,计划区照常保存。"); }
std::string planKeptIn(const std::string& folder) {
  // A folder is shown without its closing backslash, a drive's root with it.
  std::string shown = folder;
  // Only above three characters: "D:\" keeps its backslash, while "D:\data\" is shown as
  // "D:\data".
  if (shown.size() > 3 && shown.back() == '\\') shown.pop_back();
  return GBK("温馨提示：没有可写的D盘,计划区保存在：") + shown;
}
std::string tooFewDraws(long long rows) {
  return GBK("温馨提示：开奖期数不够,请获取更多开奖![目前共：") + text::formatInt(rows) + GBK("期奖号]");
}

// Search part.

const std::string& searchBegun() { return GBK("搜索提示："); }
// Only the count varies, between the two dashes.
std::string baseSetsFound(long long found) { return GBK("搜索提示：当前大底搜索-") + text::formatInt(found) + "-个."; }
const std::string& searchFinished() { return GBK("搜索提示：[全部任务搜索完毕!]"); }
const std::string& searchStopped() { return GBK("搜索提示：搜索已停止!"); }
const std::string& resultInverted() { return GBK("搜索提示：已经将文本反转!"); }

const std::string& limitsConflict() { return GBK("搜索提示：条件冲突,请只填写二选一中的一组!"); }
const std::string& sizeAboveUniverse() { return GBK("搜索提示：注数超出范围!"); }
const std::string& sizeRangeInvalid() { return GBK("搜索提示：注数范围不对,请填写大于0的注数!"); }
const std::string& windowNotPositive() { return GBK("搜索提示：取开奖期须大于0,请重新填写!"); }
std::string lowerBoundAboveWindow(std::size_t group, bool misses) {
  // The pairs by the names their labels give them: [group][misses side].
  static const std::string names[3][2] = {
      {GBK("取中奖期"), GBK("取不中期")},
      {GBK("当前连中"), GBK("当前连挂")},
      {GBK("范围最大连中"), GBK("范围最大连挂")},
  };
  // group must be 0, 1 or 2, as it indexes the three rows of names; misses picks the column.
  return GBK("搜索提示：") + names[group][misses ? 1 : 0] + GBK("的下限大于取开奖期,请改小!");
}

std::string setCountMissing(bool lastTwo) {
  // lastTwo picks which of the two search kinds the text names.
  return GBK("搜索提示：") + (lastTwo ? GBK("后二") : GBK("后三")) + GBK("的大底个数为空或为0,请填写要找几个大底!");
}

std::string windowSameDraw(long long first, long long second, const std::string& text, int hitOf) {
  const std::string a = GBK("第") + text::formatInt(first) + GBK("期"),
                    b = GBK("第") + text::formatInt(second) + GBK("期");
  // hitOf below zero asks for either draw to hit and the other to miss; zero wants the first to
  // hit and the second to miss; above zero the other way round.
  std::string need = hitOf < 0    ? GBK("其中一期中、另一期挂")
                     : hitOf == 0 ? a + GBK("中、") + b + GBK("挂")
                                  : a + GBK("挂、") + b + GBK("中");
  // text is put between 开的都是 and the comma as the caller writes it.
  return GBK("搜索提示：最近") + a + GBK("和") + b + GBK("开的都是") + text + GBK(",条件却要") + need +
         GBK(",没有大底能做到,请改条件!");
}
std::string windowSetTooSmall(long long most) {
  return GBK("搜索提示：条件要中的开奖号码比注数上限") + text::formatInt(most) +
         GBK("还多,没有大底能做到,请改条件或加大注数!");
}
std::string windowSetTooLarge(long long fewest) {
  return GBK("搜索提示：条件要挂的开奖号码太多,注数至少") + text::formatInt(fewest) +
         GBK("时躲不开,没有大底能做到,请改条件或减小注数!");
}
const std::string& windowLimitsNeverMet() { return GBK("搜索提示：这几组条件互相矛盾,任何大底都满足不了,请改条件!"); }
const std::string& windowRepeatedDraws() {
  return GBK("搜索提示：取开奖期内有重复的开奖号码,按现在的条件没有大底能做到,请改条件!");
}
const std::string& windowNoDraws() { return GBK("搜索提示：开奖列表中还没有开奖号码,请先获取开奖!"); }
const std::string& windowUndecided() {
  return GBK("搜索提示：无法及时判断有没有大底能满足条件,照常搜索,找不到时请点停止搜索");
}

// Dialogs.

const std::string& settingsSaved() { return GBK("保存数据成功!"); }
const std::string& settingsSavedCaption() { return GBK("OK!"); }
const std::string& settingsNotSaved() { return GBK("保存数据失败!"); }
const std::string& errorCaption() { return GBK("错误"); }

// The notification area.

std::string trayTip(const std::string& period, const std::string& number, const std::string& monitor) {
  // Three lines joined by "\n": the title, then period and number, then monitor. trayTipOf below
  // adds the lottery's name to the title.
  return GBK("ZRTK 大底搜索\n期号：") + period + GBK("  号码：") + number + "\n" + monitor;
}
std::string trayWatching(long long seconds) {
  return GBK("自动开奖：每") + text::formatInt(seconds) + GBK("秒查看一次");
}
const std::string& trayAutomaticOff() { return GBK("自动开奖未开启：开奖时间无效"); }
const std::string& trayManual() { return GBK("手动开奖：请点“手动更新”取开奖"); }
const std::string& newDrawBalloonTitle() { return GBK("新一期开奖"); }
std::string newDrawBalloon(const std::string& period, const std::string& number) {
  return GBK("期号：") + period + GBK("\n号码：") + number;
}

std::string aboutText(const std::string& version, const std::string& commit) {
  return GBK("ZRTK 大底搜索\n版本：") + version + GBK("\n提交：") + commit;
}
const std::string& aboutCaption() { return GBK("关于"); }

// The results sources window.

const std::string& sourcesBuiltInAddressHint() {
  return GBK("内置源只填网站的主机名,可带端口和路径,如 kj.example.com:8080");
}
const std::string& sourcesAddressHint() { return GBK("用{日期}(如2026-12-13)或{日期8}(如20261213)代表哪一天"); }
const std::string& sourcesBuiltInTemplateHint() { return GBK("内置源认得自己的页面,不用行模板和编码"); }
const std::string& sourcesTemplateHint() {
  return GBK("从页面源代码复制一行开奖,期号换成{期号},号码换成{号码},不要的换成*");
}
std::string sourcesNewName(long long number) { return GBK("源") + text::formatInt(number); }
const std::string& sourcesTesting() { return GBK("正在测试,请稍候..."); }
// yesterday picks the opening, naming today's page or yesterday's after none today; the draw count
// follows either one.
std::string sourcesTestFound(bool yesterday, long long draws) {
  return (yesterday ? GBK("测试成功：今天还没有开奖,昨天的页面有") : GBK("测试成功：今天的页面有")) +
         text::formatInt(draws) + GBK("期开奖");
}
std::string sourcesTestFirstLast(const std::string& firstPeriod, const std::string& firstNumber,
                                 const std::string& lastPeriod, const std::string& lastNumber) {
  return GBK("第一期 ") + firstPeriod + " " + firstNumber + GBK(",最后一期 ") + lastPeriod + " " + lastNumber;
}
std::string sourcesTestSkipped(long long rows) {
  return GBK("另有") + text::formatInt(rows) + GBK("行的号码不是五位数字,已跳过");
}
std::string sourcesTestAllSkipped(bool yesterday, long long rows) {
  // As in sourcesTestFound, yesterday picks which day's page is named before the row count.
  return (yesterday ? GBK("测试失败：昨天的页面中找到") : GBK("测试失败：今天的页面中找到")) + text::formatInt(rows) +
         GBK("行,但号码都不是五位数字!");
}
std::string sourcesTestMatchedNothing(bool bothDays) {
  // bothDays says the template was tried on today's and yesterday's pages; otherwise on today's
  // only.
  return bothDays ? GBK("测试失败：行模板在今天和昨天的页面中一行也没有找到!")
                  : GBK("测试失败：行模板在今天的页面中一行也没有找到!");
}
const std::string& sourcesTestCopyARow() { return GBK("请对照页面源代码改行模板,下面是页面的开头几行"); }
std::string sourcesTestBuiltInNoDraw(bool bothDays) {
  return bothDays ? GBK("测试失败：今天和昨天的页面中都没有开奖号码!") : GBK("测试失败：今天的页面中没有开奖号码!");
}
const std::string& sourcesTestCheckAddress() { return GBK("这个地址可能不是开奖网站,请检查地址"); }
std::string sourcesTestStatus(int status) {
  // status is written as the caller's number between the two fixed parts.
  return GBK("测试失败：网站回应状态码") + text::formatInt(status) + GBK(",请检查地址!");
}
const std::string& sourcesTestEmptyPage() { return GBK("测试失败：网站回应了一个空白页面!"); }
const std::string& sourcesTestTimedOut() { return GBK("测试失败：网站超时未应答!"); }
const std::string& sourcesTestNoAnswer() { return GBK("测试失败：连不上网站,请检查地址、代理或网络!"); }
std::string sourcesFailedTest(const std::string& name) {
  return GBK("没有保存：“") + name + GBK("”上次测试没有读出开奖,请改好后再测试!");
}
const std::string& sourcesSaved() { return GBK("已保存,下次取开奖时按这些开奖源去取"); }
const std::string& sourcesNotSaved() { return GBK("保存失败,设置文件无法读取或写入,没有改动!"); }

// Captions set while the program runs.

const std::string& stopSearchCaption() { return GBK("停止搜索"); }
const std::string& searchCaption() { return GBK("搜索"); }

// Starts with three blanks, then the seconds.
std::string closingIn(long long seconds) { return "   " + text::formatInt(seconds) + GBK("秒后自动关闭~"); }

// History backtest.

const std::string& backtestNoSearchChosen() { return GBK("回测提示：请先在主窗口选择后三、后二或拼接!"); }
std::string backtestTooFewDraws(long long rows, long long window) {
  // Two counts: the draws there are, then the window the search takes.
  return GBK("回测提示：开奖期数不够回测,请获取更多开奖![目前共：") + text::formatInt(rows) + GBK("期奖号,取开奖期：") +
         text::formatInt(window) + GBK("期]");
}
std::string backtestPeriodsOutOfRange(long long most) {
  return GBK("回测提示：回测期数请填1到") + text::formatInt(most) + GBK("之间的整数!");
}
std::string backtestRepeatsOutOfRange(long long most) {
  return GBK("回测提示：每期搜索次数请填1到") + text::formatInt(most) + GBK("之间的整数!");
}
// The range is that of a 32-bit unsigned integer.
const std::string& backtestBadSeed() { return GBK("回测提示：随机种子请填0到4294967295之间的整数!"); }
const std::string& backtestRunning() { return GBK("回测提示：正在回测..."); }
std::string backtestProgress(long long done, long long periods) {
  // done over periods: (3, 10) gives 第 3 / 10 期.
  return GBK("第 ") + text::formatInt(done) + " / " + text::formatInt(periods) + GBK(" 期");
}
const std::string& backtestFinished() { return GBK("回测提示：回测完毕!"); }
std::string backtestStopped(long long done) {
  return GBK("回测提示：回测已停止,已完成") + text::formatInt(done) + GBK("期。");
}
const std::string& backtestCopied() { return GBK("回测提示：回测结果已复制到剪辑板!"); }

// The draws' statistics: 走势图, 遗漏冷热 and 计划战绩.

namespace {
std::string dayDigits(const std::string& day) { return text::replaceAll(day, "-", ""); }
std::string percent(double rate) {
  char buffer[32];
  // One decimal and a percent sign: 12.345 gives "12.3%", 100 gives "100.0%"; rate is already a
  // percentage, not a fraction. snprintf writes at most 32 bytes, ending with a zero.
  std::snprintf(buffer, sizeof buffer, "%.1f%%", rate);
  return buffer;
}
std::string hitsAndRate(long long lines, long long hits, double rate) {
  // Shared by the three plan-record lines: lines, hits, then the rate.
  return text::formatInt(lines) + GBK(" 行，中 ") + text::formatInt(hits) + GBK(" 行，命中率 ") + percent(rate);
}
}  // namespace

const std::string& statsBadRange() { return GBK("请填好起止日期（如2026-12-13），结束日期不能早于开始日期。"); }
std::string statsNoDraws(const std::string& first, const std::string& last) {
  return GBK("开奖历史里没有 ") + first + GBK(" 至 ") + last + GBK(" 的开奖。");
}
std::string trendShown(long long draws) {
  return GBK("共 ") + text::formatInt(draws) + GBK(" 期。滚轮或方向键翻看，Home 到最早，End 到最新。");
}
const std::string& trendPictureTitle() { return GBK("保存走势图到"); }
const std::string& trendPictureFilter() { return GBK("PNG图片（*.png）|*.png|所有文件（*.*）|*.*"); }
std::string trendPictureFileName(const std::string& first, const std::string& last) {
  // The days lose their dashes through dayDigits, as in exportDrawsFileName.
  return GBK("走势图_") + dayDigits(first) + "-" + dayDigits(last) + ".png";
}
std::string trendPictureSaved(const std::string& path) { return GBK("已保存图片到：") + path; }
std::string trendPictureNotSaved(const std::string& path) { return GBK("图片没能保存到：") + path; }
const std::string& trendPictureCopied() { return GBK("已复制图片，可以粘贴到聊天窗口里。"); }
const std::string& trendPictureNotCopied() { return GBK("图片没能放到剪贴板，请稍后再试。"); }
std::string omissionBadRecent(long long most) {
  return GBK("冷热期数请填 1 到 ") + text::formatInt(most) + GBK(" 的整数。");
}
std::string omissionShown(long long draws, long long recent) {
  return GBK("统计了 ") + text::formatInt(draws) + GBK(" 期开奖；冷热按最近 ") + text::formatInt(recent) + GBK(" 期。");
}
const std::string& omissionHot() { return GBK("热"); }
const std::string& omissionCold() { return GBK("冷"); }
std::string omissionCopied(long long rows) { return GBK("已复制 ") + text::formatInt(rows) + GBK(" 行。"); }
const std::string& omissionCsvTitle() { return GBK("导出遗漏表到"); }
std::string omissionCsvFileName(const std::string& position, const std::string& first, const std::string& last) {
  // position comes first, between underscores, then the two days' digits.
  return GBK("遗漏_") + position + "_" + dayDigits(first) + "-" + dayDigits(last) + ".csv";
}
std::string omissionExported(long long rows, const std::string& path) {
  return GBK("已导出 ") + text::formatInt(rows) + GBK(" 行到：") + path;
}
std::string planRecordAll(long long lines, long long hits, double rate) {
  return GBK("全部：") + hitsAndRate(lines, hits, rate);
}
std::string planRecordToday(long long lines, long long hits, double rate) {
  return GBK("今天：") + hitsAndRate(lines, hits, rate);
}
std::string planRecordRecent(long long recent, long long lines, long long hits, double rate) {
  return GBK("最近 ") + text::formatInt(recent) + GBK(" 行：") + hitsAndRate(lines, hits, rate);
}
std::string planRecordRun(long long run, bool hits) {
  // No plan lines yet gives its own text, before hits is looked at.
  if (run == 0) return GBK("当前：还没有计划行");
  // hits picks whether the run counts hits or misses.
  return (hits ? GBK("当前：连中 ") : GBK("当前：连挂 ")) + text::formatInt(run) + GBK(" 行");
}
std::string planRecordLongest(long long hits, long long misses) {
  return GBK("最长连中 ") + text::formatInt(hits) + GBK(" 行，最长连挂 ") + text::formatInt(misses) + GBK(" 行");
}
std::string planRecordBadRecent(long long most) {
  return GBK("最近的行数请填 1 到 ") + text::formatInt(most) + GBK(" 的整数。");
}

std::string lotteryPlayed(const std::string& name) { return GBK("彩种：") + name; }
std::string lotteryGone(const std::string& name) {
  return GBK("温馨提示：设置文件里已经没有可玩的彩种“") + name + GBK("”,仍玩原来的彩种");
}
std::string trayTipOf(const std::string& lottery, const std::string& period, const std::string& number,
                      const std::string& monitor) {
  // Like trayTip, with a middle dot and the lottery's name after the title.
  return GBK("ZRTK 大底搜索 · ") + lottery + GBK("\n期号：") + period + GBK("  号码：") + number + "\n" + monitor;
}
// The lottery's name leads, followed by one blank.
std::string newDrawBalloonTitleOf(const std::string& lottery) { return lottery + GBK(" 新一期开奖"); }
std::string notifyLotteryLine(const std::string& lottery) { return lottery + GBK("·理性购彩"); }

// ---- 位置 ----
std::string unknownChoice(const std::string& key, const std::string& value, const std::vector<std::string>& options,
                          const std::string& used) {
  std::string listed;
  for (const std::string& option : options) {
    // 、 goes between options only; no options leave the list empty.
    if (!listed.empty()) listed += GBK("、");
    listed += option;
  }
  // key and value name the setting and what was written; used names what the search took instead.
  return GBK("温馨提示：") + key + GBK("“") + value + GBK("”不可用（可选") + listed + GBK("），已按") + used +
         GBK("搜索。");
}
std::string jointPositionsApart(const std::string& three, const std::string& two) {
  // three and two are the caller's names of the two positions, put into the text as given.
  return GBK("搜索提示：") + three + GBK("不能与") + two + GBK("拼接,请选前三配前二或后三配后二!");
}

}  // namespace zr::msg
