#include "shell/messages.h"

#include <charconv>

#include "text/bytes.h"
#include "text/gbk.h"

namespace zr::msg {

// Notice part.

const std::string& fetchingDraws() { return GBK("温馨提示：[正在获取开奖...]"); }
const std::string& retrievalDone() { return GBK("温馨提示：<开奖获取完毕!>"); }
const std::string& noDrawRetrieved() { return GBK("温馨提示：未获取到开奖,请检查网络或日期!"); }
std::string daysMissing(const std::string& firstDay, long long count) {
  std::string which = firstDay;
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

std::string fromSources(const std::vector<std::string>& names) {
  if (names.empty()) return {};
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : GBK("、")) + name;
  return GBK("(来自 ") + joined + ")";
}
std::string sourcesSkipped(const std::string& firstName, long long count) {
  std::string which = GBK("“") + firstName + GBK("”");
  if (count > 1) which += GBK("等") + text::formatInt(count) + GBK("个");
  return GBK("温馨提示：开奖源") + which + GBK("设置有误,已跳过,请在“开奖网站…”中修改");
}
namespace {
std::string sourceNamed(const std::string& name, const std::string& what) {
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
  return sourceNamed(name, GBK("行模板太长(最多") + text::formatInt(maxBytes) + GBK("个字节),不要的部分请换成*!"));
}
std::string sourceUnknownEncoding(const std::string& name, const std::string& encoding) {
  return sourceNamed(name, GBK("不认识的编码“") + encoding + GBK("”,请填自动、GBK或UTF-8!"));
}
const std::string& proxyMalformed() { return GBK("代理要写成 主机:端口,如 127.0.0.1:8888;不用代理请选直连!"); }

const std::string& periodAndNumberNeeded() { return GBK("温馨提示：请先填写期号和奖号!"); }

void searchAttempt(std::string& into, long long attempt) {
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, attempt).ptr;
  into.assign(GBK("温馨提示：当前搜索第："));
  into.append(digits, end);
  into += GBK("个文本.");
}

const std::string& settingsUnreadable() { return GBK("温馨提示：配置文件读取失败,请检查D盘!"); }
const std::string& planNotSaved() { return GBK("温馨提示：计划区保存失败,请检查D盘!"); }
std::string planKeptIn(const std::string& folder) {
  // A folder is shown without its closing backslash, a drive's root with it.
  std::string shown = folder;
  if (shown.size() > 3 && shown.back() == '\\') shown.pop_back();
  return GBK("温馨提示：没有可写的D盘,计划区保存在：") + shown;
}
std::string tooFewDraws(long long rows) {
  return GBK("温馨提示：开奖期数不够,请获取更多开奖![目前共：") + text::formatInt(rows) + GBK("期奖号]");
}

// Search part.

const std::string& searchBegun() { return GBK("搜索提示："); }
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
  return GBK("搜索提示：") + names[group][misses ? 1 : 0] + GBK("的下限大于取开奖期,请改小!");
}

// Dialogs.

const std::string& settingsSaved() { return GBK("保存数据成功!"); }
const std::string& settingsSavedCaption() { return GBK("OK!"); }
const std::string& settingsNotSaved() { return GBK("保存数据失败!"); }
const std::string& errorCaption() { return GBK("错误"); }

std::string aboutText(const std::string& version, const std::string& commit) {
  return GBK("ZRTK 大底搜索\n版本：") + version + GBK("\n提交：") + commit;
}
const std::string& aboutCaption() { return GBK("关于"); }

// The portal setting window.

const std::string& portalAddressEmpty() { return GBK("请填写开奖网站的地址!"); }
const std::string& portalAddressBlank() { return GBK("地址中不能有空格或控制字符!"); }
const std::string& portalAddressScheme() { return GBK("地址只能以http://或https://开头!"); }
const std::string& portalAddressMalformed() { return GBK("地址的主机名、端口或路径不对!"); }
const std::string& portalTesting() { return GBK("正在测试,请稍候..."); }
std::string portalTestFound(long long draws) {
  return GBK("测试成功：今天的开奖页有") + text::formatInt(draws) + GBK("期开奖");
}
const std::string& portalTestNoDraw() { return GBK("测试完成：今天的开奖页中没有找到开奖号码"); }
const std::string& portalTestTimedOut() { return GBK("测试失败：开奖网站超时未应答!"); }
std::string portalTestStatus(int status) {
  return GBK("测试失败：开奖网站回应状态码") + text::formatInt(status) + "!";
}
const std::string& portalTestNoAnswer() { return GBK("测试失败：连不上开奖网站,请检查地址或网络!"); }
const std::string& portalSaved() { return GBK("已保存,下次获取开奖时使用此地址"); }
const std::string& portalNotSaved() { return GBK("保存失败,设置文件无法写入!"); }

// Captions set while the program runs.

const std::string& stopSearchCaption() { return GBK("停止搜索"); }
const std::string& searchCaption() { return GBK("搜索"); }

std::string closingIn(long long seconds) { return "   " + text::formatInt(seconds) + GBK("秒后自动关闭~"); }

// History backtest.

const std::string& backtestNoSearchChosen() { return GBK("回测提示：请先在主窗口选择后三、后二或拼接!"); }
std::string backtestTooFewDraws(long long rows, long long window) {
  return GBK("回测提示：开奖期数不够回测,请获取更多开奖![目前共：") + text::formatInt(rows) + GBK("期奖号,取开奖期：") +
         text::formatInt(window) + GBK("期]");
}
std::string backtestPeriodsOutOfRange(long long most) {
  return GBK("回测提示：回测期数请填1到") + text::formatInt(most) + GBK("之间的整数!");
}
std::string backtestRepeatsOutOfRange(long long most) {
  return GBK("回测提示：每期搜索次数请填1到") + text::formatInt(most) + GBK("之间的整数!");
}
const std::string& backtestBadSeed() { return GBK("回测提示：随机种子请填0到4294967295之间的整数!"); }
const std::string& backtestRunning() { return GBK("回测提示：正在回测..."); }
std::string backtestProgress(long long done, long long periods) {
  return GBK("第 ") + text::formatInt(done) + " / " + text::formatInt(periods) + GBK(" 期");
}
const std::string& backtestFinished() { return GBK("回测提示：回测完毕!"); }
std::string backtestStopped(long long done) {
  return GBK("回测提示：回测已停止,已完成") + text::formatInt(done) + GBK("期。");
}
const std::string& backtestCopied() { return GBK("回测提示：回测结果已复制到剪辑板!"); }

}  // namespace zr::msg
