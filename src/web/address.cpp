#include "web/address.h"

#include <string>

#include "text/bytes.h"

namespace zr::web {
namespace {

// The host and port part: after the scheme, up to the first "/".
std::string authorityOf(const std::string& address) {
  const std::size_t from = schemeLength(address);
  const std::size_t slash = address.find('/', from);
  return address.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
}

}  // namespace

std::size_t schemeLength(const std::string& address) {
  std::string start = address.substr(0, 8);
  for (char& c : start) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  if (start.starts_with("https://")) return 8;
  if (start.starts_with("http://")) return 7;
  return 0;
}

bool isSecure(const std::string& address) { return schemeLength(address) == 8; }

std::string hostOf(const std::string& address) {
  std::string host = authorityOf(address);
  if (const std::size_t colon = host.find(':'); colon != std::string::npos) host.resize(colon);
  for (char& c : host) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return host;
}

std::string pathOf(const std::string& address) {
  // The path starts at the first "/" after the host and port, so that a host
  // such as "h" or "tp" is not looked for inside the scheme.
  const std::size_t slash = address.find('/', schemeLength(address));
  if (slash == std::string::npos) return "/";
  return address.substr(slash);
}

int portOf(const std::string& address) {
  const std::string authority = authorityOf(address);
  const std::size_t colon = authority.find(':');
  if (colon == std::string::npos) return 80;
  return text::readNumber(authority.substr(colon + 1));
}

}  // namespace zr::web
