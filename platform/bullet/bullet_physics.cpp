// The physics world on Bullet: bodies and solid colliders built from their
// settings, placed where game code left them, pushed and stepped, their poses
// written back; and rays. Pairing with the trigger volumes after the step
// lives beside it.
#include "platform/bullet/bullet_physics.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/bullet/bullet_world.h"
#include "platform/scene.h"

namespace gg {

namespace bullet {

namespace {

// How far an unlimited ray reaches: the far end of any camera's view.
constexpr float kRayReach = 1.0e4f;

// The nearest hit on the layers asked for: a ray sees a collider by its
// layer alone, whatever that collider reaches.
struct NearestHit : btCollisionWorld::ClosestRayResultCallback {
  NearestHit(const btVector3& from, const btVector3& to, LayerMask asked)
      : ClosestRayResultCallback(from, to), layers(asked) {}
  // The filter group holds the layer bit from groupOf. A body added with group 0, having no
  // collider or a trigger for its shape, never matches.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (LayerMask(proxy->m_collisionFilterGroup) & layers) != 0;
  }
  LayerMask layers;
};

int groupOf(const ColliderSettings& s) { return int(layerBit(s.layer)); }
int maskOf(const ColliderSettings& s) { return int(s.reaches); }

// Drag as a rate per second, as Bullet's per-second fraction kept.
btScalar dampingOf(float drag) { return btScalar(1.0f - std::exp(-std::max(drag, 0.0f))); }

} // namespace

// The collider gets its shape and probe at once. Whether a body on the same object takes the shape
// over is settled by bind at the next refresh.
void BulletPhysics::add(Collider& collider) {
  if (!world_) world_ = std::make_unique<World>();
  ColliderRecord record{.collider = &collider, .id = nextId_++};
  record.probe = std::make_unique<btCollisionObject>();
  // Leads from a Bullet hit back to the scene object; solids and bodies carry the same pointer.
  record.probe->setUserPointer(&collider.object());
  colliders_.push_back(std::move(record));
  rebuild(colliders_.back());
  unbound_ = true;
}

void BulletPhysics::remove(Collider& collider) {
  auto found = std::find_if(colliders_.begin(), colliders_.end(),
                            [&](const ColliderRecord& r) { return r.collider == &collider; });
  if (found == colliders_.end()) return;
  // Bullet keeps a plain pointer to the solid, so it leaves the world before the record that owns
  // it is erased.
  if (found->solid) world().removeCollisionObject(found->solid.get());
  colliders_.erase(found);
  unbound_ = true;
}

void BulletPhysics::add(RigidBody& body) {
  if (!world_) world_ = std::make_unique<World>();
  bodies_.push_back(BodyRecord{.rigidBody = &body});
  // pushes_ holds indices into bodies_, so a change to that list calls for findPushes as well as
  // bind.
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
  // The world goes before the records: its destructor still visits the collision objects they own.
  world_.reset();
  colliders_.clear();
  bodies_.clear();
  forces_.clear();
  pushes_.clear();
  nextId_ = 1;
  unbound_ = unpushed_ = false;
  mooredAt_ = kNeverMoored;
}

// Which bodies the constant forces push.
void BulletPhysics::findPushes() {
  unpushed_ = false;
  pushes_.clear();
  for (const ConstantForce* force : forces_) {
    auto body = std::find_if(bodies_.begin(), bodies_.end(),
                             [&](const BodyRecord& b) { return &b.rigidBody->object() == &force->object(); });
    // -1 when no body shares the force's object; push skips those.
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
    // The first collider added to the object shapes the body. Further ones on the same object add
    // nothing to that shape, and get no solid either.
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
    // Joining a body takes the collider's solid away; losing the body gives it one back, unless it
    // is a trigger.
    rebuild(record);
  }
}

void BulletPhysics::rebuild(ColliderRecord& record) {
  record.applied = record.collider->settings;
  record.grouped = false;
  assert(record.applied.layer >= 0 && record.applied.layer < 32 && "A collider's layer is a number from 0 to 31");
  // Out of the world first: the solid points to the shape that is replaced below.
  if (record.solid) world().removeCollisionObject(record.solid.get());
  record.solid.reset();
  record.shape = makeShape(record.applied);
  // Two looks per thinnest width: a width of 0.5 gives 4 per unit.
  record.looksPerUnit = 2.0f / thinnestWidth(record.applied);
  record.boxReach = boxReach(record.applied);
  record.mooring = {};
  record.probe->setCollisionShape(record.shape.get());
  // Triggers and the shapes of bodies have no solid of their own and keep just the probe, which
  // stays outside the world.
  if (record.onBody || record.applied.isTrigger) return;
  record.solid = std::make_unique<btCollisionObject>();
  record.solid->setCollisionShape(record.shape.get());
  record.solid->setUserPointer(&record.collider->object());
  record.solid->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  record.solidPose = worldPose(record.collider->object()) * Pose{record.applied.center};
  record.solid->setWorldTransform(toBt(record.solidPose));
  world().addCollisionObject(record.solid.get(), groupOf(record.applied), maskOf(record.applied));
}

// Any change of settings or shape makes a new Bullet body. The old one leaves the world and is
// freed before the shape it points to is replaced, and its velocities are carried over.
void BulletPhysics::rebuild(BodyRecord& record) {
  RigidBody& rigidBody = *record.rigidBody;
  Object& object = rigidBody.object();
  const RigidBodySettings& s = rigidBody.settings;
  assert((s.isKinematic || s.mass > 0.0f) && "A rigid body that moves needs a mass above 0");
  // Keep the motion through a change of settings.
  glm::vec3 velocity = rigidBody.velocity(), angularVelocity = rigidBody.angularVelocity();
  // Bullet's velocities come from the last step; one that game code has set since then still
  // arrives through push().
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
  // Bullet takes mass 0 as a body that forces do not move, and its inertia stays 0 as well.
  const btScalar mass = s.isKinematic ? 0.0f : s.mass;
  if (mass > 0) own->calculateLocalInertia(mass, inertia);
  record.placedShape.reset();
  if (record.shapeFrom) {
    record.shapeSettings = record.shapeFrom->settings;
    if (!record.shapeSettings.isTrigger) group = groupOf(record.shapeSettings), mask = maskOf(record.shapeSettings);
  }
  // Bullet puts a body's centre of mass at its origin, so an off-centre shape becomes the child of
  // a compound. The compound does not own its child, so placedShape keeps it alive.
  if (record.shapeFrom && record.shapeSettings.center != glm::vec3(0.0f)) {
    auto placed = std::make_unique<btCompoundShape>();
    placed->addChildShape(toBt(Pose{record.shapeSettings.center}), own.get());
    record.placedShape = std::move(own);
    record.shape = std::move(placed);
  } else {
    record.shape = std::move(own);
  }

  // There is no motion state: place() and writeBack() carry the poses in and out.
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, record.shape.get(), inertia);
  info.m_startWorldTransform = toBt(worldPose(object));
  info.m_linearDamping = dampingOf(s.drag);
  info.m_angularDamping = dampingOf(s.angularDrag);
  record.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *record.body;
  body.setUserPointer(&object);
  // A sleeping body would not answer the forces that push() applies, so it is kept awake.
  body.setActivationState(DISABLE_DEACTIVATION);
  // Without this flag addRigidBody would give the body the world's gravity; it is set below for
  // each body instead, to zero without useGravity.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (s.isKinematic) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (s.freezePosition) body.setLinearFactor(btVector3(0, 0, 0));
  // A group and mask of 0 pair with nothing, which suits a body that has no collider or only a
  // trigger.
  world().addRigidBody(&body, group, mask);
  body.setGravity(s.useGravity ? toBt(settings_.gravity) : btVector3(0, 0, 0));
  if (!s.isKinematic) {
    body.setLinearVelocity(toBt(velocity));
    body.setAngularVelocity(toBt(angularVelocity));
  }
  // Has place() take the pose from the object next time, and push() read `before` from Bullet
  // instead of from an outdated `after`.
  record.written = false;
  record.standsAfter = false;
}

// Settings changed by game code since the last step reach Bullet.
void BulletPhysics::refresh() {
  // First, since bind chooses shapeFrom and sets reshaped, which the body loop below reads.
  if (unbound_) bind();
  if (unpushed_) findPushes();
  for (ColliderRecord& record : colliders_)
    if (record.applied != record.collider->settings) rebuild(record);
  for (BodyRecord& record : bodies_) {
    // Compared with the body's own copy: the loop above has already brought the collider's
    // `applied` up to date, so that would show no change.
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
      // The local pose differs from the one last written, so game code moved the object. Otherwise
      // Bullet's own pose stands, without a round trip through the scene.
      const btTransform moved = toBt(worldPose(object));
      record.standsAfter = false;
      body.setWorldTransform(moved);
      // Bullet keeps a second transform for interpolation, which would otherwise still hold the
      // place before the move.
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
    // The broadphase box has to follow the transform, or the solid would be looked for at its old
    // place.
    world().updateSingleAabb(record.solid.get());
  }
}

// Constant forces, then what game code asked of this step.
void BulletPhysics::push() {
  for (size_t i = 0; i < forces_.size(); ++i) {
    if (pushes_[i] < 0) continue;
    RigidBody& target = *bodies_[size_t(pushes_[i])].rigidBody;
    // Added through the RigidBody, so that they are part of the push taken from it below.
    target.addForce(forces_[i]->settings.force);
    target.addTorque(forces_[i]->settings.torque);
  }
  for (BodyRecord& record : bodies_) {
    RigidBody& rigidBody = *record.rigidBody;
    const RigidBody::Push push = rigidBody.takePush();
    btRigidBody& body = *record.body;
    // Where this step starts from: the end of the last step, unless the body was placed or rebuilt
    // since.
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
    // How far a point at distance 1 from the axis moves, in a straight line: a quarter turn gives
    // 2 sin(45 degrees), about 1.41.
    record.chord = 2.0f * std::abs(std::sin(0.5f * turned));
    record.rigidBody->reportMotion(toGlm(body.getLinearVelocity()), toGlm(body.getAngularVelocity()));
    if (!record.moving()) continue;
    Object& object = record.rigidBody->object();
    // A root's local pose is its world pose, so it can be set directly; a child's has to be worked
    // out from its parent.
    if (object.parent()) {
      object.setPosition(record.after.position);
      object.setRotation(record.after.rotation);
    } else {
      object.setLocalPosition(record.after.position);
      object.setLocalRotation(record.after.rotation);
    }
    // Read back from the object, not copied from `after`: place() compares these with the local
    // pose, and a difference would make it take the body for moved.
    record.writtenPosition = object.localPosition();
    record.writtenRotation = object.localRotation();
    record.written = true;
  }
}

void BulletPhysics::step(Scene& scene, double seconds) {
  if (!world_) return;
  // Before place() and push(), which use record.body: a newly added body gets it here.
  refresh();
  place();
  push();
  // With 0 substeps Bullet advances once by the whole of `seconds` and carries no remainder into
  // the next call.
  world().stepSimulation(btScalar(seconds), 0);
  // The bodies' poses are the only placings since the colliders were last
  // moored: the objects between a collider and its carrier stand as they
  // stood. (Trigger volumes that hear of this step may place objects.)
  const bool untouched = scene.placings() == mooredAt_;
  // writeBack places objects itself, so the comparison above has to come first.
  writeBack();
  findContacts(untouched);
  // Read before finish(), so that whatever its listeners place shows up as a difference in the
  // next step.
  mooredAt_ = scene.placings();
  pairs_.finish(scene);
}

std::optional<RayHit> BulletPhysics::raycast(const Ray& ray, float maxDistance, LayerMask layers) {
  // A direction of length 0 cannot be normalized, so it hits nothing.
  if (!world_ || glm::length(ray.direction) <= 0.0f) return std::nullopt;
  // Brings in settings and poses changed since the last step, so a ray between steps does not test
  // outdated ones.
  refresh();
  place();
  // An infinite reach would give an infinite end point, and distances are worked out as a fraction
  // of the reach.
  const float reach = std::isinf(maxDistance) ? kRayReach : maxDistance;
  const glm::vec3 to = ray.origin + glm::normalize(ray.direction) * reach;
  NearestHit hit(toBt(ray.origin), toBt(to), layers);
  // Trigger volumes stand outside Bullet's world: one by one.
  const btTransform from(btQuaternion::getIdentity(), toBt(ray.origin)), end(btQuaternion::getIdentity(), toBt(to));
  for (ColliderRecord& record : colliders_) {
    // rayTestSingle does not ask needsCollision, so the layer is checked here.
    if (!record.applied.isTrigger || !(layers & layerBit(record.applied.layer))) continue;
    record.probe->setWorldTransform(toBt(worldPose(record.collider->object()) * Pose{record.applied.center}));
    btCollisionWorld::rayTestSingle(from, end, record.probe.get(), record.shape.get(), record.probe->getWorldTransform(),
                                    hit);
  }
  // Both tests share `hit`, whose closest fraction only shrinks, so a solid replaces a trigger
  // only when it is nearer. A trigger that shapes a body has group 0 in the world and is met
  // through its probe alone.
  world().rayTest(toBt(ray.origin), toBt(to), hit);
  if (!hit.hasHit()) return std::nullopt;
  // The distance is the hit's fraction of the reach: 0.25 of 10000 gives 2500.
  return RayHit{.object = &objectOf(*hit.m_collisionObject),
                .point = toGlm(hit.m_hitPointWorld),
                .normal = glm::normalize(toGlm(hit.m_hitNormalWorld)),
                .distance = hit.m_closestHitFraction * reach};
}

} // namespace bullet

std::unique_ptr<Physics> makeBulletPhysics(PhysicsSettings settings) {
  return std::make_unique<bullet::BulletPhysics>(settings);
}

} // namespace gg
