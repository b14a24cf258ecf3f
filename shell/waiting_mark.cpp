#include "shell/waiting_mark.h"

#include <cassert>
#include <cmath>

#include "platform/clock.h"
#include "platform/object.h"
#include "platform/render/image.h"
#include "platform/render/palette.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"

namespace gg {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr float kRingRadius = 0.3f; // of the spinner's size

// The dots, after the disc behind them, `turns` of a turn round: the
// leading one brightest, the rest fading behind it round the ring.
void placeDots(ImageSettings& image, double turns) {
  for (int dot = 0; dot < WaitingMark::kDots; ++dot) {
    const double angle = kTau * (turns - double(dot) / WaitingMark::kDots);
    ImagePart& part = image.parts[std::size_t(dot + 1)];
    part.offset = kRingRadius * glm::vec2(float(std::cos(angle)), float(std::sin(angle)));
    part.fill.a = 1.0f - 0.85f * float(dot) / float(WaitingMark::kDots);
  }
}

} // namespace

void WaitingMark::start() {
  key_ = object().get<Button>();
  assert(key_ && "WaitingMark: put it on the key it marks, an object with a Button");
  assert(spinner && spinner->get<Image>() && "WaitingMark::spinner must be wired to a child with an Image");
  show();
}

void WaitingMark::update() {
  // Real time: a slow motion or a pause does not stop the key's waiting.
  turns_ = std::fmod(turns_ + time().unscaledDeltaTime() * kTurnsPerSecond, 1.0);
  show();
}

void WaitingMark::show() {
  const bool waiting = !key_->interactable();
  if (spinner->activeSelf() != waiting) spinner->setActive(waiting);
  if (waiting) placeDots(spinner->get<Image>()->settings, turns_);
}

WaitingMark& addWaitingMark(Scene& scene, Object& key) {
  Object& spinner = scene.create("waiting", &key);
  spinner.add<UiRect>(UiRectSettings{.anchor = {1.0f, 0.0f}, .offset = {-6.0f, 6.0f}, .size = {70.0f, 70.0f}});
  ImageSettings dots{.parts = {{.shape = ImageShape::Disc, .fill = palette::night, .outlineWidth = 5.0f}}};
  for (int dot = 0; dot < WaitingMark::kDots; ++dot)
    dots.parts.push_back({.shape = ImageShape::Disc, .size = {0.22f, 0.22f}, .fill = palette::white, .outlineWidth = 0.0f});
  // Drawn round from the first frame the key shows, before the mark starts.
  placeDots(dots, 0.0);
  spinner.add<Image>(std::move(dots));
  auto& mark = key.add<WaitingMark>();
  mark.spinner = &spinner;
  return mark;
}

} // namespace gg
