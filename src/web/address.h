#pragma once
// The parts of a page address a request is made of. An address names its
// scheme ("http://" or "https://", any letter case) at its start or not at
// all: a scheme further on belongs to the path or the query.
#include <cstddef>
#include <string>

namespace zr::web {

// Bytes of the scheme the address begins with, 0 when it begins with neither.
std::size_t schemeLength(const std::string& address);
// Whether the address begins with "https://", in any letter case.
bool isSecure(const std::string& address);

// Lower-cased host, path with its query ("/" when none), and the port an
// http address names (80 when none).
std::string hostOf(const std::string& address);
std::string pathOf(const std::string& address);
int portOf(const std::string& address);

}  // namespace zr::web
