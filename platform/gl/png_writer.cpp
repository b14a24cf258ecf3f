#include "platform/gl/png_writer.h"

#include <array>
#include <cassert>
#include <fstream>
#include <string>
#include <vector>

#include "platform/diagnostics.h"

namespace gg {

namespace {

void putBig32(std::vector<uint8_t>& out, uint32_t v) {
  out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

void chunk(std::vector<uint8_t>& out, const char type[4], std::span<const uint8_t> data) {
  putBig32(out, uint32_t(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  putBig32(out, crc32(std::span(out).subspan(start)));
}

} // namespace

uint32_t crc32(std::span<const uint8_t> bytes, uint32_t crc) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320U ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xff] ^ (crc >> 8);
  return ~crc;
}

uint32_t adler32(std::span<const uint8_t> bytes) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : bytes) {
    a = (a + byte) % 65521U;
    b = (b + a) % 65521U;
  }
  return (b << 16) | a;
}

bool writePng(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgba) {
  assert(width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4 &&
         "writePng(): the pixels must be width * height * 4 bytes of RGBA");
  // Each row starts with its filter type, 0 (none).
  std::vector<uint8_t> raw;
  const size_t stride = size_t(width) * 4;
  raw.reserve((stride + 1) * size_t(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const auto row = rgba.subspan(size_t(y) * stride, stride);
    raw.insert(raw.end(), row.begin(), row.end());
  }

  // zlib stream: header, stored blocks of at most 65535 bytes, Adler-32.
  std::vector<uint8_t> z = {0x78, 0x01};
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const size_t length = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + length >= raw.size();
    z.insert(z.end(), {uint8_t(last ? 1 : 0), uint8_t(length), uint8_t(length >> 8), uint8_t(~length),
                       uint8_t(~length >> 8)});
    z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + length));
    if (last) break;
  }
  putBig32(z, adler32(raw));

  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  putBig32(header, uint32_t(width));
  putBig32(header, uint32_t(height));
  header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace
  chunk(file, "IHDR", header);
  chunk(file, "IDAT", z);
  chunk(file, "IEND", {});

  std::ofstream out(path, std::ios::binary);
  if (out) out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  if (!out) {
    diagnostic("cannot write the picture " + path.string());
    return false;
  }
  return true;
}

} // namespace gg
