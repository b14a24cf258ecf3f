#include "platform/gl/png_writer.h"

#include <algorithm>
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

// The CRC eight bytes a step (a screenshot is megabytes): table k gives a
// byte's share of the remainder once k more bytes have followed it.
struct CrcTables {
  uint32_t t[8][256];
};

CrcTables makeCrcTables() {
  CrcTables tables{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320U ^ (c >> 1) : c >> 1;
    tables.t[0][n] = c;
  }
  for (uint32_t n = 0; n < 256; ++n)
    for (int k = 1; k < 8; ++k) tables.t[k][n] = (tables.t[k - 1][n] >> 8) ^ tables.t[0][tables.t[k - 1][n] & 0xff];
  return tables;
}

// The largest run of bytes whose Adler-32 sums cannot overflow 32 bits
// before they are reduced.
constexpr size_t kAdlerRun = 5552;
constexpr uint32_t kAdlerBase = 65521;

} // namespace

uint32_t crc32(std::span<const uint8_t> bytes, uint32_t crc) {
  static const CrcTables tables = makeCrcTables();
  const auto& t = tables.t;
  const uint8_t* p = bytes.data();
  size_t n = bytes.size();
  crc = ~crc;
  for (; n >= 8; p += 8, n -= 8) {
    const uint32_t lo = crc ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    crc = t[7][lo & 0xff] ^ t[6][(lo >> 8) & 0xff] ^ t[5][(lo >> 16) & 0xff] ^ t[4][lo >> 24] ^ t[3][p[4]] ^
          t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
  }
  for (; n > 0; ++p, --n) crc = t[0][(crc ^ *p) & 0xff] ^ (crc >> 8);
  return ~crc;
}

uint32_t adler32(std::span<const uint8_t> bytes, uint32_t adler) {
  uint32_t a = adler & 0xffff, b = adler >> 16;
  const uint8_t* p = bytes.data();
  for (size_t n = bytes.size(); n > 0;) {
    const size_t run = std::min(n, kAdlerRun);
    for (size_t i = 0; i < run; ++i) {
      a += p[i];
      b += a;
    }
    a %= kAdlerBase;
    b %= kAdlerBase;
    p += run;
    n -= run;
  }
  return (b << 16) | a;
}

bool writePng(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgba) {
  assert(width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4 &&
         "writePng(): the pixels must be width * height * 4 bytes of RGBA");
  // The image data: each row starts with its filter type, 0 (none), and the
  // rows go in a zlib stream of stored blocks of at most 65535 bytes. Written
  // straight into the file, so the pixels are copied once.
  const size_t stride = size_t(width) * 4;
  const size_t rawSize = (stride + 1) * size_t(height);
  constexpr size_t kBlock = 65535;
  const size_t blocks = (rawSize + kBlock - 1) / kBlock;
  const size_t zlibSize = 2 + blocks * 5 + rawSize + 4;

  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  file.reserve(file.size() + 25 + 12 + zlibSize + 12);
  std::vector<uint8_t> header;
  putBig32(header, uint32_t(width));
  putBig32(header, uint32_t(height));
  header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace
  chunk(file, "IHDR", header);

  putBig32(file, uint32_t(zlibSize));
  const size_t idat = file.size();
  file.insert(file.end(), {'I', 'D', 'A', 'T', 0x78, 0x01});
  size_t written = 0;   // raw bytes so far
  size_t blockLeft = 0; // room left in the current stored block
  uint32_t adler = 1;
  const auto put = [&](const uint8_t* bytes, size_t count) {
    while (count > 0) {
      if (blockLeft == 0) {
        blockLeft = std::min(kBlock, rawSize - written);
        const bool last = written + blockLeft == rawSize;
        file.insert(file.end(), {uint8_t(last ? 1 : 0), uint8_t(blockLeft), uint8_t(blockLeft >> 8),
                                 uint8_t(~blockLeft), uint8_t(~blockLeft >> 8)});
      }
      const size_t part = std::min(count, blockLeft);
      file.insert(file.end(), bytes, bytes + part);
      adler = adler32(std::span(bytes, part), adler);
      bytes += part;
      count -= part;
      written += part;
      blockLeft -= part;
    }
  };
  const uint8_t noFilter = 0;
  for (int y = 0; y < height; ++y) {
    put(&noFilter, 1);
    put(rgba.data() + size_t(y) * stride, stride);
  }
  putBig32(file, adler);
  putBig32(file, crc32(std::span(file).subspan(idat)));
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
