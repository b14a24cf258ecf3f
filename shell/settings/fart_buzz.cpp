#include "shell/settings/fart_buzz.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/haptics.h"
#include "shell/settings/player_settings.h"

namespace gg {

void FartBuzz::start() {
  on_ = loadSettings(store()).haptics != 0 && engine().services().haptics != nullptr;
  // Sounds started before the scene (the last scene's) were felt there.
  felt_ = audio().lastStarted().count;
}

void FartBuzz::update() {
  const StartedSound& latest = audio().lastStarted();
  if (latest.count == felt_) return;
  felt_ = latest.count;
  if (on_ && latest.kind == SoundKind::effect) engine().services().haptics->buzz(kBuzzSeconds);
}

} // namespace gg
