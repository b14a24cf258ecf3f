#include "race/finish_cameras.h"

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
    {"finishCamBob", &L::finishCamBob, {-2.4f, 2.6f, -2.6f}, 0.9f, 45.0f}, // high over the front shoulder
    {"finishCamKim", &L::finishCamKim, {0.3f, 0.25f, -2.0f}, 1.4f, 60.0f}, // down at her feet, looking up
    {"finishCamDon", &L::finishCamDon, {3.4f, 1.2f, -0.4f}, 1.0f, 45.0f},  // side on, in profile
    {"finishCamTom", &L::finishCamTom, {-1.0f, 5.5f, -0.8f}, 0.6f, 50.0f}, // from high above
};

// Over the race camera, so the one switched on is the one that draws.
constexpr int kFinishPriority = 1;

} // namespace

void buildFinishCameras(Scene& scene, glm::vec3 runner, LapManagement& laps) {
  for (const FinishView& view : kViews) {
    Object& camera = scene.create(view.name);
    camera.setPosition(runner + view.from);
    camera.lookAt(runner + glm::vec3(0.0f, view.lookAtHeight, 0.0f));
    camera.add<Camera>(CameraSettings{.fieldOfView = view.fieldOfView, .priority = kFinishPriority, .background = palette::night});
    laps.*view.field = &hidden(camera);
  }
}

} // namespace gg
