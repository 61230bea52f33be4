#include "shell/paths.h"

#include "text/gbk.h"

namespace zr::shell {

const std::string& planFilePath() { return GBK("D:\\计划区.txt"); }
const std::string& settingsFilePath() { return GBK("D:\\保存配置ZRTK.ini"); }

}  // namespace zr::shell
