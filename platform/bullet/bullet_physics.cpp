#include "platform/bullet/bullet_physics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/bullet/mooring.h"
#include "platform/bullet/pose.h"
#include "platform/bullet/riders.h"
#include "platform/bullet/shapes.h"
#include "platform/bullet/trigger_pairs.h"
#include "platform/collider.h"
#include "platform/constant_force.h"
#include "platform/object.h"
#include "platform/rigid_body.h"

namespace gg {

namespace {

// How far an unlimited ray reaches: the far end of any camera's view.
constexpr float kRayReach = 1.0e4f;
// The most looks at one collider within a step; at Bullet's own limit of a
// quarter turn per step this still samples a spinning planet's rim finely.
constexpr int kMostSamples = 32;

btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btTransform toBt(const Pose& p) {
  return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w), toBt(p.position));
}
Pose toPose(const btTransform& t) {
  const btQuaternion q = t.getRotation();
  return {toGlm(t.getOrigin()), glm::quat(q.w(), q.x(), q.y(), q.z())};
}

Object& objectOf(const btCollisionObject& solid) { return *static_cast<Object*>(solid.getUserPointer()); }

// One collider is on the other's object or below it.
bool sameFamily(const Object& a, const Object& b) {
  for (const Object* up = &a; up; up = up->parent())
    if (up == &b) return true;
  for (const Object* up = b.parent(); up; up = up->parent())
    if (up == &a) return true;
  return false;
}

// Solids meet when their layers agree and they are not of one family: a
// collider below a body rides with it and must not push it.
struct SolidFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    return !sameFamily(objectOf(*static_cast<btCollisionObject*>(a->m_clientObject)),
                       objectOf(*static_cast<btCollisionObject*>(b->m_clientObject)));
  }
};

// Whether two shapes, placed, overlap or touch.
struct OverlapTest : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (point.getDistance() <= 0) touching = true;
    return 0;
  }
};

// The nearest hit on the layers asked for: a ray sees a collider by its
// layer alone, whatever that collider reaches.
struct NearestHit : btCollisionWorld::ClosestRayResultCallback {
  NearestHit(const btVector3& from, const btVector3& to, LayerMask asked)
      : ClosestRayResultCallback(from, to), layers(asked) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (LayerMask(proxy->m_collisionFilterGroup) & layers) != 0;
  }
  LayerMask layers;
};

// The Bullet world and what it is built from, torn down in the right order.
struct World {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SolidFilter filter;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  World() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Resting solids keep their boxes; the ones that move are told.
    world.setForceUpdateAllAabbs(false);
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

int groupOf(const ColliderSettings& s) { return int(layerBit(s.layer)); }
int maskOf(const ColliderSettings& s) { return int(s.reaches); }

// Drag as a rate per second, as Bullet's per-second fraction kept.
btScalar dampingOf(float drag) { return btScalar(1.0f - std::exp(-std::max(drag, 0.0f))); }

struct ColliderRecord {
  Collider* collider = nullptr;
  uint32_t id = 0;
  ColliderSettings applied{};
  std::unique_ptr<btConvexShape> shape{};
  // Stands in for the collider in trigger tests and rays; never in the world.
  std::unique_ptr<btCollisionObject> probe{};
  // A solid collider with no body of its own, in the world.
  std::unique_ptr<btCollisionObject> solid{};
  Pose solidPose{};
  bool onBody = false;
  float looksPerUnit = 0.0f; // of travel: two per thinnest width
  Mooring mooring{};
  float reach = 0.0f;    // from the carrier's centre
  float boxReach = 0.0f; // of its world box, from its centre
  // This step, once something came near enough to ask: where it ended, how
  // often it must be looked at on its way there, and the box round all it
  // swept.
  bool swept = false;
  Pose after{};
  int samples = 1;
  Bounds bounds{};
  // The box round its sweep as seen from the carrier numbered `seenBy`, as
  // the carrier ends the step (-1: from none yet).
  int seenBy = -1;
  Bounds seen{};
  bool grouped = false; // among the pairing's lists as it rides now
};

struct BodyRecord {
  RigidBody* rigidBody = nullptr;
  RigidBodySettings applied{};
  const Collider* shapeFrom = nullptr; // the first collider on its object
  ColliderSettings shapeSettings{};
  std::unique_ptr<btCollisionShape> shape{};
  std::unique_ptr<btCollisionShape> placedShape{}; // the collider's shape inside a compound, when off centre
  std::unique_ptr<btRigidBody> body{};
  // The object's local placement as the last step wrote it: anything else
  // means game code moved it.
  glm::vec3 writtenPosition{0.0f};
  glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool written = false;
  bool standsAfter = false; // where the last step left it: `after` is its pose
  bool reshaped = false; // its collider came or went: rebuilt at the next refresh
  Pose before{};
  Pose after{};
  // How far the step moved its centre, and the chord its turn sweeps per unit
  // of distance from that centre.
  float shift = 0.0f;
  float chord = 0.0f;
  CarrierChain chain{};
  Riders riders{};

  bool moving() const { return !applied.isKinematic; }
};

class BulletPhysics final : public Physics {
public:
  explicit BulletPhysics(PhysicsSettings settings) : settings_(settings) {}
  ~BulletPhysics() override { clear(); }

  void step(Scene& scene, double seconds) override;
  void clear() override;
  std::optional<RayHit> raycast(const Ray& ray, float maxDistance, LayerMask layers) override;

  void add(RigidBody& body) override;
  void remove(RigidBody& body) override;
  void add(Collider& collider) override;
  void remove(Collider& collider) override;
  void add(ConstantForce& force) override {
    forces_.push_back(&force);
    unpushed_ = true;
  }
  void remove(ConstantForce& force) override {
    std::erase(forces_, &force);
    unpushed_ = true;
  }

private:
  btDiscreteDynamicsWorld& world() { return world_->world; }
  void refresh();
  void bind();
  void findPushes();
  void rebuild(ColliderRecord& record);
  void rebuild(BodyRecord& record);
  void place();
  void push();
  void writeBack();
  void findContacts(bool untouched);
  void moor(ColliderRecord& record, bool untouched);
  void tellRiders();
  void group();
  bool mayMeet(ColliderRecord& a, ColliderRecord& b);
  bool near(const ColliderRecord& rider, ColliderRecord& visitor);
  void sweep(ColliderRecord& record);
  Pose poseAt(const ColliderRecord& record, float t) const;
  bool touching(ColliderRecord& a, const Pose& at, ColliderRecord& b, const Pose& bt);
  void meet(ColliderRecord& trigger, ColliderRecord& other);

  PhysicsSettings settings_;
  // The records go after the world: it lets go of them first.
  std::vector<ColliderRecord> colliders_;
  std::vector<BodyRecord> bodies_;
  std::vector<ConstantForce*> forces_;
  std::vector<int> pushes_; // the body each constant force pushes, by number, or -1
  std::unique_ptr<World> world_;
  TriggerPairs pairs_;
  uint32_t nextId_ = 1;
  bool unbound_ = false;
  bool unpushed_ = false; // a body or a constant force came or went
  uint32_t ridersGeneration_ = 0; // of the carriers the riders were told for
  uint64_t mooredAt_ = 0;         // all objects' placings when the colliders were last moored
  uint32_t generation_ = 0; // of the carriers: moves on when a body comes, goes or changes
  // Reused every step, so a step allocates nothing.
  std::vector<std::pair<const Object*, int>> carriers_;
  // The colliders by number on each layer, those that ride on nothing and
  // those that ride on bodies; those that ride on nothing; the trigger
  // volumes with something riding as they ride on a layer they reach. Kept
  // while no collider comes, goes, changes or changes what it rides on.
  std::array<std::vector<int>, 32> freeLayers_;
  std::array<std::vector<int>, 32> riderLayers_;
  LayerMask freeOccupied_ = 0, riderOccupied_ = 0;
  std::vector<int> free_;
  std::vector<int> triggers_;
};

void BulletPhysics::add(Collider& collider) {
  if (!world_) world_ = std::make_unique<World>();
  ColliderRecord record{.collider = &collider, .id = nextId_++};
  record.probe = std::make_unique<btCollisionObject>();
  record.probe->setUserPointer(&collider.object());
  colliders_.push_back(std::move(record));
  rebuild(colliders_.back());
  unbound_ = true;
}

void BulletPhysics::remove(Collider& collider) {
  auto found = std::find_if(colliders_.begin(), colliders_.end(),
                            [&](const ColliderRecord& r) { return r.collider == &collider; });
  if (found == colliders_.end()) return;
  if (found->solid) world().removeCollisionObject(found->solid.get());
  colliders_.erase(found);
  unbound_ = true;
}

void BulletPhysics::add(RigidBody& body) {
  if (!world_) world_ = std::make_unique<World>();
  bodies_.push_back(BodyRecord{.rigidBody = &body});
  unbound_ = unpushed_ = true;
}

void BulletPhysics::remove(RigidBody& body) {
  auto found = std::find_if(bodies_.begin(), bodies_.end(), [&](const BodyRecord& r) { return r.rigidBody == &body; });
  if (found == bodies_.end()) return;
  if (found->body) world().removeRigidBody(found->body.get());
  bodies_.erase(found);
  unbound_ = unpushed_ = true;
}

void BulletPhysics::clear() {
  pairs_.clear();
  world_.reset();
  colliders_.clear();
  bodies_.clear();
  forces_.clear();
  pushes_.clear();
  nextId_ = 1;
  unbound_ = unpushed_ = false;
}

// Which bodies the constant forces push.
void BulletPhysics::findPushes() {
  unpushed_ = false;
  pushes_.clear();
  for (const ConstantForce* force : forces_) {
    auto body = std::find_if(bodies_.begin(), bodies_.end(),
                             [&](const BodyRecord& b) { return &b.rigidBody->object() == &force->object(); });
    pushes_.push_back(body == bodies_.end() ? -1 : int(body - bodies_.begin()));
  }
}

// Which colliders are the shapes of bodies, and which stand on their own.
void BulletPhysics::bind() {
  unbound_ = false;
  ++generation_;
  // Colliders came or went: their numbers moved.
  for (ColliderRecord& record : colliders_) record.grouped = false;
  for (BodyRecord& body : bodies_) {
    const Object& object = body.rigidBody->object();
    auto first = std::find_if(colliders_.begin(), colliders_.end(),
                              [&](const ColliderRecord& c) { return &c.collider->object() == &object; });
    const Collider* shapeFrom = first == colliders_.end() ? nullptr : first->collider;
    if (shapeFrom == body.shapeFrom) continue;
    body.shapeFrom = shapeFrom;
    body.reshaped = true;
  }
  for (ColliderRecord& record : colliders_) {
    const Object& object = record.collider->object();
    const bool onBody = std::any_of(bodies_.begin(), bodies_.end(),
                                    [&](const BodyRecord& b) { return &b.rigidBody->object() == &object; });
    if (onBody == record.onBody) continue;
    record.onBody = onBody;
    rebuild(record);
  }
}

void BulletPhysics::rebuild(ColliderRecord& record) {
  record.applied = record.collider->settings;
  record.grouped = false;
  assert(record.applied.layer >= 0 && record.applied.layer < 32 && "A collider's layer is a number from 0 to 31");
  if (record.solid) world().removeCollisionObject(record.solid.get());
  record.solid.reset();
  record.shape = makeShape(record.applied);
  record.looksPerUnit = 2.0f / thinnestWidth(record.applied);
  record.boxReach = boxReach(record.applied);
  record.mooring = {};
  record.probe->setCollisionShape(record.shape.get());
  if (record.onBody || record.applied.isTrigger) return;
  record.solid = std::make_unique<btCollisionObject>();
  record.solid->setCollisionShape(record.shape.get());
  record.solid->setUserPointer(&record.collider->object());
  record.solid->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  record.solidPose = worldPose(record.collider->object()) * Pose{record.applied.center};
  record.solid->setWorldTransform(toBt(record.solidPose));
  world().addCollisionObject(record.solid.get(), groupOf(record.applied), maskOf(record.applied));
}

void BulletPhysics::rebuild(BodyRecord& record) {
  RigidBody& rigidBody = *record.rigidBody;
  Object& object = rigidBody.object();
  const RigidBodySettings& s = rigidBody.settings;
  assert((s.isKinematic || s.mass > 0.0f) && "A rigid body that moves needs a mass above 0");
  // Keep the motion through a change of settings.
  glm::vec3 velocity = rigidBody.velocity(), angularVelocity = rigidBody.angularVelocity();
  if (record.body) {
    velocity = toGlm(record.body->getLinearVelocity());
    angularVelocity = toGlm(record.body->getAngularVelocity());
    world().removeRigidBody(record.body.get());
    record.body.reset();
  }
  record.applied = s;
  record.reshaped = false;
  ++generation_;

  // Without a collider it turns like a ball of diameter 1 and meets nothing.
  int group = 0, mask = 0;
  std::unique_ptr<btConvexShape> own =
      record.shapeFrom ? makeShape(record.shapeFrom->settings) : std::make_unique<btSphereShape>(0.5f);
  btVector3 inertia(0, 0, 0);
  const btScalar mass = s.isKinematic ? 0.0f : s.mass;
  if (mass > 0) own->calculateLocalInertia(mass, inertia);
  record.placedShape.reset();
  if (record.shapeFrom) {
    record.shapeSettings = record.shapeFrom->settings;
    if (!record.shapeSettings.isTrigger) group = groupOf(record.shapeSettings), mask = maskOf(record.shapeSettings);
  }
  if (record.shapeFrom && record.shapeSettings.center != glm::vec3(0.0f)) {
    auto placed = std::make_unique<btCompoundShape>();
    placed->addChildShape(toBt(Pose{record.shapeSettings.center}), own.get());
    record.placedShape = std::move(own);
    record.shape = std::move(placed);
  } else {
    record.shape = std::move(own);
  }

  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, record.shape.get(), inertia);
  info.m_startWorldTransform = toBt(worldPose(object));
  info.m_linearDamping = dampingOf(s.drag);
  info.m_angularDamping = dampingOf(s.angularDrag);
  record.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *record.body;
  body.setUserPointer(&object);
  body.setActivationState(DISABLE_DEACTIVATION);
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (s.isKinematic) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (s.freezePosition) body.setLinearFactor(btVector3(0, 0, 0));
  world().addRigidBody(&body, group, mask);
  body.setGravity(s.useGravity ? toBt(settings_.gravity) : btVector3(0, 0, 0));
  if (!s.isKinematic) {
    body.setLinearVelocity(toBt(velocity));
    body.setAngularVelocity(toBt(angularVelocity));
  }
  record.written = false;
  record.standsAfter = false;
}

// Settings changed by game code since the last step reach Bullet.
void BulletPhysics::refresh() {
  if (unbound_) bind();
  if (unpushed_) findPushes();
  for (ColliderRecord& record : colliders_)
    if (record.applied != record.collider->settings) rebuild(record);
  for (BodyRecord& record : bodies_) {
    const bool shapeChanged = record.shapeFrom && record.shapeSettings != record.shapeFrom->settings;
    if (!record.body || record.reshaped || shapeChanged || record.applied != record.rigidBody->settings) rebuild(record);
  }
}

// Everything stands where its object is: bodies that game code moved (and
// kinematic ones) and solids that follow their objects.
void BulletPhysics::place() {
  for (BodyRecord& record : bodies_) {
    Object& object = record.rigidBody->object();
    btRigidBody& body = *record.body;
    if (record.applied.isKinematic) {
      body.setWorldTransform(toBt(worldPose(object)));
      record.standsAfter = false;
    } else if (!record.written || object.localPosition() != record.writtenPosition ||
               object.localRotation() != record.writtenRotation) {
      const btTransform moved = toBt(worldPose(object));
      record.standsAfter = false;
      body.setWorldTransform(moved);
      body.setInterpolationWorldTransform(moved);
      record.writtenPosition = object.localPosition();
      record.writtenRotation = object.localRotation();
      record.written = true;
    }
  }
  for (ColliderRecord& record : colliders_) {
    if (!record.solid) continue;
    const Pose pose = worldPose(record.collider->object()) * Pose{record.applied.center};
    if (pose == record.solidPose) continue;
    record.solidPose = pose;
    record.solid->setWorldTransform(toBt(pose));
    world().updateSingleAabb(record.solid.get());
  }
}

// Constant forces, then what game code asked of this step.
void BulletPhysics::push() {
  for (size_t i = 0; i < forces_.size(); ++i) {
    if (pushes_[i] < 0) continue;
    RigidBody& target = *bodies_[size_t(pushes_[i])].rigidBody;
    target.addForce(forces_[i]->settings.force);
    target.addTorque(forces_[i]->settings.torque);
  }
  for (BodyRecord& record : bodies_) {
    RigidBody& rigidBody = *record.rigidBody;
    const RigidBody::Push push = rigidBody.takePush();
    btRigidBody& body = *record.body;
    record.before = record.standsAfter ? record.after : toPose(body.getWorldTransform());
    if (record.applied.isKinematic) continue;
    if (push.velocitySet) body.setLinearVelocity(toBt(rigidBody.velocity()));
    if (push.angularVelocitySet) body.setAngularVelocity(toBt(rigidBody.angularVelocity()));
    body.applyCentralForce(toBt(push.force));
    body.applyTorque(toBt(push.torque));
  }
}

// Bodies' poses into their objects, parents before children (bodies join in
// build order, and the scene builds parents first).
void BulletPhysics::writeBack() {
  for (BodyRecord& record : bodies_) {
    btRigidBody& body = *record.body;
    record.after = toPose(body.getWorldTransform());
    record.standsAfter = true;
    record.shift = glm::distance(record.before.position, record.after.position);
    const float turned = glm::angle(record.after.rotation * glm::conjugate(record.before.rotation));
    record.chord = 2.0f * std::abs(std::sin(0.5f * turned));
    record.rigidBody->reportMotion(toGlm(body.getLinearVelocity()), toGlm(body.getAngularVelocity()));
    if (!record.moving()) continue;
    Object& object = record.rigidBody->object();
    if (object.parent()) {
      object.setPosition(record.after.position);
      object.setRotation(record.after.rotation);
    } else {
      object.setLocalPosition(record.after.position);
      object.setLocalRotation(record.after.rotation);
    }
    record.writtenPosition = object.localPosition();
    record.writtenRotation = object.localRotation();
    record.written = true;
  }
}

void BulletPhysics::step(Scene& scene, double seconds) {
  if (!world_) return;
  refresh();
  place();
  push();
  world().stepSimulation(btScalar(seconds), 0);
  // The bodies' poses are the only placings since the colliders were last
  // moored: the objects between a collider and its carrier stand as they
  // stood. (Trigger volumes that hear of this step may place objects.)
  const bool untouched = Object::placingsEverywhere() == mooredAt_;
  writeBack();
  findContacts(untouched);
  mooredAt_ = Object::placingsEverywhere();
  pairs_.finish(scene);
}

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

std::optional<RayHit> BulletPhysics::raycast(const Ray& ray, float maxDistance, LayerMask layers) {
  if (!world_ || glm::length(ray.direction) <= 0.0f) return std::nullopt;
  refresh();
  place();
  const float reach = std::isinf(maxDistance) ? kRayReach : maxDistance;
  const glm::vec3 to = ray.origin + glm::normalize(ray.direction) * reach;
  NearestHit hit(toBt(ray.origin), toBt(to), layers);
  // Trigger volumes stand outside Bullet's world: one by one.
  const btTransform from(btQuaternion::getIdentity(), toBt(ray.origin)), end(btQuaternion::getIdentity(), toBt(to));
  for (ColliderRecord& record : colliders_) {
    if (!record.applied.isTrigger || !(layers & layerBit(record.applied.layer))) continue;
    record.probe->setWorldTransform(toBt(worldPose(record.collider->object()) * Pose{record.applied.center}));
    btCollisionWorld::rayTestSingle(from, end, record.probe.get(), record.shape.get(), record.probe->getWorldTransform(),
                                    hit);
  }
  world().rayTest(toBt(ray.origin), toBt(to), hit);
  if (!hit.hasHit()) return std::nullopt;
  return RayHit{.object = &objectOf(*hit.m_collisionObject),
                .point = toGlm(hit.m_hitPointWorld),
                .normal = glm::normalize(toGlm(hit.m_hitNormalWorld)),
                .distance = hit.m_closestHitFraction * reach};
}

} // namespace

std::unique_ptr<Physics> makeBulletPhysics(PhysicsSettings settings) {
  return std::make_unique<BulletPhysics>(settings);
}

} // namespace gg
