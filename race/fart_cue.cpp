/*
 * Each frame, tests the scoring zones by list index and drives the glow at the same index, so the
 * two lists must match in length and order. The button pulses on the same beat while at least one
 * glow is lit. wouldScore() asks the same question without touching the display.
 */
#include "race/fart_cue.h"

#include <cassert>
#include <cmath>

#include "platform/clock.h"
#include "platform/object.h"
#include "platform/ui/rect.h"
#include "race/character_choice.h"
#include "race/point_scorers.h"
#include "race/point_scorers_global.h"

namespace gg {

namespace {

UiRect& rectOf(Object& object) {
  UiRect* rect = object.get<UiRect>();
  assert(rect && "FartCue: the fart button must carry a UiRect");
  return *rect;
}

} // namespace

void FartCue::start() {
  assert(choice && zones && "FartCue needs the race's CharacterChoice and PointScorersGlobal");
  assert(glows.size() == zones->allPointers.size() && "FartCue::glows must hold one glow per scoring zone");
  // Taken once and never written back: each pulse scales this size, so the swelling cannot build
  // up from frame to frame.
  buttonSize_ = rectOf(*choice->characterAction).settings.size;
}

bool FartCue::ready() const { return choice->characterAction->activeInScene() && !choice->charClicked; }

bool FartCue::zoneWouldScore(size_t index) const {
  const Object& entry = *zones->allPointers[index];
  const PointScorers* zone = entry.get<PointScorers>();
  return zone && entry.activeInScene() && !zone->finished && zone->enter;
}

bool FartCue::wouldScore() const {
  if (!ready()) return false;
  for (size_t i = 0; i < zones->allPointers.size(); ++i)
    if (zoneWouldScore(i)) return true;
  return false;
}

void FartCue::update() {
  const bool charged = ready();
  // One turn of the sine per pulse, from -1 to 1: with glowSwell at 0.15 a glow's scale runs
  // between 0.85 and 1.15.
  const float beat = std::sin(float(time().unscaledTime()) * settings.pulsesPerSecond * 6.2831853f);
  bool any = false;
  for (size_t i = 0; i < glows.size(); ++i) {
    const bool lit = charged && zoneWouldScore(i);
    glows[i]->setActive(lit);
    if (lit) glows[i]->setLocalScale(glm::vec3(1.0f + settings.glowSwell * beat));
    any = any || lit;
  }
  rectOf(*choice->characterAction).settings.size = buttonSize_ * (any ? 1.0f + settings.buttonSwell * beat : 1.0f);
}

} // namespace gg
