#pragma once
#include "platform/engine.h"

namespace gg {
// The game's six scenes, by build index.
SceneTable gameScenes();
} // namespace gg
