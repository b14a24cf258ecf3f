/*
 * Stores only an origin, an age and a playing flag; each particle's place is computed afresh from
 * the age and a hash of seed and index. No particle state is carried between frames.
 */
#include "platform/render/particle_burst.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/object.h"
#include "platform/random.h"

namespace gg {

void ParticleBurst::play() {
  // Captured once, so a burst stays where it began even if the object moves on.
  origin_ = object().position();
  age_ = 0.0f;
  playing_ = true;
}

void ParticleBurst::onEnable() {
  if (settings.playOnActivate) play();
}

void ParticleBurst::update() {
  if (!playing_) return;
  age_ += float(time().deltaTime());
  if (age_ >= settings.lifetime) playing_ = false;
}

std::vector<Particle> ParticleBurst::particles() const {
  std::vector<Particle> out;
  // A lifetime of zero must leave here, before the division below.
  if (!playing_ || settings.lifetime <= 0.0f) return out;
  const float t = age_;
  // Falls from 1 to 0 and scales the size: at age 0.2 of 0.8, blobs are at 75%.
  const float left = 1.0f - t / settings.lifetime;
  out.reserve(size_t(settings.count));
  for (int i = 0; i < settings.count; ++i) {
    const uint32_t key = settings.seed * 9781U + uint32_t(i) * 6271U;
    // Directions spread over the upper part of a sphere, speeds 60..100 %.
    const float yaw = unitHash(key) * 6.2831853f;
    const float up = 0.15f + 0.85f * unitHash(key + 1);
    // Completes a unit vector with up, so speed alone sets the pace.
    const float across = std::sqrt(1.0f - up * up);
    const glm::vec3 direction{across * std::cos(yaw), up, across * std::sin(yaw)};
    const float speed = settings.speed * (0.6f + 0.4f * unitHash(key + 2));
    const glm::vec3 position =
        origin_ + direction * speed * t + glm::vec3(0.0f, 0.5f * settings.gravity * t * t, 0.0f);
    out.push_back({position, settings.size * left, settings.colours[size_t(i) % settings.colours.size()]});
  }
  return out;
}

} // namespace gg
