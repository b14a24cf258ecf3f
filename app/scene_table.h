#pragma once
// The game put together: every scene's builder at its build index.
#include "platform/engine.h"

namespace gg {
// The game's scenes, by build index (shell/scene_index.h).
SceneTable gameScenes();
} // namespace gg
