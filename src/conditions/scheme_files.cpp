/*
 * Maps 方案 names to files in the 方案 folder and validates, lists, reads and writes them. nameProblem
 * decides which names are allowed, and listSchemes keeps only files whose names pass it.
 * readSchemeBytes turns a file's bytes, or their absence, into conditions or a SchemeFault;
 * readScheme supplies those bytes from disk. writeScheme builds bytes with schemeBytes and writes
 * them atomically, and faultMessage turns a fault into text.
 */
#include "conditions/scheme_files.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "conditions/settings.h"
#include "shell/ini_file.h"
#include "shell/messages.h"
#include "text/gbk.h"

namespace zr::conditions {
namespace {

constexpr std::size_t kMaxNameBytes = 100;
constexpr std::string_view kExtension = ".ini";

bool reservedForDevices(std::string_view name) {
  // Windows keeps these names, with or without an extension, for devices.
  std::string base(name.substr(0, name.find('.')));
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static constexpr std::array<std::string_view, 4> kPlain{"CON", "PRN", "AUX", "NUL"};
  if (std::find(kPlain.begin(), kPlain.end(), base) != kPlain.end()) return true;
  // COM1 to COM9 and LPT1 to LPT9 only; COM0 and COM10 pass.
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' && base[3] <= '9';
}

}  // namespace

const std::string& schemeFolder() { return GBK("D:\\方案\\"); }

std::string schemeFilePath(std::string_view name) { return schemeFolder() + std::string(name) + ".ini"; }

std::optional<std::string> nameProblem(std::string_view name) {
  if (name.empty()) return msg::schemeNameEmpty();
  // The limit counts bytes: 50 two-byte GBK characters fit, 51 do not.
  if (name.size() > kMaxNameBytes) return msg::schemeNameTooLong(name);
  // Character by character: a GBK character's second byte may be one of the
  // marks below and is no mark then.
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // A lead byte in the last position has no second byte, so it falls through and is checked as a
    // single byte.
    if (c >= 0x81 && c <= 0xFE && i + 1 < name.size()) {
      ++i;
      continue;
    }
    if (c < 0x20 || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
      return msg::schemeNameBad(name);
  }
  if (name.back() == ' ' || name.back() == '.') return msg::schemeNameBad(name);
  if (reservedForDevices(name)) return msg::schemeNameBad(name);
  return std::nullopt;
}

std::vector<std::string> listSchemes(platform::FileSystem& files) {
  std::vector<std::string> names;
  for (const std::string& file : files.listFiles(schemeFolder())) {
    // A file named just ".ini" is skipped, as its name would be empty.
    if (file.size() <= kExtension.size()) continue;
    std::string ending = file.substr(file.size() - kExtension.size());
    // The extension is compared case-insensitively, so "A.INI" lists as "A".
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ending != kExtension) continue;
    std::string name = file.substr(0, file.size() - kExtension.size());
    // Names that fail nameProblem are skipped silently, so the list holds only names saveAs could
    // write.
    if (!nameProblem(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

SchemeRead readSchemeBytes(std::optional<std::string_view> bytes, bool exists, std::string* problem) {
  // With no bytes, exists tells a file that could not be read from one that is not there.
  if (!bytes) return exists ? SchemeFault::Unreadable : SchemeFault::Missing;
  const shell::IniFile ini = shell::IniFile::parse(*bytes);
  // A file that parses but holds no known key of the conditions counts as none.
  if (conditions::knownKeyCount(ini) == 0) return SchemeFault::NoKnownKey;
  return conditions::readSettings(ini, problem);
}

SchemeRead readScheme(platform::FileSystem& files, std::string_view name, std::string* problem) {
  const std::string path = schemeFilePath(name);
  const std::optional<std::string> bytes = files.readFile(path);
  return readSchemeBytes(bytes ? std::optional<std::string_view>(*bytes) : std::nullopt, bytes || files.exists(path),
                         problem);
}

std::string schemeBytes(const ui::Conditions& conditions) {
  shell::IniFile ini = shell::IniFile::parse("");
  conditions::writeSettings(ini, conditions);
  return ini.serialize();
}

bool writeScheme(platform::FileSystem& files, std::string_view name, const ui::Conditions& conditions) {
  if (!files.makeFolder(schemeFolder())) return false;
  return files.writeFileAtomic(schemeFilePath(name), schemeBytes(conditions));
}

std::string faultMessage(SchemeFault fault, std::string_view name) {
  switch (fault) {
    case SchemeFault::Missing:
      return msg::schemeMissing(name);
    case SchemeFault::Unreadable:
      return msg::schemeUnreadable(schemeFilePath(name));
    case SchemeFault::NoKnownKey:
      break;
  }
  return msg::schemeNoKnownKey(schemeFilePath(name));
}

}  // namespace zr::conditions
