#pragma once
// A picture as a PNG file: 8-bit RGB, its rows in stored (uncompressed)
// deflate blocks, so that it needs nothing beyond the standard library.
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/trend_chart.h"

namespace zr::stats {

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0);
std::uint32_t adler32(std::string_view bytes);

// The PNG file's bytes; empty for a picture without pixels.
std::string encodePng(const ui::Picture& picture);

}  // namespace zr::stats
