// Which folder may include which. The game folders speak only to the
// engine's interfaces: no SDL, OpenGL, Bullet or SQLite header and no
// backend folder (a backend is a folder under platform/ with a build file of
// its own; the synthesizer, plain C++, is not one). shell/ holds what every
// scene shares, so it includes none of the parts above it; the program is
// put together in app/. The engine core knows no game at all. These tests
// scan every source for includes that break that.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace gg {
namespace {

struct Include {
  int line;
  std::string header; // as written between the quotes or the angle brackets
  bool operator==(const Include&) const = default;
};

// Every #include of the text, with its line number; those inside a comment
// are no includes.
std::vector<Include> includesOf(std::string_view text) {
  std::vector<Include> found;
  bool inComment = false;
  int number = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    if (inComment) {
      const size_t close = line.find("*/");
      if (close == std::string_view::npos) continue;
      line.remove_prefix(close + 2);
      inComment = false;
    }
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    line.remove_prefix(first);
    if (line.starts_with("/*")) {
      const size_t close = line.find("*/", 2);
      if (close == std::string_view::npos) {
        inComment = true;
        continue;
      }
      line.remove_prefix(close + 2);
      line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    } else if (const size_t open = line.find("/*"); open != std::string_view::npos &&
                                                    line.find("*/", open) == std::string_view::npos) {
      inComment = true; // a comment opened after code runs on to the next lines
    }
    if (!line.starts_with('#')) continue;
    line.remove_prefix(1);
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (!line.starts_with("include")) continue;
    line.remove_prefix(7);
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (line.empty() || (line[0] != '"' && line[0] != '<')) continue;
    const size_t close = line.find(line[0] == '"' ? '"' : '>', 1);
    if (close == std::string_view::npos) continue;
    found.push_back({number, std::string(line.substr(1, close - 1))});
  }
  return found;
}

constexpr std::string_view kGameFolders[] = {"shell", "race", "select", "prank", "soundboard", "credits"};
// The parts of the game above shell/.
constexpr std::string_view kParts[] = {"race", "select", "prank", "soundboard", "credits"};
// The libraries the backends wrap, by the first letters of their headers.
constexpr std::string_view kLibraryHeaders[] = {"SDL",        "GL/",     "GLES", "EGL/",           "KHR/",
                                                "sqlite3",    "bt",      "LinearMath/", "BulletCollision/",
                                                "BulletDynamics/", "bullet/", "emscripten"};

bool among(std::string_view name, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string_view topFolder(std::string_view path) { return path.substr(0, path.find('/')); }

// Why `header`, included by a source in `folder` (its path from the root,
// "race" or "platform/ui"), breaks the layering; empty when it does not.
// `backends` are the backend folders under platform/.
std::string breach(std::string_view folder, std::string_view header, std::span<const std::string> backends) {
  const std::string_view top = topFolder(folder);
  const bool game = among(top, kGameFolders);
  const bool core = folder == "platform" || folder == "platform/ui" || folder == "platform/render";
  if (game || core)
    for (std::string_view library : kLibraryHeaders)
      if (header.starts_with(library)) return "a library header: a backend's alone";
  const std::string_view to = topFolder(header);
  if (game && to == "platform")
    for (const std::string& backend : backends)
      if (header.starts_with("platform/" + backend + "/")) return "a backend folder: reach it through platform's interfaces";
  if ((game || core) && (to == "app" || to == "tools")) return "the program above the game";
  if (top == "shell" && among(to, kParts)) return "a part above shell/: put it together in app/";
  if (core && (to == "shell" || among(to, kParts))) return "the game, from the engine's core";
  return {};
}

TEST(LayeringRule, TheScanFindsEveryIncludeAndOnlyIncludes) {
  struct Sample {
    const char* name;
    const char* text;
    std::vector<Include> includes;
  };
  const Sample samples[] = {
      {"quoted and angled", "#include \"platform/scene.h\"\n#include <SDL2/SDL.h>",
       {{1, "platform/scene.h"}, {2, "SDL2/SDL.h"}}},
      {"spaces around the hash", "  #  include   <sqlite3.h>\n\t#include\t\"x/y.h\"", {{1, "sqlite3.h"}, {2, "x/y.h"}}},
      {"after other lines", "// a header\n\nnamespace gg {}\n#include \"race/planet.h\"", {{4, "race/planet.h"}}},
      {"in a line comment", "// #include <SDL.h>\n//#include \"platform/sdl/window.h\"", {}},
      {"in a block comment", "/*\n#include <GL/gl.h>\n*/\n#include <vector>", {{4, "vector"}}},
      {"after a closed comment", "/* old */ #include <bt.h>", {{1, "bt.h"}}},
      {"a comment opened after code", "int x; /* see\n#include <SDL.h>\n*/", {}},
      {"a macro's argument", "#include MACRO_HEADER\n#define X \"#include <SDL.h>\"", {}},
      {"other directives", "#pragma once\n#if 0\n#endif\n#include_next <x.h>", {}},
  };
  for (const Sample& sample : samples) EXPECT_EQ(includesOf(sample.text), sample.includes) << sample.name;
}

TEST(LayeringRule, TheRuleTellsWhichFolderMayIncludeWhich) {
  const std::vector<std::string> backends = {"sdl", "gl", "sqlite", "bullet", "audio"};
  struct Case {
    const char* folder;
    const char* header;
    bool allowed;
  };
  const Case cases[] = {
      {"race", "sqlite3.h", false},
      {"race", "SDL2/SDL.h", false},
      {"race", "SDL.h", false},
      {"race", "platform/sdl/window.h", false},
      {"race", "platform/sdl_audio.h", true}, // a file whose name starts like a backend's
      {"soundboard", "GL/gl.h", false},
      {"credits", "btBulletDynamicsCommon.h", false},
      {"prank", "platform/bullet/bullet_physics.h", false},
      {"select", "platform/audio/mixer.h", false},
      {"race", "platform/audio.h", true},
      {"race", "platform/ui/button.h", true},
      {"race", "platform/render/shape.h", true},
      {"race", "platform/synth/fart_model.h", true},
      {"race", "shell/run_state.h", true},
      {"race", "select/character_selection.h", true}, // a scene that links to another part
      {"race", "glm/glm.hpp", true},
      {"race", "vector", true},
      {"race", "app/scene_table.h", false},
      {"shell", "race/race_scene.h", false},
      {"shell", "select/character_selection.h", false},
      {"shell", "platform/sqlite/sqlite_store.h", false},
      {"shell", "shell/characters/roster.h", true},
      {"platform", "shell/run_state.h", false},
      {"platform/ui", "race/planet.h", false},
      {"platform", "SDL.h", false},
      {"platform/sdl", "SDL.h", true},
      {"platform/gl", "GL/gl.h", true},
      {"platform/sqlite", "sqlite3.h", true},
      {"app", "race/race_scene.h", true},
      {"app", "platform/sdl/window.h", true},
      {"tools", "shell/run_state.h", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(breach(c.folder, c.header, backends).empty(), c.allowed) << c.folder << " including " << c.header;
}

TEST(LayeringRule, NoSourceIncludesAcrossTheLayers) {
  namespace fs = std::filesystem;
  const fs::path root = GG_SOURCE_DIR;
  std::vector<std::string> backends;
  for (const auto& entry : fs::directory_iterator(root / "platform"))
    if (entry.is_directory() && fs::exists(entry.path() / "CMakeLists.txt") && entry.path().filename() != "synth")
      backends.push_back(entry.path().filename().string());
  EXPECT_GE(backends.size(), 6u) << "the backend folders were not found under " << root / "platform";

  std::vector<std::string> found;
  int scanned = 0;
  for (const char* top : {"platform", "shell", "race", "select", "prank", "soundboard", "credits"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      const fs::path relative = fs::relative(entry.path(), root);
      // A source's folder as the rule names it: the top folder, or platform's sub-folder.
      std::string folder = relative.begin()->string();
      if (folder == "platform" && std::distance(relative.begin(), relative.end()) > 2)
        folder += "/" + std::next(relative.begin())->string();
      std::ifstream file(entry.path());
      std::stringstream text;
      text << file.rdbuf();
      ++scanned;
      for (const Include& include : includesOf(text.str()))
        if (const std::string why = breach(folder, include.header, backends); !why.empty())
          found.push_back(relative.string() + ":" + std::to_string(include.line) + " includes " + include.header +
                          ": " + why);
    }
  }
  EXPECT_GT(scanned, 100) << "the sources were not found under " << root;
  EXPECT_TRUE(found.empty()) << "includes across the layers:\n" << ::testing::PrintToString(found);
}

} // namespace
} // namespace gg
