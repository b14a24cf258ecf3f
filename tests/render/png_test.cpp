// The PNG writer: standard checksums, and pictures that read back exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "platform/gl/png_writer.h"
#include "tests/render/png_reader.h"

namespace gg {
namespace {

std::span<const uint8_t> bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(Png, ChecksumsMatchTheirStandardCheckValues) {
  EXPECT_EQ(crc32(bytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(crc32(bytes("")), 0u);
  EXPECT_EQ(adler32(bytes("Wikipedia")), 0x11E60398u);
  EXPECT_EQ(adler32(bytes("")), 1u);
  // Carried on from the first part, a checksum is that of the whole.
  EXPECT_EQ(crc32(bytes("6789"), crc32(bytes("12345"))), 0xCBF43926u);
  EXPECT_EQ(adler32(bytes("pedia"), adler32(bytes("Wiki"))), 0x11E60398u);
}

TEST(Png, PicturesOfEverySizeReadBackExactly) {
  // 1 x 1; one row; and one large enough to need several deflate blocks.
  for (glm::ivec2 size : {glm::ivec2(1, 1), glm::ivec2(7, 1), glm::ivec2(300, 200)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    std::vector<uint8_t> rgba(size_t(size.x * size.y * 4));
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 7 + i / 13);
    const auto path = test::picturePath("gg_png_roundtrip.png");
    ASSERT_TRUE(writePng(path, size.x, size.y, rgba));
    const test::Picture picture = test::readStoredPng(path);
    EXPECT_EQ(picture.size, size);
    EXPECT_EQ(picture.rgba, rgba);
  }
}

TEST(Png, AnUnwritablePathFailsWithoutThrowing) {
  const std::vector<uint8_t> rgba(4, 255);
  EXPECT_FALSE(writePng("/nonexistent-folder/x.png", 1, 1, rgba));
}

} // namespace
} // namespace gg
