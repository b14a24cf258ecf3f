#pragma once
// Tells the player what a fart did. Each prop it blew away shows its points
// where it flies ("+10"); two or more at once burst into a combo ("x2!"),
// as the slow motion starts. A fart that scored nothing says so, kindly and
// briefly, the first few times in a save, and a save's first race shows a
// hint from just after GO until the first scoring fart. Everything here runs on real
// time, so it reads the same in a slow motion.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"

namespace gg {

class Camera;
class CharacterChoice;
class Object;
class PointScorersGlobal;

struct FartFeedbackSettings {
  double popSeconds = 1.2;   // a "+10" rises over this long, then goes
  float popRise = 110.0f;    // reference pixels it rises meanwhile
  double comboSeconds = 2.0; // the combo burst's time on screen
  double missSeconds = 2.0;  // the no-score note's, gone before the next fart can come
  int32_t missNotes = 3;     // a save hears the no-score note this many times
};

class FartFeedback : public Behaviour<FartFeedback> {
public:
  static constexpr std::string_view Kind = "FartFeedback";
  static std::span<const Handler<FartFeedback>> handlers();

  // The saved settings rows that keep, per save, that the hint was shown and
  // how many no-score notes were given.
  static constexpr std::string_view kHintShown = "raceHintShown";
  static constexpr std::string_view kMissNotesGiven = "raceMissNotes";

  explicit FartFeedback(FartFeedbackSettings given = {}) : settings(given) {}

  CharacterChoice* choice = nullptr; // its fart button shows when the race is on
  PointScorersGlobal* zones = nullptr;
  std::vector<Object*> points; // the "+10" labels, used in turn
  Object* combo = nullptr;     // the combo burst, a label
  Object* missNote = nullptr;  // the no-score note
  Object* hint = nullptr;      // "Fart next to the props!"
  FartFeedbackSettings settings;

  // Bound to the zones' check of each fart: shows what it did.
  void FartChecked();

protected:
  void update() override;

private:
  // Where `world` shows on the screen, in reference pixels; empty when it is
  // behind the camera.
  std::optional<glm::vec2> onScreen(glm::vec3 world) const;
  // Shows `label` for `seconds` of real time, then hides it; a label shown
  // again meanwhile keeps its later end.
  Task<> showFor(Object* label, double seconds);
  // One "+10" over the prop of `zone` as it flies.
  Task<> pop(Object* label, Object* zone);
  // Starts `sequence` for `label`, ending the one it had running.
  void restartFor(Object* label, Task<> sequence);

  // The scene's cameras, gathered again whenever the scene has gained or
  // lost components since (onScreen asks which draws every frame of a "+10").
  mutable std::vector<const Camera*> cameras_;
  mutable std::optional<uint64_t> camerasAt_; // the scene's componentChanges() when they were gathered
  size_t nextPoint_ = 0;
  bool hintDecided_ = false;
  std::vector<std::pair<Object*, uint64_t>> running_; // each label's running sequence
};

} // namespace gg
