// Object transforms: world and local placement, re-parenting, turning.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "tests/harness.h"

namespace gg {
namespace {

::testing::AssertionResult Near(glm::vec3 got, glm::vec3 want) {
  if (glm::all(glm::epsilonEqual(got, want, 1e-4f))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
                                       << ", " << want.y << ", " << want.z << ")";
}

// Rock sits at the root and moon under planet, whose offset, turn and scale all differ from the
// identity, so a step left out of the parent chain shows in moon's world position: x is 10 from
// the planet plus 1 * 2, which is 12.
struct TransformTest : ::testing::Test {
  test::Harness h{test::Harness::single([](Scene& s) {
    Object& planet = s.create("planet");
    planet.setLocalPosition({10, 0, 0});
    planet.setLocalEulerAngles({0, 90, 0});
    planet.setLocalScale({2, 2, 2});
    s.create("moon", &planet).setLocalPosition({0, 0, 1});
    s.create("rock");
  })};
  void SetUp() override { h.launch(); }
};

TEST_F(TransformTest, ChildWorldPositionFollowsParentTransform) {
  // Parent turned 90 degrees about y and scaled 2: local +z becomes world +x * 2.
  EXPECT_TRUE(Near(h.object("moon").position(), glm::vec3(12, 0, 0)));
}

// On fixed axes the point takes the z turn first, then x, then y, which equals turning about y,
// then x, then z with the axes carried along. For (90, 90, 90), (1, 2, 3) goes to (-2, 1, 3), then
// (-2, -3, 1), then (1, -3, 2).
TEST(EulerAngles, TurnAboutYThenXThenZ) {
  // Where each turn takes the point (1, 2, 3), one axis at a time and all three.
  struct Turn {
    glm::vec3 degrees;
    glm::vec3 point;
  };
  const Turn turns[] = {{{0, 0, 0}, {1, 2, 3}},     {{90, 0, 0}, {1, -3, 2}}, {{0, 90, 0}, {3, 2, -1}},
                        {{0, 0, 90}, {-2, 1, 3}},   {{90, 90, 0}, {2, -3, -1}}, {{0, 90, 90}, {3, 1, 2}},
                        {{90, 90, 90}, {1, -3, 2}}};
  for (const Turn& turn : turns) {
    SCOPED_TRACE(testing::Message() << turn.degrees.x << " " << turn.degrees.y << " " << turn.degrees.z);
    EXPECT_TRUE(Near(eulerRotation(turn.degrees) * glm::vec3(1, 2, 3), turn.point));
  }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacement) {
  Object& rock = h.object("rock");
  rock.setPosition({5, 1, 2});
  // The local position has to change for the world one to hold: the offset (-5, 1, 2) from planet,
  // turned back and halved, becomes (-1, 0.5, -2.5).
  rock.setParent(&h.object("planet"));
  EXPECT_TRUE(Near(rock.position(), glm::vec3(5, 1, 2)));
  Object& moon = h.object("moon");
  moon.setParent(nullptr);
  EXPECT_TRUE(Near(moon.position(), glm::vec3(12, 0, 0)));
  // At the root there is no parent scale to multiply by, so the planet's 2 moves into moon's own
  // scale.
  EXPECT_TRUE(Near(moon.localScale(), glm::vec3(2, 2, 2)));
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
  Object& rock = h.object("rock");
  rock.setPosition({1, 0, 0});
  rock.rotateAround({0, 0, 0}, {0, 1, 0}, 90);
  EXPECT_TRUE(Near(rock.position(), glm::vec3(0, 0, -1)));
  // Forward is local +z, which the same 90 degrees about y carries to +x.
  EXPECT_TRUE(Near(rock.forward(), glm::vec3(1, 0, 0)));
}

TEST_F(TransformTest, MoveTowardsNeverOvershoots) {
  Object& rock = h.object("rock");
  rock.moveTowards({3, 0, 0}, 1.0f);
  EXPECT_TRUE(Near(rock.position(), glm::vec3(1, 0, 0)));
  // 2 units remain, so the step of 5 is cut to 2.
  rock.moveTowards({3, 0, 0}, 5.0f);
  EXPECT_TRUE(Near(rock.position(), glm::vec3(3, 0, 0)));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  Object& rock = h.object("rock");
  rock.setPosition({0, 0, 0});
  rock.lookAt({0, 0, -5});
  EXPECT_TRUE(Near(rock.forward(), glm::vec3(0, 0, -1)));
  rock.rotate({0, 1, 0}, 180);
  EXPECT_TRUE(Near(rock.forward(), glm::vec3(0, 0, 1)));
}

} // namespace
} // namespace gg
