#pragma once
// The program's fixed files, by their Windows paths (GBK). The file service
// maps them to where the files really live.
#include <string>

namespace zr::shell {

// The plan area's text, written whole at every change.
const std::string& planFilePath();
// The settings that 保存配置 saves and 提取设置 loads, and the portal's address.
const std::string& settingsFilePath();

}  // namespace zr::shell
