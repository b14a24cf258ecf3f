#include "app/export_sounds.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/diagnostics.h"
#include "shell/sounds/sound_library.h"

namespace gg {
namespace {

void put16(std::vector<char>& out, uint16_t v) {
  out.push_back(char(v & 0xff));
  out.push_back(char(v >> 8));
}
void put32(std::vector<char>& out, uint32_t v) {
  put16(out, uint16_t(v & 0xffff));
  put16(out, uint16_t(v >> 16));
}
void putTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::vector<char> wavBytes(const Clip& clip) {
  const uint32_t dataBytes = uint32_t(clip.samples.size() * sizeof(int16_t));
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // integer samples
  put16(out, 1);  // mono
  put32(out, Clip::kSampleRate);
  put32(out, Clip::kSampleRate * 2);
  put16(out, 2);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (int16_t s : clip.samples) put16(out, uint16_t(s));
  return out;
}

} // namespace

int exportSounds(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    diagnostic("cannot make " + dir.string() + ": " + error.message());
    return 1;
  }
  const SoundLibrary& library = sounds();
  library.prepareAll(int(std::max(1u, std::thread::hardware_concurrency())));
  for (int i = 0; i < library.count(); ++i) {
    const ClipRef clip = library.at(i);
    const std::filesystem::path file = dir / (library.recipe(i).file + ".wav");
    const std::vector<char> bytes = wavBytes(*clip);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) {
      diagnostic("cannot write " + file.string());
      return 1;
    }
  }
  std::printf("%d sounds written to %s\n", library.count(), dir.string().c_str());
  return 0;
}

} // namespace gg
