#pragma once
// The headless script driver: plays the real game from a script, frame by
// frame, and checks what a player would see. It only reads the game; it
// never plays a part of it itself.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/engine.h"

namespace gg {

class Adverts;
class Physics;
class Audio;
class Random;
class Scene;
class Store;

namespace script {

// What the driver runs the game on; the application supplies its backends.
struct Backends {
  // The save in `dataDir`, opened as a new run of the application would.
  std::function<std::unique_ptr<Store>(const std::filesystem::path& dataDir)> openStore;
  std::function<std::unique_ptr<Audio>()> makeAudio;
  // Every placement must start not ready, so no advert covers a script that
  // did not ask for one.
  std::function<std::unique_ptr<Adverts>(Random& random)> makeAdverts;
  // The physics world; empty: none, fixed steps only run fixedUpdate.
  std::function<std::unique_ptr<Physics>()> makePhysics;
  // Renders the current scene into a PNG of `pixels`; empty when the build
  // cannot draw.
  std::function<bool(Scene& scene, Adverts& adverts, glm::ivec2 pixels, const std::filesystem::path& png)> screenshot;
  SceneTable scenes{};
};

struct Settings {
  std::optional<uint64_t> seed{};
  std::filesystem::path dataDir{};     // empty: a fresh temporary folder, removed afterwards
  std::filesystem::path screenshots{}; // empty: `screenshot` commands do nothing
};

struct Result {
  int exitCode = 0;   // 0 every expectation held, 1 some failed (or progress was not saved), 2 malformed script
  std::string output{}; // what the driver prints, byte for byte the same for the same run
  std::string refusal{}; // for a malformed script, its first bad line: "line N: ..."; then nothing ran
  int passed = 0;
  int failed = 0;
};

// The most bytes a script may hold; a longer one is refused before it is read
// to the end.
inline constexpr size_t kLongestScript = size_t(1) << 20;

Result run(std::string_view text, const Settings& settings, const Backends& backends);

} // namespace script
} // namespace gg
