#pragma once
// The five finish cameras: each character's own showy view of the runner
// for the end of the race.
#include <glm/vec3.hpp>

namespace gg {

class LapManagement;
class Scene;

// Builds finishCamJim .. finishCamTom hidden, looking at the runner who
// stands at `runner` facing -z, each ranked over the race camera so it takes
// the view once switched on, and wires them into `laps`.
void buildFinishCameras(Scene& scene, glm::vec3 runner, LapManagement& laps);

} // namespace gg
