#pragma once
// The shader programs the renderer built, kept in a folder between starts:
// a later start hands each one back to the driver rather than compiling its
// sources again, which is most of what a software renderer spends on its
// programs (and its compiler's memory) before the first picture.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/gl/gl_api.h"

namespace gg {

class ProgramCache {
public:
  // Keeps the programs in `folder` (made when the first one is kept); an
  // empty folder, or a driver that cannot hand programs back, keeps none.
  // Needs a current context whose functions gl::load() has loaded.
  explicit ProgramCache(std::filesystem::path folder);

  // The program built of `sources` (every stage's text, as given to the
  // driver): the one kept from an earlier start when the driver still takes
  // it, else the one `build` links, which is then kept. 0 when `build`
  // fails (it says why).
  GLuint program(const std::string& sources, const std::function<GLuint()>& build);

  // Whether programs are kept: the driver is then asked, before each link,
  // to be able to hand the program over.
  bool keeps() const { return !folder_.empty(); }

  // Where the program of `sources` is kept; empty when none is.
  std::filesystem::path fileFor(const std::string& sources) const;

private:
  GLuint load(const std::filesystem::path& file) const;
  void keep(GLuint program, const std::filesystem::path& file) const;

  std::filesystem::path folder_;
  // The driver's vendor, renderer and version: a program built by another
  // driver, or another version of it, is never handed to this one.
  std::string driver_;
};

} // namespace gg
