#pragma once
// The captions: with the player's captions setting on, a line at the bottom
// of the screen names each sound the game plays while it plays ("Squeaky
// Sneaker", "Music: Bean Boogie"), and goes when it ends.
#include <string_view>

#include "platform/audio.h"
#include "platform/component.h"

namespace gg {

class Scene;

class CaptionLine : public Behaviour<CaptionLine> {
public:
  static constexpr std::string_view Kind = "CaptionLine";

  Object* line = nullptr; // the label shown while a captioned sound plays

protected:
  void start() override;
  void update() override;

private:
  bool on_ = false;
  uint64_t shown_ = 0;  // the count of the sound captioned last
  VoiceId voice_ = 0;   // the voice captioned now; 0 for none
};

// The caption line of a scene ("caption", a label with its ink strip, run
// by "captions"), built last so it reads over everything else.
void addCaptionLine(Scene& scene);

} // namespace gg
