#include "race/finish_cameras.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/render/camera.h"
#include "platform/render/palette.h"
#include "platform/scene.h"
#include "race/lap_management.h"
#include "shell/ui_build.h"

namespace gg {

namespace {

using L = LapManagement;

// Where each character's camera stands from the runner's soles (the runner
// faces -z), the height on the runner it looks at, and how wide it sees.
struct FinishView {
  const char* name;
  Object* L::*field;
  glm::vec3 from;
  float lookAtHeight;
  float fieldOfView;
};

constexpr FinishView kViews[L::kCharacters] = {
    {"finishCamJim", &L::finishCamJim, {1.6f, 0.4f, -3.2f}, 1.2f, 50.0f},  // low from the front, looking up
    {"finishCamBob", &L::finishCamBob, {-2.6f, 1.9f, -2.8f}, 1.0f, 45.0f}, // over the front shoulder
    {"finishCamKim", &L::finishCamKim, {0.3f, 0.25f, -2.0f}, 1.4f, 60.0f}, // down at her feet, looking up
    {"finishCamDon", &L::finishCamDon, {4.6f, 1.4f, -1.2f}, 1.1f, 50.0f},  // side on, in profile
    {"finishCamTom", &L::finishCamTom, {-1.6f, 4.2f, -3.0f}, 0.9f, 50.0f}, // from high in front
};

// Over the race camera, so the one switched on is the one that draws.
constexpr int kFinishPriority = 1;

// The runner shows this many reference pixels right of the screen's middle,
// in the gap between the finish panel and the joke; the screen is 1080
// reference pixels tall whatever its shape, and the view's width with it.
constexpr float kRunnerRight = 150.0f;
constexpr float kScreenHeight = 1080.0f;

} // namespace

void buildFinishCameras(Scene& scene, glm::vec3 runner, LapManagement& laps) {
  for (const FinishView& view : kViews) {
    Object& camera = scene.create(view.name);
    camera.setPosition(runner + view.from);
    camera.lookAt(runner + glm::vec3(0.0f, view.lookAtHeight, 0.0f));
    // Turned a little to the left, so the runner stands right of the middle.
    const float halfView = glm::radians(view.fieldOfView) / 2.0f;
    camera.rotate(camera.up(), glm::degrees(std::atan(kRunnerRight * 2.0f * std::tan(halfView) / kScreenHeight)));
    camera.add<Camera>(CameraSettings{.fieldOfView = view.fieldOfView, .priority = kFinishPriority, .background = palette::night});
    laps.*view.field = &hidden(camera);
  }
}

} // namespace gg
