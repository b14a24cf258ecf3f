/*
 * Two paths lead in: update() looks after the hint frame by frame, while FartChecked(), bound by
 * name through handlers(), reads the list of scored zones and starts timed sequences on the
 * labels. Those sequences show and hide their own labels, and restartFor() keeps one per label.
 * The hint has no sequence: it stays up until a scoring fart or the end of the race hides it.
 */
#include "race/fart_feedback.h"

#include <cassert>
#include <string>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/render/camera.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "race/character_choice.h"
#include "race/point_scorers.h"
#include "race/point_scorers_global.h"
#include "race/real_time.h"

namespace gg {

namespace {

// Where a "+10" shows over its prop's middle.
constexpr float kOverProp = 0.9f;

UiRect& rectOf(Object& label) {
  UiRect* rect = label.get<UiRect>();
  assert(rect && "FartFeedback: its labels must carry a UiRect");
  return *rect;
}

} // namespace

std::span<const Handler<FartFeedback>> FartFeedback::handlers() {
  static constexpr Handler<FartFeedback> table[] = {{"FartChecked", &FartFeedback::FartChecked}};
  return table;
}

void FartFeedback::update() {
  assert(choice && hint && "FartFeedback needs the race's CharacterChoice and its hint label");
  const bool racing = choice->characterAction->activeInScene();
  // A save's first race shows the hint once the GO sign has gone; it goes
  // with the first scoring fart, or with the race.
  if (!hintDecided_ && racing && !choice->countGo->activeInScene()) {
    // Set whatever the store answers, so the setting is looked up once per component rather than
    // every frame.
    hintDecided_ = true;
    if (!store().readSetting(kHintShown)) {
      store().writeSetting(kHintShown, 1);
      hint->setActive(true);
    }
  }
  if (!racing) hint->setActive(false);
}

void FartFeedback::FartChecked() {
  assert(zones && combo && missNote && !points.empty() && "FartFeedback: its zones and labels must be wired");
  const std::vector<Object*>& scored = zones->scoredZones;
  if (scored.empty()) {
    // The first few times in a save, a fart that scored nothing says why.
    const int32_t given = store().readSetting(kMissNotesGiven).value_or(0);
    // With missNotes at 3, saved counts of 0, 1 and 2 show the note and 3 stays silent; a save
    // with no count starts from 0.
    if (given >= settings.missNotes) return;
    store().writeSetting(kMissNotesGiven, given + 1);
    restartFor(missNote, showFor(missNote, settings.missSeconds));
    return;
  }
  hint->setActive(false);
  for (Object* zone : scored) {
    Object* label = points[nextPoint_];
    // When more zones score than there are labels, the turn comes round again and restartFor()
    // ends the earlier pop on that label.
    nextPoint_ = (nextPoint_ + 1) % points.size();
    restartFor(label, pop(label, zone));
  }
  if (scored.size() < 2) return;
  Text* text = combo->get<Text>();
  assert(text && "FartFeedback::combo must be a label");
  text->setText("x" + std::to_string(scored.size()) + "!");
  restartFor(combo, showFor(combo, settings.comboSeconds));
}

void FartFeedback::restartFor(Object* label, Task<> sequence) {
  for (auto& [shown, id] : running_) {
    if (shown != label) continue;
    // Left running, the old sequence would hide the label at its own end: a combo shown again 1.5
    // seconds in would vanish at 2.0 rather than 3.5.
    stopSequence(id);
    id = startSequence(std::move(sequence));
    return;
  }
  running_.emplace_back(label, startSequence(std::move(sequence)));
}

Task<> FartFeedback::showFor(Object* label, double seconds) {
  label->setActive(true);
  co_await untilRealTime(time(), time().unscaledTime() + seconds);
  label->setActive(false);
}

Task<> FartFeedback::pop(Object* label, Object* zone) {
  const PointScorers* scorer = zone->get<PointScorers>();
  assert(scorer && scorer->thisObject && "FartFeedback: a scored zone carries a PointScorers and its prop");
  Text* text = label->get<Text>();
  assert(text && "FartFeedback::points must be labels");
  text->setText("+" + std::to_string(PointScorers::kPoints));
  const double from = time().unscaledTime();
  // It rides over the prop as the prop flies, rising as it goes.
  for (double t = 0.0; t < settings.popSeconds; t = time().unscaledTime() - from) {
    const std::optional<glm::vec2> at = onScreen(scorer->thisObject->position() + zone->up() * kOverProp);
    // Hidden while the prop is behind the camera, but t runs on, so the label comes back partway
    // up its rise.
    label->setActive(at.has_value());
    // Screen y grows downwards, so the rise is subtracted: 0.6 of 1.2 seconds puts the label 55
    // pixels up.
    if (at) rectOf(*label).settings.offset = *at - glm::vec2(0.0f, settings.popRise * float(t / settings.popSeconds));
    co_await wait(0.0);
  }
  label->setActive(false);
}

std::optional<glm::vec2> FartFeedback::onScreen(glm::vec3 world) const {
  if (camerasAt_ != scene().componentChanges()) {
    cameras_ = camerasOf(scene());
    camerasAt_ = scene().componentChanges();
  }
  const Camera* camera = drawingCamera(cameras_);
  if (!camera) return std::nullopt;
  const glm::vec2 screen = input().screenSize();
  const glm::vec4 clip = camera->projection(screen.x / screen.y) * camera->view() * glm::vec4(world, 1.0f);
  // Must come before the divide: w may be zero, and a negative w would mirror a point behind the
  // camera onto the screen.
  if (clip.w <= 0.0f) return std::nullopt;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return glm::vec2((ndc.x + 1.0f) * 0.5f * screen.x, (1.0f - ndc.y) * 0.5f * screen.y);
}

} // namespace gg
