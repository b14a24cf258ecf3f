#include "race/finish_cameras.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/camera.h"
#include "platform/render/palette.h"
#include "platform/scene.h"
#include "platform/ui/layout.h"
#include "race/camera_class.h"
#include "race/clear_view.h"
#include "race/finish_rotation.h"
#include "race/lap_management.h"
#include "race/zoomer.h"
#include "shell/characters/roster.h"
#include "shell/ui_build.h"

namespace gg {

namespace {

using L = LapManagement;

// How a finish camera moves once it is on: it stays, glides in towards the
// runner, circles slowly round the runner's middle, or rides a turntable
// under the runner that spins a degree a frame.
enum class FinishMove { Glide, Orbit, Turntable };

// Where each character's camera stands from the runner's soles (the runner
// faces -z), how wide it sees, and how it moves.
struct FinishView {
  const char* name;
  glm::vec3 from;
  float fieldOfView;
  FinishMove move;
};

constexpr FinishView kViews[roster::kCount] = {
    {"finishCamJim", {2.8f, 0.8f, -6.2f}, 50.0f, FinishMove::Glide},      // low from the front, closing in
    {"finishCamBob", {-5.4f, 2.9f, -5.8f}, 45.0f, FinishMove::Turntable}, // round and round him
    {"finishCamKim", {0.55f, 0.0f, -4.4f}, 60.0f, FinishMove::Glide},     // up from her feet, closing in
    {"finishCamDon", {4.5f, 7.8f, -1.9f}, 50.0f, FinishMove::Orbit},      // from on high, the world turning round him
    {"finishCamTom", {-2.4f, 5.8f, -4.5f}, 50.0f, FinishMove::Glide},     // high in front, closing in
};

// The middle of the runner, which every finish camera looks at.
constexpr float kFocusHeight = 1.0f;
// Over the race camera, so the one switched on is the one that draws.
constexpr int kFinishPriority = 1;
// The gliding cameras close in this share of the way, this fast.
constexpr float kGlideShare = 0.25f;
constexpr float kGlideSpeed = 0.25f; // world units per second of game time
// The circling ones go round a turn in 72 s of game time.
constexpr float kOrbitSpeed = 0.5f;

// The runner shows this many reference pixels right of and below the
// screen's middle, in the gap between the finish panel and the joke and under
// the banner; the screen is the reference height tall whatever its shape,
// and the view's width with it. Each camera stands far enough off that the
// whole runner stays in that gap.
constexpr float kRunnerRight = 90.0f;
constexpr float kRunnerDown = 150.0f;
constexpr float kScreenHeight = kReferenceSize.y;

// Turns a camera that looks at the runner a little to the left and up, so
// the runner stands right of and below the middle.
void aimBeside(Object& camera, float fieldOfView) {
  const float halfView = std::tan(glm::radians(fieldOfView) / 2.0f);
  const auto turn = [&](float pixels) { return glm::degrees(std::atan(pixels * 2.0f * halfView / kScreenHeight)); };
  camera.rotate(camera.up(), turn(kRunnerRight));
  camera.rotate(camera.right(), -turn(kRunnerDown));
}

Camera& addCamera(Object& object, const FinishView& view) {
  return object.add<Camera>(
      CameraSettings{.fieldOfView = view.fieldOfView, .priority = kFinishPriority, .background = palette::night, .keepWidth = true});
}

// A camera at `at` that keeps its aim as it goes: the runner's middle,
// shown right of the screen's middle.
Object& addAimedCamera(Object& camera, glm::vec3 at, glm::vec3 middle, const FinishView& view) {
  camera.setPosition(at);
  camera.lookAt(middle);
  aimBeside(camera, view.fieldOfView);
  addCamera(camera, view);
  return camera;
}

} // namespace

void buildFinishCameras(Scene& scene, Object& runner, Object& playCam, LapManagement& laps) {
  Object& focus = scene.create("finishFocus", &runner);
  focus.setLocalPosition({0.0f, kFocusHeight, 0.0f});
  const glm::vec3 middle = focus.position();
  // The planet's looks, the runner's ground, which the views never clear.
  std::vector<Object*> ground{laps.originalWorld};
  for (int number = 1; number <= roster::kCount; ++number) ground.push_back(laps.*L::character(number)->world);
  for (const FinishView& view : kViews) {
    const glm::vec3 at = runner.position() + view.from;
    Object& finish = scene.create(view.name);
    Object* eye = &finish; // the object that carries the camera
    switch (view.move) {
    case FinishMove::Glide: {
      // Straight along its line to the runner, so the runner keeps its place
      // on the screen as it grows.
      addAimedCamera(finish, at, middle, view);
      Object& end = scene.create(std::string(view.name) + "End");
      end.setPosition(glm::mix(at, middle, kGlideShare));
      auto& glide = finish.add<Zoomer>();
      glide.target = &end;
      glide.speed = kGlideSpeed;
      break;
    }
    case FinishMove::Orbit: {
      finish.setPosition(at);
      addCamera(finish, view);
      auto& orbit = finish.add<CameraClass>();
      orbit.target = &focus;
      orbit.speedMod = kOrbitSpeed;
      break;
    }
    case FinishMove::Turntable: {
      // The turntable is the object switched on; the camera rides on it.
      finish.setPosition(middle);
      finish.add<FinishRotation>().playCam = &playCam;
      eye = &addAimedCamera(scene.create(std::string(view.name) + "Camera", &finish), at, middle, view);
      break;
    }
    }
    // Added after the camera's own motion, so it clears the view from where
    // the camera is drawn this frame.
    auto& clear = eye->add<ClearView>();
    clear.runner = &runner;
    clear.ground = ground;
    const int number = int(&view - kViews) + 1;
    laps.*L::character(number)->finishCam = &hidden(finish);
  }
}

} // namespace gg
