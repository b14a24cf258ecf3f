#pragma once
// A key that waits says so: while it is greyed out until something it needs
// is ready (its advert, the end of an opening), a small spinner turns on its
// corner, and it goes the moment the key lights. Without it a greyed key
// reads as broken.
#include <string_view>

#include "platform/component.h"

namespace gg {

class Button;
class Object;
class Scene;

class WaitingMark : public Behaviour<WaitingMark> {
public:
  static constexpr std::string_view Kind = "WaitingMark";

  Object* spinner = nullptr; // a child of the key: a ring of dots on a disc

  // How fast the dots go round, in turns a second of real time.
  static constexpr double kTurnsPerSecond = 0.8;
  static constexpr int kDots = 8;

protected:
  void start() override;
  void update() override;

private:
  void show();

  Button* key_ = nullptr;
  double turns_ = 0.0;
};

// Gives `key` (an object with a Button) a waiting mark: the spinner
// "waiting" on its top right corner.
WaitingMark& addWaitingMark(Scene& scene, Object& key);

} // namespace gg
