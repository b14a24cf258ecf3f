/*
 * Turns a row of build and colour data into a jointed figure made of primitive shapes. The joints
 * form a tree: the root holds the hips, the hips hold the legs and the body, and the body holds
 * the arms and the head, so turning one joint carries along whatever hangs from it. The look gives
 * most sizes and offsets, so a new row gives a new build. The finished joints go to an animator on
 * the root, in FigureJoint order.
 */
#include "shell/characters/figure.h"

#include <vector>

#include "platform/animator.h"
#include "platform/misuse.h"
#include "platform/render/palette.h"
#include "platform/scene.h"
#include "shell/characters/figure_cycles.h"
#include "shell/characters/roster.h"

namespace gg {

namespace {

using namespace figure_colours;
constexpr glm::vec4 kBlonde{1.0f, 0.90f, 0.35f, 1.0f};
constexpr glm::vec4 kEyeWhite{0.98f, 0.98f, 0.96f, 1.0f};

// Jim the everyman in his red cap; Bob all belly; Kim under a cloud of
// blonde hair; Don long and thin behind huge glasses; Tom small under a tall
// top hat. Each wears his or her own colour, so a glance tells who runs.
constexpr FigureLook kLooks[roster::kCount] = {
    {.character = 1, .name = roster::kCharacters[0].name, .skin = kSkin, .top = roster::kCharacters[0].colour, .bottom = kDenim, .shoes = palette::white,
     .hair = kBrown, .feature = palette::red, .torsoShape = Primitive::Capsule, .torso = {0.62f, 0.72f, 0.42f},
     .legLength = 0.72f, .legWidth = 0.2f, .hipWidth = 0.3f, .armLength = 0.66f, .armWidth = 0.17f,
     .headSize = 0.62f, .comic = FigureFeature::Cap},
    {.character = 2, .name = roster::kCharacters[1].name, .skin = kSkin, .top = roster::kCharacters[1].colour, .bottom = kBrown, .shoes = kCharcoal,
     .hair = palette::orange, .feature = palette::orange, .torsoShape = Primitive::Sphere, .torso = {1.08f, 0.95f, 0.9f},
     .legLength = 0.58f, .legWidth = 0.24f, .hipWidth = 0.42f, .armLength = 0.6f, .armWidth = 0.2f,
     .headSize = 0.56f, .comic = FigureFeature::Belly},
    {.character = 3, .name = roster::kCharacters[2].name, .skin = kDarkSkin, .top = roster::kCharacters[2].colour, .bottom = palette::purple,
     .shoes = palette::pink, .hair = kBlonde, .feature = kBlonde, .torsoShape = Primitive::Cone,
     .torso = {0.86f, 0.9f, 0.86f}, .legLength = 0.64f, .legWidth = 0.16f, .hipWidth = 0.26f, .armLength = 0.62f,
     .armWidth = 0.14f, .headSize = 0.6f, .comic = FigureFeature::Hair},
    {.character = 4, .name = roster::kCharacters[3].name, .skin = kSkin, .top = roster::kCharacters[3].colour, .bottom = kCharcoal, .shoes = kBrown,
     .hair = kCharcoal, .feature = kCharcoal, .torsoShape = Primitive::Capsule, .torso = {0.46f, 0.9f, 0.34f},
     .legLength = 1.05f, .legWidth = 0.16f, .hipWidth = 0.22f, .armLength = 0.88f, .armWidth = 0.13f,
     .headSize = 0.52f, .comic = FigureFeature::Glasses},
    {.character = 5, .name = roster::kCharacters[4].name, .skin = kDarkSkin, .top = roster::kCharacters[4].colour, .bottom = kDenim, .shoes = palette::red,
     .hair = kCharcoal, .feature = kCharcoal, .torsoShape = Primitive::Capsule, .torso = {0.74f, 0.6f, 0.5f},
     .legLength = 0.46f, .legWidth = 0.22f, .hipWidth = 0.32f, .armLength = 0.5f, .armWidth = 0.18f,
     .headSize = 0.64f, .comic = FigureFeature::TopHat},
};

// Each call adds another Shape to `on`, so one joint can carry several. Pupils, mouth, belly
// button and hat band pass false for `outline`.
void shape(Object& on, Primitive primitive, glm::vec4 colour, glm::vec3 offset, glm::vec3 size, bool outline = true) {
  on.add<Shape>(ShapeSettings{
      .primitive = primitive, .colour = colour, .offset = offset, .size = size, .smooth = true, .outline = outline});
}

// A capsule standing `height` tall along y (the unit capsule is 2 tall).
void capsule(Object& on, glm::vec4 colour, glm::vec3 offset, float width, float height, float depth) {
  // The half undoes the unit capsule's height of 2: a torso 0.72 tall is passed on as 0.36.
  shape(on, Primitive::Capsule, colour, offset, {width, height * 0.5f, depth});
}

// The new object's origin is the pivot: shapes hung on it by offset swing about `at`, a point in
// the parent's space.
Object& joint(Scene& scene, const char* name, Object& parent, glm::vec3 at) {
  Object& j = scene.create(name, &parent);
  j.setLocalPosition(at);
  return j;
}

// Eyes, nose and smile, on the front (+z) of a head `s` across whose centre
// is `centre` above the neck.
void addFace(Object& head, const FigureLook& look, float centre) {
  const float s = look.headSize;
  for (float side : {-1.0f, 1.0f}) {
    shape(head, Primitive::Sphere, kEyeWhite, {side * s * 0.18f, centre + s * 0.1f, s * 0.4f}, glm::vec3(s * 0.28f));
    // The pupil reaches 0.585 s forward and the white only 0.54 s, so the pupil shows in front of
    // it.
    shape(head, Primitive::Sphere, palette::ink, {side * s * 0.16f, centre + s * 0.1f, s * 0.53f}, glm::vec3(s * 0.11f),
          false);
  }
  // The nose is the skin colour with less green and blue, so it looks redder on any skin; the
  // alpha factor of 1 keeps the opacity.
  shape(head, Primitive::Sphere, look.skin * glm::vec4(1.0f, 0.82f, 0.8f, 1.0f), {0.0f, centre - s * 0.06f, s * 0.5f},
        glm::vec3(s * 0.2f));
  // At this height the head's surface is about 0.43 s forward, so a flat sphere centred at 0.42 s
  // is half sunk and shows as a thin mouth.
  shape(head, Primitive::Sphere, palette::ink, {0.0f, centre - s * 0.25f, s * 0.42f}, {s * 0.3f, s * 0.07f, s * 0.12f},
        false);
}

// Belly, Glasses and TopHat also dress the torso, hence the second joint. Pieces on the head scale
// with its size `s`; those on the body are placed by `look.torso`.
void addFeature(Scene& scene, Object& head, Object& body, const FigureLook& look, float centre) {
  const float s = look.headSize;
  const glm::vec4 c = look.feature;
  switch (look.comic) {
  case FigureFeature::Cap:
    // The peak sits over the eyebrows, so the eyes show under it.
    shape(head, Primitive::Sphere, c, {0.0f, centre + s * 0.3f, -s * 0.02f}, {s * 1.06f, s * 0.72f, s * 1.06f});
    shape(head, Primitive::Cylinder, c, {0.0f, centre + s * 0.3f, s * 0.46f}, {s * 0.8f, s * 0.1f, s * 0.72f});
    shape(head, Primitive::Sphere, palette::white, {0.0f, centre + s * 0.67f, 0.0f}, glm::vec3(s * 0.14f));
    break;
  case FigureFeature::Belly:
    // Bald but for a tuft, with a walrus moustache over the smile, and the
    // belly button on the round belly.
    shape(head, Primitive::Cone, look.hair, {0.0f, centre + s * 0.45f, 0.0f}, {s * 0.22f, s * 0.3f, s * 0.22f});
    // The moustache fits between the nose, 0.06 s below the centre, and the mouth, 0.25 s below
    // it.
    shape(head, Primitive::Sphere, c, {0.0f, centre - s * 0.15f, s * 0.44f}, {s * 0.7f, s * 0.13f, s * 0.14f});
    // On Bob's torso, 0.9 deep, the button is centred 0.432 forward and is 0.108 across, so it
    // ends at 0.486, just beyond the belly's 0.45.
    shape(body, Primitive::Sphere, look.skin, {0.0f, look.torso.y * 0.42f, look.torso.z * 0.48f},
          glm::vec3(look.torso.x * 0.1f), false);
    break;
  case FigureFeature::Hair:
    // The hair is bigger than the head but set back: its front ends at 0.40 s, behind the head's
    // 0.5 s, which leaves the face clear.
    shape(head, Primitive::Sphere, c, {0.0f, centre + s * 0.12f, -s * 0.16f}, glm::vec3(s * 1.12f));
    for (float side : {-1.0f, 1.0f})
      shape(head, Primitive::Sphere, c, {side * s * 0.58f, centre + s * 0.48f, -s * 0.1f}, glm::vec3(s * 0.5f));
    shape(head, Primitive::Sphere, palette::pink, {s * 0.3f, centre + s * 0.52f, s * 0.26f}, glm::vec3(s * 0.2f));
    break;
  case FigureFeature::Glasses: {
    // Big round frames stand on their edge, so they sit on an object of their
    // own turned to face forward; a red tie hangs from the collar.
    Object& glasses = scene.create("glasses", &head);
    glasses.setLocalPosition({0.0f, centre + s * 0.1f, s * 0.5f});
    // A quarter turn about x leaves x alone, so the offsets below still part the rims left and
    // right, while local y now points forward and the y sizes become depth.
    glasses.setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    for (float side : {-1.0f, 1.0f})
      shape(glasses, Primitive::Torus, c, {side * s * 0.2f, 0.0f, 0.0f}, {s * 0.4f, s * 0.5f, s * 0.4f});
    shape(glasses, Primitive::Box, c, {0.0f, 0.0f, 0.0f}, {s * 0.1f, s * 0.05f, s * 0.05f});
    shape(head, Primitive::Sphere, look.hair, {0.0f, centre + s * 0.34f, -s * 0.04f}, {s * 1.02f, s * 0.5f, s * 1.0f});
    shape(body, Primitive::Box, palette::red, {0.0f, look.torso.y * 0.62f, look.torso.z * 0.5f},
          {look.torso.x * 0.22f, look.torso.y * 0.5f, 0.04f});
    break;
  }
  case FigureFeature::TopHat:
    shape(head, Primitive::Cylinder, c, {0.0f, centre + s * 0.4f, 0.0f}, {s * 1.15f, s * 0.07f, s * 1.15f});
    shape(head, Primitive::Cylinder, c, {0.0f, centre + s * 0.78f, 0.0f}, {s * 0.72f, s * 0.75f, s * 0.72f});
    // Slightly wider than the crown, 0.74 s against 0.72 s, or the band would not stand out from
    // its surface.
    shape(head, Primitive::Cylinder, palette::red, {0.0f, centre + s * 0.5f, 0.0f}, {s * 0.74f, s * 0.14f, s * 0.74f},
          false);
    // A bow tie at the collar.
    for (float side : {-1.0f, 1.0f})
      shape(body, Primitive::Sphere, palette::red, {side * 0.07f, look.torso.y * 0.92f, look.torso.z * 0.46f},
            {0.14f, 0.1f, 0.06f});
    break;
  case FigureFeature::None:
    break;
  }
}

} // namespace

std::span<const FigureLook> figureLooks() { return kLooks; }

// Rows are found by position, not by their `character` field, so the table must stay in number
// order. The check comes before the indexing because 0 would give index -1 and 6 would give index
// 5, both outside the table.
const FigureLook& figureLook(int character) {
  require(roster::isCharacter(character), "figureLook(): characters are numbered 1 Jim to 5 Tom");
  return kLooks[character - 1];
}

Figure addFigure(Scene& scene, int character, std::string name, Object* parent) {
  return addFigure(scene, figureLook(character), std::move(name), parent);
}

// Parents are created before their children, since each joint needs an existing object to hang
// from. The returned Figure holds references, so it is usable only while those objects exist.
Figure addFigure(Scene& scene, const FigureLook& look, std::string name, Object* parent) {
  Object& root = scene.create(std::move(name), parent);
  const float L = look.legLength;
  const float soles = 0.08f;

  // One leg length plus room for the shoe: Jim's 0.72 leg puts the hips 0.80 above the root's
  // origin.
  Object& hips = joint(scene, "hips", root, {0.0f, L + soles, 0.0f});
  shape(hips, Primitive::Sphere, look.bottom, {0.0f, 0.02f, 0.0f},
        {look.hipWidth + look.legWidth * 1.2f, 0.3f, look.torso.z * 0.9f});

  // Legs: thigh from the hip, shin from the knee, a shoe with its toe forward.
  Object* legs[2] = {};
  Object* knees[2] = {};
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? 1.0f : -1.0f; // left is +x
    Object& leg = joint(scene, i == 0 ? "legL" : "legR", hips, {side * look.hipWidth * 0.5f, 0.0f, 0.0f});
    // The thigh ends 0.025 L below the knee joint and the shin starts 0.025 L above it, so the
    // overlap hides a gap when the knee bends.
    capsule(leg, look.bottom, {0.0f, -L * 0.25f, 0.0f}, look.legWidth, L * 0.55f, look.legWidth);
    Object& knee = joint(scene, i == 0 ? "kneeL" : "kneeR", leg, {0.0f, -L * 0.5f, 0.0f});
    capsule(knee, look.bottom, {0.0f, -L * 0.25f, 0.0f}, look.legWidth * 0.9f, L * 0.55f, look.legWidth * 0.9f);
    shape(knee, Primitive::Box, look.shoes, {0.0f, -L * 0.5f, look.legWidth * 0.4f},
          {look.legWidth * 1.3f, soles * 1.6f, look.legWidth * 2.3f});
    legs[i] = &leg;
    knees[i] = &knee;
  }

  // The offset is zero, but the body needs its own joint: the cycles turn it against the hips, and
  // the legs must not follow.
  Object& body = joint(scene, "body", hips, {0.0f, 0.0f, 0.0f});
  const glm::vec3 t = look.torso;
  if (look.torsoShape == Primitive::Capsule) capsule(body, look.top, {0.0f, t.y * 0.5f, 0.0f}, t.x, t.y, t.z);
  else shape(body, look.torsoShape, look.top, {0.0f, t.y * 0.5f, 0.0f}, t);

  // Arms hang from the shoulders: a sleeve and a round hand.
  Object* arms[2] = {};
  // A cone is narrow at the top, so its shoulders move in: Kim's sit at 0.172 instead of 0.43,
  // where her arms would hang clear of the dress.
  const float shoulderX = look.torsoShape == Primitive::Cone ? t.x * 0.2f : t.x * 0.5f;
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? 1.0f : -1.0f;
    Object& arm = joint(scene, i == 0 ? "armL" : "armR", body,
                        {side * (shoulderX + look.armWidth * 0.35f), t.y * 0.86f, 0.0f});
    // The sleeve starts 0.05 arm lengths above the shoulder and ends 0.95 below it, at the hand's
    // centre.
    capsule(arm, look.top, {0.0f, -look.armLength * 0.45f, 0.0f}, look.armWidth, look.armLength, look.armWidth);
    shape(arm, Primitive::Sphere, look.skin, {0.0f, -look.armLength * 0.95f, 0.0f}, glm::vec3(look.armWidth * 1.45f));
    arms[i] = &arm;
  }

  Object& head = joint(scene, "head", body, {0.0f, t.y * 0.96f, 0.0f});
  // Slightly less than the radius of half a head, so the chin dips below the neck joint and no gap
  // shows.
  const float centre = look.headSize * 0.48f;
  shape(head, Primitive::Sphere, look.skin, {0.0f, centre, 0.0f}, glm::vec3(look.headSize));
  addFace(head, look, centre);
  addFeature(scene, head, body, look, centre);

  // The waves of the cycles name joints by these indices. The slots start as null, so a joint
  // added to FigureJoint must be filled in here too.
  std::vector<Object*> joints(kFigureJoints);
  joints[Hips] = &hips;
  joints[Body] = &body;
  joints[Head] = &head;
  joints[ArmL] = arms[0];
  joints[ArmR] = arms[1];
  joints[LegL] = legs[0];
  joints[LegR] = legs[1];
  joints[KneeL] = knees[0];
  joints[KneeR] = knees[1];
  Animator& animator = root.add<Animator>(figureCycles(), std::move(joints));
  return {root, animator};
}

} // namespace gg
