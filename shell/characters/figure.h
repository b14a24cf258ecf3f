#pragma once
// The five playable characters as 3D figures: cel-shaded shapes on a small
// rig of joints, each with its own build, colours and one comic feature, and
// an animator that idles, walks and runs them. Used by the character-select
// screen and the race.
//
// Placing one and driving it:
//
//   Figure bob = addFigure(scene, 2, "bobBody", parent);  // 1 Jim .. 5 Tom
//   bob.root.setPosition({0, 0, 0});     // the soles stand on the root's origin
//   bob.root.lookAt(camera.position());  // the figure faces its root's forward, +z
//   bob.animator.setInteger("Idle", 2);  // the second idle; 1 (the default) is the first
//   bob.animator.setBool("Walk", true);  // walks ...
//   bob.animator.setBool("Run", true);   // ... and runs, Walk still true: the later one wins
//   bob.animator.setSpeed(1.5f);         // playback speed
//
// The figure stands about two world units tall; scale its root to resize
// it. The joints are children named hips, body, head, armL, armR, legL,
// legR, kneeL and kneeR (find them by path, e.g. "bobBody/hips/body/head").
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/shape.h"

namespace gg {

class Animator;
class Object;
class Scene;

// Skin and cloth colours the figures share, for looks made elsewhere too.
namespace figure_colours {
inline constexpr glm::vec4 kSkin{1.0f, 0.80f, 0.62f, 1.0f};
inline constexpr glm::vec4 kDarkSkin{0.72f, 0.50f, 0.34f, 1.0f};
inline constexpr glm::vec4 kDenim{0.20f, 0.26f, 0.52f, 1.0f};
inline constexpr glm::vec4 kBrown{0.45f, 0.28f, 0.14f, 1.0f};
inline constexpr glm::vec4 kCharcoal{0.22f, 0.22f, 0.26f, 1.0f};
} // namespace figure_colours

// The one thing that tells a character apart at a glance.
// None leaves the head bare, for a look that dresses it itself.
enum class FigureFeature { Cap, Belly, Hair, Glasses, TopHat, None };

// One row per character: build and colours.
struct FigureLook {
  int character;          // 1 Jim .. 5 Tom; 0 for a figure of the race's scenery
  std::string_view name;  // "Jim"
  glm::vec4 skin;
  glm::vec4 top;          // shirt or dress: the character's own colour
  glm::vec4 bottom;       // trousers
  glm::vec4 shoes;
  glm::vec4 hair;
  glm::vec4 feature;      // the feature's colour
  Primitive torsoShape;
  glm::vec3 torso;        // width, height, depth
  float legLength;        // hip to sole
  float legWidth;
  float hipWidth;         // between the two leg joints
  float armLength;
  float armWidth;
  float headSize;         // across
  FigureFeature comic;
};

// The five rows, Jim to Tom.
std::span<const FigureLook> figureLooks();
// The row of character `character` (1..5); any other number is a mistake.
const FigureLook& figureLook(int character);

struct Figure {
  Object& root;
  Animator& animator;
};

// Builds character `character`'s figure under `parent` (nullptr: the scene
// root) as an object named `name`, with its animator on that object.
Figure addFigure(Scene& scene, int character, std::string name, Object* parent = nullptr);
// The same for a look of the caller's own (the passers-by of the race).
Figure addFigure(Scene& scene, const FigureLook& look, std::string name, Object* parent = nullptr);

} // namespace gg
