#include "shell/music_dj.h"

#include <cassert>

#include "platform/diagnostics.h"
#include "platform/object.h"
#include "platform/random.h"

namespace gg {

void MusicDJ::start() {
  audioSource = object().get<AudioSource>();
  assert(audioSource && "MusicDJ needs an AudioSource on its own object; add one before the scene starts");
  // Every clip ends by itself, so the next frame moves on to the next pick.
  audioSource->setLoop(false);
  if (clips.empty()) diagnostic("the music player on '" + object().name() + "' has no clips; no music here");
}

void MusicDJ::update() {
  if (clips.empty() || audioSource->isPlaying()) return;
  if (!picked) picked = randomPlay ? GetRandomClip() : GetNextClip();
  if (waitForMade && !picked.ready()) return;
  audioSource->setClip(picked);
  audioSource->play();
  picked = nullptr;
}

ClipRef MusicDJ::GetRandomClip() { return clips[std::size_t(random().range(0, int(clips.size())))]; }

// The position moves before the clip is read, so list order starts at
// position 1 and position 0 comes after the last.
ClipRef MusicDJ::GetNextClip() {
  if (clipOrder < int(clips.size()) - 1) ++clipOrder;
  else clipOrder = 0;
  return clips[std::size_t(clipOrder)];
}

} // namespace gg
