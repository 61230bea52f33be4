#include "shell/messages.h"

#include "text/bytes.h"
#include "text/gbk.h"

namespace zr::msg {

// Notice part.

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

}  // namespace zr::msg
