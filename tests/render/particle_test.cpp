// Particle bursts: play throws the blobs out, they fall and are gone at the
// end of their lifetime.
#include <gtest/gtest.h>

#include "platform/render/particle_burst.h"
#include "tests/harness.h"

namespace gg {
namespace {

TEST(ParticleBurst, PlayThrowsTheBlobsOutAndTheyExpire) {
  test::Harness h(test::Harness::single([](Scene& scene) {
    Object& object = scene.create("burst");
    object.setPosition({1, 2, 3});
    object.add<ParticleBurst>(ParticleBurstSettings{.count = 10, .lifetime = 0.5f});
  }));
  h.launch();
  auto& burst = *h.object("burst").get<ParticleBurst>();
  EXPECT_TRUE(burst.particles().empty()) << "nothing shows before play()";
  burst.play();
  h.frames(6); // 0.1 s
  const auto early = burst.particles();
  // Stops the test here on a wrong count, since the loop below would pass on an empty list without
  // checking a blob.
  ASSERT_EQ(early.size(), 10u);
  for (const Particle& p : early) {
    EXPECT_GT(glm::distance(p.position, glm::vec3(1, 2, 3)), 0.1f) << "every blob has moved out";
    // By 0.1 s of its 0.5 s life a blob has already shrunk below its set size, but not to nothing.
    EXPECT_LT(p.size, burst.settings.size);
    EXPECT_GT(p.size, 0.0f);
  }
  // 36 frames in all, at 60 a second 0.6 s.
  h.frames(30); // past 0.5 s
  EXPECT_FALSE(burst.playing());
  EXPECT_TRUE(burst.particles().empty());
  // Playing again starts it afresh.
  burst.play();
  // No frame runs after play(), so the call itself must bring back all ten blobs.
  EXPECT_TRUE(burst.playing());
  EXPECT_EQ(burst.particles().size(), 10u);
}

TEST(ParticleBurst, OneThatPlaysOnActivateStartsEachTimeItsObjectShows) {
  test::Harness h(test::Harness::single([](Scene& scene) {
    Object& smoke = scene.create("smoke");
    smoke.add<ParticleBurst>(ParticleBurstSettings{.lifetime = 0.5f, .playOnActivate = true});
    // Hidden while the scene is still being built, so launching must not set the burst off.
    smoke.setActive(false);
  }));
  h.launch();
  auto& smoke = *h.object("smoke").get<ParticleBurst>();
  EXPECT_FALSE(smoke.playing()) << "hidden from the start";
  h.object("smoke").setActive(true);
  EXPECT_TRUE(smoke.playing());
  // About 0.67 s, longer than the 0.5 s lifetime.
  h.frames(40);
  EXPECT_FALSE(smoke.playing());
  // The object is still active after its burst ends, so it must be hidden first for showing it to
  // count as a change.
  h.object("smoke").setActive(false);
  h.object("smoke").setActive(true);
  EXPECT_TRUE(smoke.playing()) << "shown again, it puffs again";
}

} // namespace
} // namespace gg
