#pragma once
// The five finish cameras: each character's own showy view of the runner
// for the end of the race, each on the move in its own way.
namespace gg {

class LapManagement;
class Object;
class Scene;

// Builds finishCamJim .. finishCamTom hidden, looking at `runner` (who
// faces -z), each ranked over the race camera `playCam` so it takes the view
// once switched on and keeping its view of the runner clear of all but the
// ground, and wires them into `laps`, whose planets must be wired already.
void buildFinishCameras(Scene& scene, Object& runner, Object& playCam, LapManagement& laps);

} // namespace gg
