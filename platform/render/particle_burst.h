#pragma once
// A burst of particles (the select effect, the explosions): play() throws
// `count` blobs out from the object's position; they fly, fall and shrink
// away over their lifetime. Drawn as camera-facing quads, so a burst costs
// no meshes and no draw call of its own.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/render/palette.h"

namespace gg {

struct ParticleBurstSettings {
  int count = 24;
  float speed = 4.0f;    // world units per second at the start
  float lifetime = 0.8f; // seconds of scaled time
  float size = 0.35f;    // world units across at the start
  float gravity = -6.0f; // world units per second squared, along y
  std::array<glm::vec4, 3> colours{palette::yellow, palette::orange, palette::red};
  bool stars = true;     // little starbursts rather than discs
  uint32_t seed = 1;     // which directions the blobs take
  bool playOnActivate = false; // plays each time its object becomes active (a puff of smoke)
};

struct Particle {
  glm::vec3 position;
  float size;
  glm::vec4 colour;
};

class ParticleBurst final : public Component {
public:
  explicit ParticleBurst(ParticleBurstSettings given = {}) : settings(given) {}
  std::string_view kind() const override { return "ParticleBurst"; }

  // Starts the burst again from the object's current position.
  void play();
  bool playing() const { return playing_; }
  // Seconds since play().
  float age() const { return age_; }
  // Where every live particle is now; empty when not playing.
  std::vector<Particle> particles() const;

  ParticleBurstSettings settings;

protected:
  void update() override;
  void onEnable() override;

private:
  glm::vec3 origin_{0.0f};
  float age_ = 0.0f;
  bool playing_ = false;
};

} // namespace gg
