/*
 * Writes a picture as a PNG without a compression library. encodePng packs each pixel's red, green
 * and blue bytes into rows that each start with a zero filter byte. It wraps the rows as zlib data
 * in stored deflate blocks closed by an Adler-32 sum. It then frames the header, the data and the
 * end marker as chunks, each ending in a CRC-32 over its type and data.
 */
#include "stats/png.h"

#include <algorithm>
#include <array>

namespace zr::stats {
namespace {

const std::array<std::uint32_t, 256>& crcTable() {
  // The table is built once, by the static's initialiser on first use; each entry is the byte's
  // CRC after eight shift steps.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void put32(std::string& out, std::uint32_t v) {
  // Writes the value most significant byte first, as PNG lengths and sums are stored.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void chunk(std::string& out, std::string_view type, std::string_view data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so the two are joined first.
  std::string body(type);
  body += data;
  out += body;
  put32(out, crc32(body));
}

}  // namespace

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc) {
  const auto& table = crcTable();
  // Inverting on the way in and out lets a caller pass an earlier result as crc to carry on over
  // more bytes; the empty input gives 0.
  crc = ~crc;
  for (char b : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t adler32(std::string_view bytes) {
  std::uint32_t a = 1, b = 0;
  for (char c : bytes) {
    // Both sums stay below 65521 at every byte; for "a" (97), a = 98 and b = 98, giving
    // 0x00620062.
    a = (a + static_cast<std::uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::string encodePng(const ui::Picture& picture) {
  const int w = picture.width, h = picture.height;
  // The pixel count must equal width times height; otherwise the result is empty too.
  if (w <= 0 || h <= 0 || picture.pixels.size() != static_cast<std::size_t>(w) * h) return {};
  // The rows, each after its filter byte (none).
  std::string raw;
  raw.reserve(static_cast<std::size_t>(h) * (3 * w + 1));
  for (int y = 0; y < h; ++y) {
    raw += '\0';
    for (int x = 0; x < w; ++x) {
      // Bits 16–23 are red, 8–15 green and 0–7 blue; the top byte is not written.
      const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y) * w + x];
      raw += static_cast<char>((p >> 16) & 0xFF);
      raw += static_cast<char>((p >> 8) & 0xFF);
      raw += static_cast<char>(p & 0xFF);
    }
  }
  // zlib: the header, stored blocks of at most 65,535 bytes, Adler-32.
  std::string z = "\x78\x01";
  // Each block is a last-block flag, the length in little-endian order, its ones' complement, then
  // the bytes. For example, 70,000 bytes become blocks of 65,535 and 4,465, and only the second is
  // flagged last.
  for (std::size_t at = 0; at < raw.size() || at == 0;) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    z += static_cast<char>(last ? 1 : 0);
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z.append(raw, at, n);
    at += n;
    if (last) break;
  }
  put32(z, adler32(raw));

  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  put32(header, static_cast<std::uint32_t>(w));
  put32(header, static_cast<std::uint32_t>(h));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, deflate, no filter choice, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", "");
  return png;
}

}  // namespace zr::stats
