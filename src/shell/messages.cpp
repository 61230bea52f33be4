#include "shell/messages.h"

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

const std::string& settingsUnreadable() { return GBK("温馨提示：配置文件读取失败,请检查D盘!"); }
const std::string& planNotSaved() { return GBK("温馨提示：计划区保存失败,请检查D盘!"); }
std::string tooFewDraws(long long rows) {
  return GBK("温馨提示：开奖期数不够,请获取更多开奖![目前共：") + text::formatInt(rows) + GBK("期奖号]");
}

// Dialogs.

const std::string& settingsSaved() { return GBK("保存数据成功!"); }
const std::string& settingsSavedCaption() { return GBK("OK!"); }
const std::string& settingsNotSaved() { return GBK("保存数据失败!"); }
const std::string& errorCaption() { return GBK("错误"); }

// Captions set while the program runs.

std::string closingIn(long long seconds) { return "   " + text::formatInt(seconds) + GBK("秒后自动关闭~"); }

}  // namespace zr::msg
