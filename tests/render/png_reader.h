#pragma once
// Reads back the PNGs the game writes (stored deflate blocks only), checking
// every chunk's CRC and the zlib checksum on the way.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <unistd.h>
#include <gtest/gtest.h>

#include "platform/gl/png_writer.h"

namespace gg::test {

struct Picture {
  glm::ivec2 size{0};
  std::vector<uint8_t> rgba;
};

// Where a test writes its picture `name`: a folder of this process's own,
// as the same tests may run at once in other processes and other checkouts;
// it goes when the process ends.
inline std::filesystem::path picturePath(const std::string& name) {
  struct Folder {
    std::filesystem::path path = std::filesystem::path(testing::TempDir()) / ("gg_pictures_" + std::to_string(getpid()));
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  std::filesystem::create_directories(folder.path);
  return folder.path / name;
}

inline uint32_t big32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

inline Picture readStoredPng(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  Picture picture;
  const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin())) {
    ADD_FAILURE() << path << " is not a PNG";
    return {};
  }
  std::vector<uint8_t> zlib;
  for (size_t at = 8; at + 12 <= file.size();) {
    const uint32_t length = big32(&file[at]);
    if (length > file.size() - at - 12) {
      ADD_FAILURE() << path << " ends inside a chunk";
      return {};
    }
    const std::string type(file.begin() + long(at + 4), file.begin() + long(at + 8));
    const auto body = std::span(file).subspan(at + 8, length);
    EXPECT_EQ(crc32(std::span(file).subspan(at + 4, length + 4)), big32(&file[at + 8 + length])) << type;
    if (type == "IHDR") picture.size = {int(big32(&body[0])), int(big32(&body[4]))};
    if (type == "IDAT") zlib.insert(zlib.end(), body.begin(), body.end());
    at += 12 + length;
  }
  std::vector<uint8_t> raw;
  for (size_t at = 2; at + 5 <= zlib.size();) {
    const bool last = zlib[at] & 1;
    const size_t length = zlib[at + 1] | size_t(zlib[at + 2]) << 8;
    raw.insert(raw.end(), zlib.begin() + long(at + 5), zlib.begin() + long(at + 5 + length));
    at += 5 + length;
    if (last) {
      EXPECT_EQ(adler32(raw), big32(&zlib[at]));
      break;
    }
  }
  const size_t stride = size_t(picture.size.x) * 4;
  for (size_t row = 0; row < size_t(picture.size.y); ++row) {
    EXPECT_EQ(raw[row * (stride + 1)], 0) << "row filter";
    picture.rgba.insert(picture.rgba.end(), raw.begin() + long(row * (stride + 1) + 1),
                        raw.begin() + long((row + 1) * (stride + 1)));
  }
  return picture;
}

} // namespace gg::test
