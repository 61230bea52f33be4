#pragma once
// 方案: the player's conditions kept under a name, each a file
// "方案\<名称>.ini" in the folder of the settings file, in exactly the
// settings file's form (sections 数据 and 数据1, the same keys), so that it
// can be copied to another PC, mailed, or read by zr_backtest --settings.
// Names and paths are GBK.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services.h"
#include "ui/params.h"

namespace zr::conditions {

// The folder of the 方案 ("D:\方案\", which the file service maps beside
// the settings file).
const std::string& schemeFolder();
// The file of a 方案.
std::string schemeFilePath(std::string_view name);

// Why a name cannot be a 方案's (the message to show); none when it can: not
// empty, none of \ / : * ? " < > | nor a control character, no space or dot
// at its end, not a name Windows keeps for devices (CON, NUL, COM1, …), at
// most 100 bytes.
std::optional<std::string> nameProblem(std::string_view name);

// The 方案 there are, by name in the order of their bytes.
std::vector<std::string> listSchemes(platform::FileSystem& files);

// What reading a 方案's file came to.
enum class SchemeFault { Missing, Unreadable, NoKnownKey };
using SchemeRead = std::variant<ui::Conditions, SchemeFault>;

// The conditions a 方案's file holds (the bytes of a file in the settings
// file's form); a file without any key of the conditions is none. problem,
// when given, gets the message for a 位置 the file holds wrong, which reads
// as the mode's default (shell::readSettings).
SchemeRead readSchemeBytes(std::optional<std::string_view> bytes, bool exists, std::string* problem = nullptr);
SchemeRead readScheme(platform::FileSystem& files, std::string_view name, std::string* problem = nullptr);

// The file's bytes for the conditions: the settings file's form.
std::string schemeBytes(const ui::Conditions& conditions);
// Writes the 方案 whole (a temporary file, then moved over the old one, so a
// full disk leaves the old file as it was). False when it was not written.
bool writeScheme(platform::FileSystem& files, std::string_view name, const ui::Conditions& conditions);

// The message for a fault of the 方案's file, naming the file.
std::string faultMessage(SchemeFault fault, std::string_view name);

}  // namespace zr::conditions
