#pragma once
// The trigger volumes and visitors that overlap, step after step. Each step
// lists its overlaps; comparing the list with the last step's (both sorted by
// the pair's key) gives each visitor's one enter and one exit, told in key
// order: exits first, then entries, then visitors that came and went within
// the step.
#include <cstdint>
#include <vector>

namespace gg {

class Object;
class Scene;

struct TriggerContact {
  uint64_t key = 0; // the two colliders' numbers, the lower one first
  Object* first = nullptr;
  Object* second = nullptr;
  bool firstIsTrigger = false;
  bool secondIsTrigger = false;
};

class TriggerPairs {
public:
  // A new step: nothing overlaps yet.
  void begin() {
    now_.clear();
    passed_.clear();
  }
  // The pair overlaps at the end of the step.
  void touching(const TriggerContact& contact) { now_.push_back(contact); }
  // The pair came together and parted again within the step.
  void passed(const TriggerContact& contact) { passed_.push_back(contact); }
  // The pair overlapped at the end of the last step.
  bool wasTouching(uint64_t key) const;

  // Tells the trigger volumes of `scene` what changed; this step becomes the
  // last one.
  void finish(Scene& scene);
  void clear();

private:
  struct Event {
    TriggerContact contact;
    bool enter;
  };
  void tell(Scene& scene, const Event& event) const;

  std::vector<TriggerContact> last_;
  std::vector<TriggerContact> now_;
  std::vector<TriggerContact> passed_;
  std::vector<Event> events_;
};

} // namespace gg
