#include "platform/gl/program_cache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "platform/diagnostics.h"

namespace gg {

namespace {

std::string glString(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(gl::GetString(name));
  return text ? text : "";
}

// FNV-1a: a file name of its own for each driver and program.
uint64_t nameHash(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

} // namespace

ProgramCache::ProgramCache(std::filesystem::path folder) {
  GLint formats = 0;
  if (!folder.empty() && gl::GetProgramBinary && gl::ProgramBinary && gl::ProgramParameteri)
    gl::GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats <= 0) return;
  folder_ = std::move(folder);
  driver_ = glString(GL_VENDOR) + '\n' + glString(GL_RENDERER) + '\n' + glString(GL_VERSION) + '\n';
}

std::filesystem::path ProgramCache::fileFor(const std::string& sources) const {
  if (folder_.empty()) return {};
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.program", static_cast<unsigned long long>(nameHash(driver_ + sources)));
  return folder_ / name;
}

GLuint ProgramCache::program(const std::string& sources, const std::function<GLuint()>& build) {
  const std::filesystem::path file = fileFor(sources);
  if (file.empty()) return build();
  if (const GLuint kept = load(file)) return kept;
  const GLuint built = build();
  if (built) keep(built, file);
  return built;
}

// A kept file: the driver's format of the program, then the program as the
// driver gave it.
GLuint ProgramCache::load(const std::filesystem::path& file) const {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0; // not kept yet
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  GLenum format = 0;
  if (bytes.size() <= sizeof format) return 0;
  std::copy_n(bytes.data(), sizeof format, reinterpret_cast<char*>(&format));
  const GLuint program = gl::CreateProgram();
  gl::ProgramBinary(program, format, bytes.data() + sizeof format, GLsizei(bytes.size() - sizeof format));
  GLint linked = 0;
  gl::GetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked) return program;
  // Another build of the driver, or a damaged file: built anew and kept over it.
  gl::DeleteProgram(program);
  return 0;
}

void ProgramCache::keep(GLuint program, const std::filesystem::path& file) const {
  GLint length = 0;
  gl::GetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  GLenum format = 0;
  std::vector<char> bytes(sizeof format + size_t(length));
  gl::GetProgramBinary(program, length, &length, &format, bytes.data() + sizeof format);
  std::copy_n(reinterpret_cast<const char*>(&format), sizeof format, bytes.data());
  bytes.resize(sizeof format + size_t(length));
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  // Written beside it under a name of this process's own and then moved
  // into place, so a second game starting meanwhile finds the whole program
  // or none.
  std::filesystem::path part = file;
  part += "." + std::to_string(getpid());
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush()) {
      diagnostic("cannot keep a shader program in " + folder_.string() + "; the next start builds it again");
      return;
    }
  }
  std::filesystem::rename(part, file, error);
  if (error) std::filesystem::remove(part, error);
}

} // namespace gg
