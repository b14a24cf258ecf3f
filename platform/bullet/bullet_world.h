#pragma once
// Inside the Bullet backend, for its own files only: the world, what it keeps
// for each collider and body, and the backend itself. Building and stepping
// the world is one file; pairing colliders with the trigger volumes after
// each step is another, and both work on these records.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/bullet/bullet_physics.h"
#include "platform/bullet/mooring.h"
#include "platform/bullet/pose.h"
#include "platform/bullet/riders.h"
#include "platform/bullet/shapes.h"
#include "platform/bullet/trigger_pairs.h"
#include "platform/collider.h"
#include "platform/constant_force.h"
#include "platform/object.h"
#include "platform/rigid_body.h"

namespace gg::bullet {

inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btTransform toBt(const Pose& p) {
  return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w), toBt(p.position));
}
inline Pose toPose(const btTransform& t) {
  const btQuaternion q = t.getRotation();
  return {toGlm(t.getOrigin()), glm::quat(q.w(), q.x(), q.y(), q.z())};
}

inline Object& objectOf(const btCollisionObject& solid) { return *static_cast<Object*>(solid.getUserPointer()); }

// One collider is on the other's object or below it.
inline bool sameFamily(const Object& a, const Object& b) {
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

// The backend behind Physics. Its trigger pairing (findContacts and what it
// calls) is in trigger_contacts.cpp, the rest in bullet_physics.cpp.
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
  // Marked inline: each is defined in the one file that calls it, and may
  // fold into its caller there. The three always folded run over every body
  // or collider each step: as calls they cost a race frame a few per cent.
  inline void refresh();
  inline void bind();
  inline void findPushes();
  void rebuild(ColliderRecord& record);
  void rebuild(BodyRecord& record);
  inline void place();
  [[gnu::always_inline]] inline void push();
  [[gnu::always_inline]] inline void writeBack();
  void findContacts(bool untouched);
  [[gnu::always_inline]] inline void moor(ColliderRecord& record, bool untouched);
  inline void tellRiders();
  inline void group();
  inline bool mayMeet(ColliderRecord& a, ColliderRecord& b);
  inline bool near(const ColliderRecord& rider, ColliderRecord& visitor);
  inline void sweep(ColliderRecord& record);
  inline Pose poseAt(const ColliderRecord& record, float t) const;
  inline bool touching(ColliderRecord& a, const Pose& at, ColliderRecord& b, const Pose& bt);
  inline void meet(ColliderRecord& trigger, ColliderRecord& other);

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
  // The scene's placings when the colliders were last moored; a new scene's
  // count starts again, so after clear() no count matches.
  static constexpr uint64_t kNeverMoored = ~uint64_t(0);
  uint64_t mooredAt_ = kNeverMoored;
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

} // namespace gg::bullet
