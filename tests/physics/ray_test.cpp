// Rays: from the camera through a point of the screen, against colliders as
// they stand now, trigger volumes included, filtered by layer.
#include <gtest/gtest.h>

#include "platform/collider.h"
#include "platform/render/camera.h"
#include "tests/harness.h"

namespace gg {
namespace {

using test::Harness;

constexpr int kSolid = 1, kVolume = 2;

// A camera at z = -10 looking along +z at a ball, and a trigger volume
// halfway, off to the side.
struct View {
  Harness h{Harness::single([](Scene& scene) {
    Object& eye = scene.create("eye");
    eye.setPosition({0.0f, 0.0f, -10.0f});
    eye.add<Camera>();
    Object& ball = scene.create("ball");
    ball.add<Collider>(ColliderSettings{.radius = 1.0f, .layer = kSolid, .reaches = 0});
    Object& volume = scene.create("volume");
    volume.setPosition({3.0f, 0.0f, -5.0f});
    volume.add<Collider>(ColliderSettings{.shape = ColliderShape::Box, .isTrigger = true, .layer = kVolume});
  })};
  View() { h.launch(); }
  Physics& physics() { return *h.physics; }
  const Camera& camera() { return *h.object("eye").get<Camera>(); }
  // Where the camera draws a world point, in reference pixels.
  glm::vec2 onScreen(glm::vec3 world) {
    const glm::vec4 clip = camera().projection(kReferenceSize.x / kReferenceSize.y) * camera().view() * glm::vec4(world, 1);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * kReferenceSize.x, (1.0f - ndc.y) * 0.5f * kReferenceSize.y};
  }
  std::optional<RayHit> tap(glm::vec2 point, LayerMask layers = kAllLayers) {
    return physics().raycast(camera().screenRay(point), kUnlimited, layers);
  }
};

TEST(Physics, ARayThroughTheScreenHitsWhatIsDrawnThere) {
  View v;
  const auto hit = v.tap(kReferenceSize * 0.5f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &v.h.object("ball"));
  EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(hit->point, glm::vec3(0, 0, -1)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(hit->normal, glm::vec3(0, 0, -1)), 0.0f, 1e-3f);
  // Off the centre, at the point where the camera draws the volume.
  const auto side = v.tap(v.onScreen({3.0f, 0.0f, -5.0f}));
  ASSERT_TRUE(side);
  EXPECT_EQ(side->object, &v.h.object("volume"));
  EXPECT_FALSE(v.tap({5.0f, 5.0f})) << "the top left corner shows only sky";
}

TEST(Physics, ARayPassesLayersItDoesNotLookAt) {
  View v;
  const glm::vec2 volume = v.onScreen({3.0f, 0.0f, -5.0f});
  EXPECT_FALSE(v.tap(volume, layerBit(kSolid)));
  v.h.object("ball").setPosition({6.0f, 0.0f, 0.0f}); // behind the volume, seen from the camera
  const auto behind = v.tap(volume, layerBit(kSolid));
  ASSERT_TRUE(behind) << "a ray sees colliders where their objects are now, before any step";
  EXPECT_EQ(behind->object, &v.h.object("ball"));
  EXPECT_EQ(v.tap(volume)->object, &v.h.object("volume")) << "the nearer one";
  EXPECT_FALSE(v.physics().raycast(Ray{.origin = {0, 0, -10}, .direction = {0, 0, 1}}, 8.5f)) << "out of reach";
}

} // namespace
} // namespace gg
