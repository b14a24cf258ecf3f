#pragma once
// Writes an RGBA picture as a PNG file, with uncompressed ("stored") deflate
// blocks: larger files, but no compression library to depend on.
#include <cstdint>
#include <filesystem>
#include <span>

namespace gg {

// `rgba`: width * height * 4 bytes, rows from the top. False, with one
// diagnostic, when the file cannot be written.
bool writePng(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgba);

// The checksums of PNG and zlib; each carries on from the value of the bytes
// before these.
uint32_t crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);
uint32_t adler32(std::span<const uint8_t> bytes, uint32_t adler = 1);

} // namespace gg
