/*
 * Captions the sound started last, for as long as it plays. At start it reads the player's setting
 * and notes the current sound count; each update compares that count with the latest to spot a new
 * sound, then follows its voice until it ends.
 */
#include "shell/settings/caption_line.h"

#include <cassert>
#include <string>

#include "platform/object.h"
#include "platform/render/palette.h"
#include "platform/render/panel.h"
#include "platform/scene.h"
#include "platform/ui/text.h"
#include "shell/settings/player_settings.h"
#include "shell/ui_build.h"

namespace gg {

namespace {

// The words for a sound: its own name, or its kind when it has none.
std::string captionFor(const StartedSound& sound) {
  // The conditional yields a temporary, which this reference keeps alive to the end of the
  // function.
  const std::string& name = sound.clip ? sound.clip->name : std::string();
  if (sound.kind == SoundKind::music) return name.empty() ? "Music" : "Music: " + name;
  return name.empty() ? "Fart!" : name;
}

} // namespace

void CaptionLine::start() {
  assert(line && "CaptionLine: the scene did not wire its caption label");
  on_ = loadSettings(store()).captions != 0;
  // Sounds started before the scene (the last scene's) are not this one's.
  shown_ = audio().lastStarted().count;
}

void CaptionLine::update() {
  if (!on_) return;
  const StartedSound& latest = audio().lastStarted();
  // If several sounds start between two updates, only the last gets a caption.
  if (latest.count != shown_) {
    shown_ = latest.count;
    voice_ = latest.voice;
    line->get<Text>()->setText(captionFor(latest));
  }
  // Voice 0 stands for nothing to caption, so the line below hides the label.
  if (voice_ != 0 && !audio().isPlaying(voice_)) voice_ = 0;
  line->setActive(voice_ != 0);
}

void addCaptionLine(Scene& scene) {
  Object& line = addLabel(scene, "caption", nullptr, {.anchor = {0.5f, 1.0f}, .offset = {0, -26}, .size = {1100, 50}},
                          {.text = "", .size = 38.0f, .colour = palette::white});
  line.add<Panel>(PanelSettings{.fill = palette::night, .cornerRadius = 20.0f, .shadow = {0.0f, 0.0f}});
  line.setActive(false);
  // The component sits on an object of its own, apart from the label it switches on and off.
  scene.create("captions").add<CaptionLine>().line = &line;
}

} // namespace gg
