// Which colliders meet the trigger volumes each step. Colliders riding a
// moving body (the zones on a spinning planet) are moored to it and judged in
// its frame, where they stand still; only pairs that may have come near are
// swept through the step and tested, so a fast one passing right through a
// zone is still seen.
#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/bullet/bullet_world.h"

namespace gg::bullet {

namespace {

// The most looks at one collider within a step; at Bullet's own limit of a
// quarter turn per step this still samples a spinning planet's rim finely.
constexpr int kMostSamples = 32;

// Whether two shapes, placed, overlap or touch.
struct OverlapTest : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (point.getDistance() <= 0) touching = true;
    return 0;
  }
};

// The radius of a ball round a collider's place on `carrier`, in the
// carrier's frame, that holds every box its sweep through the step makes
// (as sweep() reckons its travel; its box grows by that much along each
// axis). The slack outweighs the rounding of a change of frame.
template <class Carrier> float ballRadius(float boxReach, float reach, const Carrier& carrier) {
  constexpr float kRootThree = 1.7320508f, kSlack = 1e-3f;
  const float travel = carrier.shift + carrier.chord * reach;
  return (boxReach + kRootThree * travel) * (1.0f + kSlack) + kSlack * (reach + 1.0f);
}

// Whether a ball reaches a box.
bool reaches(glm::vec3 centre, float radius, const Bounds& box) {
  const glm::vec3 gap = glm::max(glm::max(box.min - centre, centre - box.max), glm::vec3(0.0f));
  return glm::dot(gap, gap) <= radius * radius;
}

// Whether a trigger volume and a visitor that reach each other's layers.
bool considered(const ColliderSettings& a, const ColliderSettings& b) {
  return (a.isTrigger || b.isTrigger) && (a.reaches & layerBit(b.layer)) && (b.reaches & layerBit(a.layer));
}

} // namespace

// Which body carries the collider through this step, and where it sits on
// it; nothing of the step's sweep is worked out yet.
void BulletPhysics::moor(ColliderRecord& record, bool untouched) {
  record.swept = false;
  record.seenBy = -1;
  Mooring& mooring = record.mooring;
  if (mooring.holds(generation_, untouched)) return;
  // The bodies it rode and rides now tell their riders again.
  if (mooring.carrier >= 0 && size_t(mooring.carrier) < bodies_.size()) bodies_[size_t(mooring.carrier)].riders.forget();
  const int rode = mooring.carrier;
  const Pose world = mooring.moor(record.collider->object(), record.applied.center, carriers_, generation_);
  if (mooring.carrier != rode) record.grouped = false;
  mooring.relative = mooring.carrier < 0 ? world : inverse(bodies_[size_t(mooring.carrier)].after) * world;
  record.reach = glm::length(mooring.relative.position);
  if (mooring.carrier >= 0) bodies_[size_t(mooring.carrier)].riders.forget();
}

// Whether two colliders riding different bodies (or one riding none) can
// have come near enough this step to be worth sweeping, judged cheaply: one
// riding a body is judged in that body's frame, where it stands still. Never
// says no to a pair whose swept boxes overlap.
bool BulletPhysics::mayMeet(ColliderRecord& a, ColliderRecord& b) {
  const int ca = a.mooring.carrier, cb = b.mooring.carrier;
  if (ca == cb) return true;
  if (ca >= 0 && !near(a, b)) return false;
  return cb < 0 || near(b, a);
}

// Whether `visitor`'s swept box reaches a ball round `rider` in its carrier's
// frame, big enough to hold every box the rider's sweep makes.
bool BulletPhysics::near(const ColliderRecord& rider, ColliderRecord& visitor) {
  const int carrierNumber = rider.mooring.carrier;
  const BodyRecord& carrier = bodies_[size_t(carrierNumber)];
  if (visitor.seenBy != carrierNumber) {
    sweep(visitor);
    visitor.seen = seenFrom(carrier.after, visitor.bounds);
    visitor.seenBy = carrierNumber;
  }
  return reaches(rider.mooring.relative.position, ballRadius(rider.boxReach, rider.reach, carrier), visitor.seen);
}

// Where the collider ends the step, and what it swept on its way there when
// a moving body carried it; worked out once a step, when first asked.
void BulletPhysics::sweep(ColliderRecord& record) {
  if (record.swept) return;
  record.swept = true;
  const Mooring& mooring = record.mooring;
  record.samples = 1;
  if (mooring.carrier < 0) {
    record.after = mooring.relative;
    record.bounds = boundsOf(record.applied, record.after);
    return;
  }
  const BodyRecord& carrier = bodies_[size_t(mooring.carrier)];
  record.after = carrier.after * mooring.relative;
  record.bounds = boundsOf(record.applied, record.after);
  // How far it can have come: the carrier's shift, and the chord of its turn
  // at the collider's distance from the carrier's centre.
  const float travel = carrier.shift + carrier.chord * record.reach;
  // Look often enough that it never moves more than half its width between
  // two looks.
  const float looks = std::ceil(travel * record.looksPerUnit);
  record.samples = std::clamp(int(looks), 1, kMostSamples);
  if (record.samples == 1) {
    record.bounds.min -= travel;
    record.bounds.max += travel;
    return;
  }
  for (int k = 0; k < record.samples; ++k)
    record.bounds.add(boundsOf(record.applied, poseAt(record, float(k) / float(record.samples))));
}

// The collider's pose a fraction `t` into the step.
Pose BulletPhysics::poseAt(const ColliderRecord& record, float t) const {
  if (record.mooring.carrier < 0) return record.after;
  const BodyRecord& carrier = bodies_[size_t(record.mooring.carrier)];
  return between(carrier.before, carrier.after, t) * record.mooring.relative;
}

bool BulletPhysics::touching(ColliderRecord& a, const Pose& at, ColliderRecord& b, const Pose& bt) {
  a.probe->setWorldTransform(toBt(at));
  b.probe->setWorldTransform(toBt(bt));
  OverlapTest test;
  world().contactPairTest(a.probe.get(), b.probe.get(), test);
  return test.touching;
}

void BulletPhysics::meet(ColliderRecord& trigger, ColliderRecord& other) {
  sweep(trigger);
  sweep(other);
  if (!trigger.bounds.overlaps(other.bounds)) return;
  if (sameFamily(trigger.collider->object(), other.collider->object())) return;
  ColliderRecord& first = trigger.id < other.id ? trigger : other;
  ColliderRecord& second = trigger.id < other.id ? other : trigger;
  const TriggerContact contact{.key = (uint64_t(first.id) << 32) | second.id,
                               .first = &first.collider->object(),
                               .second = &second.collider->object(),
                               .firstIsTrigger = first.applied.isTrigger,
                               .secondIsTrigger = second.applied.isTrigger};
  if (touching(first, first.after, second, second.after)) return pairs_.touching(contact);
  // Apart at both ends of the step; a fast one may have passed right through.
  if (pairs_.wasTouching(contact.key)) return;
  const int samples = std::max(first.samples, second.samples);
  for (int k = 1; k < samples; ++k) {
    const float t = float(k) / float(samples);
    if (touching(first, poseAt(first, t), second, poseAt(second, t))) return pairs_.passed(contact);
  }
}

void BulletPhysics::findContacts(bool untouched) {
  pairs_.begin();
  carriers_.clear();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    if (!bodies_[i].moving()) continue;
    const Object& carrier = bodies_[i].rigidBody->object();
    carriers_.emplace_back(&carrier, int(i));
    if (bodies_[i].chain.changed(carrier)) ++generation_;
  }
  std::sort(carriers_.begin(), carriers_.end());
  if (ridersGeneration_ != generation_) {
    for (BodyRecord& body : bodies_) body.riders.forget();
    ridersGeneration_ = generation_;
  }
  bool grouped = true;
  for (ColliderRecord& record : colliders_) {
    moor(record, untouched);
    grouped = grouped && record.grouped;
  }
  if (!grouped) group();
  tellRiders();
  // Each trigger volume against the colliders on the layers it reaches that
  // ride as it rides (on some body, or on none); a pair of trigger volumes is
  // looked at once, from the older one.
  for (int number : triggers_) {
    ColliderRecord& trigger = colliders_[size_t(number)];
    const bool free = trigger.mooring.carrier < 0;
    const auto& layers = free ? freeLayers_ : riderLayers_;
    const LayerMask triggerLayer = layerBit(trigger.applied.layer);
    for (LayerMask reached = trigger.applied.reaches & (free ? freeOccupied_ : riderOccupied_); reached;
         reached &= reached - 1) {
      for (int index : layers[size_t(std::countr_zero(reached))]) {
        ColliderRecord& other = colliders_[size_t(index)];
        if (&other == &trigger || !(other.applied.reaches & triggerLayer)) continue;
        if (other.applied.isTrigger && other.id < trigger.id) continue;
        if (mayMeet(trigger, other)) meet(trigger, other);
      }
    }
  }
  // Each collider that rides on nothing against the riders of each body, in
  // the body's frame: only the few near it are looked at.
  for (int index : free_) {
    ColliderRecord& visitor = colliders_[size_t(index)];
    for (const BodyRecord& carrier : bodies_) {
      const ColliderSettings& v = visitor.applied;
      if (carrier.riders.empty() || !carrier.riders.mayMeet(v.layer, v.reaches, v.isTrigger)) continue;
      sweep(visitor);
      const Bounds seen = seenFrom(carrier.after, visitor.bounds);
      const auto ball = [&](float boxReach, float reach) { return ballRadius(boxReach, reach, carrier); };
      carrier.riders.near(seen, ball, [&](const Riders::Rider& r) {
        ColliderRecord& rider = colliders_[size_t(r.collider)];
        if (considered(rider.applied, v) && reaches(r.centre, ball(r.boxReach, r.reach), seen)) meet(rider, visitor);
      });
    }
  }
}

// The pairing's lists, afresh.
void BulletPhysics::group() {
  for (auto& layer : freeLayers_) layer.clear();
  for (auto& layer : riderLayers_) layer.clear();
  freeOccupied_ = riderOccupied_ = 0;
  free_.clear();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderRecord& record = colliders_[i];
    record.grouped = true;
    const bool free = record.mooring.carrier < 0;
    const int layer = record.applied.layer;
    (free ? freeLayers_ : riderLayers_)[size_t(layer)].push_back(int(i));
    (free ? freeOccupied_ : riderOccupied_) |= layerBit(layer);
    if (free) free_.push_back(int(i));
  }
  triggers_.clear();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    const ColliderRecord& record = colliders_[i];
    const LayerMask occupied = record.mooring.carrier < 0 ? freeOccupied_ : riderOccupied_;
    if (record.applied.isTrigger && (record.applied.reaches & occupied)) triggers_.push_back(int(i));
  }
}

// Each moving body whose riders changed is told them again.
void BulletPhysics::tellRiders() {
  for (size_t b = 0; b < bodies_.size(); ++b) {
    Riders& riders = bodies_[b].riders;
    if (riders.arranged()) continue;
    for (size_t i = 0; i < colliders_.size(); ++i) {
      const ColliderRecord& c = colliders_[i];
      // One that reaches no layer meets nothing (the planet's own sphere,
      // whose size would make every box of the tree as big).
      if (c.mooring.carrier != int(b) || c.applied.reaches == 0) continue;
      riders.add({.collider = int(i),
                  .centre = c.mooring.relative.position,
                  .boxReach = c.boxReach,
                  .reach = c.reach,
                  .layer = c.applied.layer,
                  .reaches = c.applied.reaches,
                  .isTrigger = c.applied.isTrigger});
    }
    riders.arrange();
  }
}

} // namespace gg::bullet
