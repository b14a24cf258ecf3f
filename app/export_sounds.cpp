/*
 * Writes the whole sound library out as WAV files, one per sound. exportSounds makes the folder,
 * has the library prepare its clips on several threads, then takes each clip through wavBytes,
 * which builds the complete file in memory, and writeNew, which puts it on disk under a temporary
 * name and renames it. The first file that fails ends the export, and those already renamed stay
 * in place.
 */
#include "app/export_sounds.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/diagnostics.h"
#include "shell/sounds/sound_library.h"

namespace gg {
namespace {

// Low byte first whatever the machine's own order, as WAV fields need: 0x1234 goes out as 34 12.
void put16(std::vector<char>& out, uint16_t v) {
  out.push_back(char(v & 0xff));
  out.push_back(char(v >> 8));
}
void put32(std::vector<char>& out, uint32_t v) {
  put16(out, uint16_t(v & 0xffff));
  put16(out, uint16_t(v >> 16));
}
// Copies exactly four characters, so `tag` must hold at least four; its terminating null stays
// out.
void putTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::vector<char> wavBytes(const Clip& clip) {
  const uint32_t dataBytes = uint32_t(clip.samples.size() * sizeof(int16_t));
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The size leaves out the RIFF tag and this field, 8 of the 44 header bytes: 48000 samples make
  // 96000 data bytes and 96036 here.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // integer samples
  put16(out, 1);  // mono
  put32(out, Clip::kSampleRate);
  // Bytes per second, two for each mono sample; the next field is the bytes per sample frame.
  put32(out, Clip::kSampleRate * 2);
  put16(out, 2);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (int16_t s : clip.samples) put16(out, uint16_t(s));
  return out;
}

// Writes `bytes` as `file` without following a link that has its name: into
// a new file beside it, then renamed over whatever had the name, so a link
// planted in the folder is replaced rather than its target overwritten.
bool writeNew(const std::filesystem::path& file, const std::vector<char>& bytes, std::string& why) {
  std::filesystem::path part = file;
  part += ".part";
  ::unlink(part.c_str()); // a leftover from an interrupted export; a link there goes, not its target
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += size_t(n);
  }
  // Kept now because close() below may change errno.
  const int writeError = written == bytes.size() ? 0 : errno;
  // The rename is reached only after a full write and a successful close, so a partial file never
  // takes the final name.
  if (::close(fd) != 0 || writeError != 0 || ::rename(part.c_str(), file.c_str()) != 0) {
    why = std::strerror(writeError != 0 ? writeError : errno);
    ::unlink(part.c_str());
    return false;
  }
  return true;
}

} // namespace

int exportSounds(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (!error && !std::filesystem::is_directory(dir, error)) error = std::make_error_code(std::errc::not_a_directory);
  if (error) {
    diagnostic("cannot make " + dir.string() + ": " + error.message());
    return 2;
  }
  const SoundLibrary library;
  // hardware_concurrency() may return 0 when the count is unknown.
  library.prepareAll(int(std::max(1u, std::thread::hardware_concurrency())));
  for (int i = 0; i < library.count(); ++i) {
    const ClipRef clip = library.at(i);
    const std::filesystem::path file = dir / (library.recipe(i).file + ".wav");
    const std::vector<char> bytes = wavBytes(*clip);
    std::string why;
    if (!writeNew(file, bytes, why)) {
      diagnostic("cannot write " + file.string() + ": " + why);
      return 1;
    }
  }
  std::printf("%d sounds written to %s\n", library.count(), dir.string().c_str());
  return 0;
}

} // namespace gg
