#pragma once
// The camera shake of a fart: while its object is active, the camera jitters
// about where it stands; when the object goes, the camera is put back.
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/component.h"

namespace gg {

class Object;

struct CameraShakeSettings {
  float amplitude = 0.12f; // world units, at most, on each axis
  float frequency = 21.0f; // wobbles per second
};

class CameraShake : public Behaviour<CameraShake> {
public:
  static constexpr std::string_view Kind = "CameraShake";
  CameraShake(Object& camera, CameraShakeSettings settings = {}) : camera_(camera), settings_(settings) {}

protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

private:
  Object& camera_;
  CameraShakeSettings settings_;
  glm::vec3 rest_{0.0f};
  double age_ = 0.0;
};

} // namespace gg
