/*
 * Builds the bystanders of the scenery by dressing the same figure the runners use. Each row of
 * kPeople holds a complete look, composed from one grown-up build by dressed, stout and slim, plus
 * an optional extra such as a helmet or a stick. addPerson finds the row by family and has addOne
 * create the figure, scale it, give it a random idle and attach the extra to its head or hand. A
 * row with a squad above 1 yields a parent object holding several such figures.
 */
#include "race/scenery_people.h"

#include <cassert>
#include <string>

#include "platform/animator.h"
#include "platform/render/palette.h"
#include "platform/scene.h"
#include "race/random_animation_picker.h"
#include "race/scenery_family.h"
#include "shell/characters/figure.h"
#include "shell/characters/figure_cycles.h"

namespace gg {

namespace {

using P = Primitive;
using namespace figure_colours;

constexpr glm::vec4 kOldSkin{0.98f, 0.76f, 0.66f, 1.0f};
constexpr glm::vec4 kSnow{0.95f, 0.95f, 0.97f, 1.0f};
constexpr glm::vec4 kOlive{0.40f, 0.48f, 0.22f, 1.0f};
constexpr glm::vec4 kKhaki{0.62f, 0.58f, 0.38f, 1.0f};
constexpr glm::vec4 kMaroon{0.55f, 0.10f, 0.16f, 1.0f};
constexpr glm::vec4 kTweed{0.58f, 0.46f, 0.30f, 1.0f};
constexpr glm::vec4 kGreyHair{0.82f, 0.82f, 0.86f, 1.0f};
constexpr glm::vec4 kScrubs{0.36f, 0.70f, 0.78f, 1.0f};
constexpr glm::vec4 kGinger{0.90f, 0.42f, 0.14f, 1.0f};
constexpr glm::vec4 kBottleGlass{0.30f, 0.72f, 0.42f, 1.0f};

// What a look adds of its own to the bare figure.
enum class Extra { None, Mask, Helmet, MedicHat, Stick, Bottle };

struct PersonRow {
  std::string_view family;
  FigureLook look;
  Extra extra;
  glm::vec4 extraColour; // the mask's skin showing, the helmet, the stick
  float scale;
  int squad = 1; // figures side by side
};

// A figure's build: a plain grown-up, a stout one, a slim one, a child.
constexpr FigureLook kGrownUp{.character = 0, .name = "", .skin = kSkin, .top = palette::white, .bottom = kCharcoal,
    .shoes = kCharcoal, .hair = kBrown, .feature = kBrown, .torsoShape = Primitive::Capsule, .torso = {0.6f, 0.72f, 0.42f},
    .legLength = 0.72f, .legWidth = 0.2f, .hipWidth = 0.3f, .armLength = 0.66f, .armWidth = 0.17f, .headSize = 0.6f,
    .comic = FigureFeature::None};

// Sets colours and the comic feature but no measurements, so it can be nested with stout or slim
// in either order. Shoes are the trousers' colour at 70 percent with alpha kept: khaki's red of
// 0.62 becomes 0.434. The feature shares the hair's colour, so a row with a cap chooses both at
// once.
constexpr FigureLook dressed(FigureLook look, glm::vec4 skin, glm::vec4 top, glm::vec4 bottom, glm::vec4 hair,
                             FigureFeature comic) {
  look.skin = skin;
  look.top = top;
  look.bottom = bottom;
  look.shoes = bottom * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f);
  look.hair = hair;
  look.feature = hair;
  look.comic = comic;
  return look;
}

// Leaves arm length and head size alone, as slim does, which keeps the extras' positions the same
// for each build. Both set the torso and hip width, so of the two the outer call would win.
constexpr FigureLook stout(FigureLook look) {
  look.torsoShape = Primitive::Sphere;
  look.torso = {1.0f, 0.9f, 0.85f};
  look.legLength = 0.6f;
  look.hipWidth = 0.4f;
  return look;
}

constexpr FigureLook slim(FigureLook look) {
  look.torsoShape = Primitive::Cone;
  look.torso = {0.8f, 0.86f, 0.8f};
  look.legWidth = 0.16f;
  look.hipWidth = 0.26f;
  look.armWidth = 0.14f;
  return look;
}

// The masked looks pass cloth as the skin colour, which turns the whole head into a hood. The real
// skin colour comes from the row's extraColour, through the band that Extra::Mask adds.
constexpr FigureLook kNinja = dressed(kGrownUp, kSnow, kSnow, kSnow, kSnow, FigureFeature::None);
constexpr FigureLook kBlackNinja = dressed(kGrownUp, kCharcoal, kCharcoal, kCharcoal, kCharcoal, FigureFeature::None);
constexpr FigureLook kAssassin = dressed(kGrownUp, kMaroon, kCharcoal, kCharcoal, kMaroon, FigureFeature::None);
constexpr FigureLook kTrooper = dressed(kGrownUp, kSkin, kOlive, kKhaki, kBrown, FigureFeature::None);

// The match is on the whole family, so trooper, trooperz and troopers are three separate rows, and
// only the last is a squad. Rows with Extra::None leave the colour empty because addExtra never
// uses it for them.
const PersonRow kPeople[] = {
    {"whiteninja", kNinja, Extra::Mask, kSkin, 0.8f},
    {"blackninja", kBlackNinja, Extra::Mask, kDarkSkin, 0.8f},
    {"assassin", kAssassin, Extra::Mask, kSkin, 0.85f},
    {"trooperz", kTrooper, Extra::Helmet, kOlive, 0.8f},
    {"trooper", kTrooper, Extra::Helmet, kOlive, 0.8f},
    {"troopers", kTrooper, Extra::Helmet, kOlive, 0.75f, 3},
    {"boss", stout(dressed(kGrownUp, kSkin, kOlive, kKhaki, kMaroon, FigureFeature::Cap)), Extra::None, {}, 0.95f},
    {"grandpa", dressed(kGrownUp, kOldSkin, palette::orange, kTweed, kGreyHair, FigureFeature::Glasses), Extra::Stick, kBrown, 0.75f},
    {"grandpaz", stout(dressed(kGrownUp, kDarkSkin, kTweed, kCharcoal, kTweed, FigureFeature::Cap)), Extra::Stick, kBrown, 0.75f},
    {"grandmaz", slim(dressed(kGrownUp, kOldSkin, palette::pink, palette::pink, kGreyHair, FigureFeature::Hair)), Extra::None, {}, 0.75f},
    {"medman", dressed(kGrownUp, kSkin, kSnow, kScrubs, kBrown, FigureFeature::None), Extra::MedicHat, palette::red, 0.8f},
    {"medfem", slim(dressed(kGrownUp, kDarkSkin, kSnow, kSnow, kCharcoal, FigureFeature::None)), Extra::MedicHat, palette::red, 0.8f},
    {"mann", stout(dressed(kGrownUp, kSkin, palette::yellow, kDenim, kGinger, FigureFeature::Belly)), Extra::None, {}, 0.85f},
    {"womanfem", slim(dressed(kGrownUp, kSkin, palette::green, palette::green, kGinger, FigureFeature::Hair)), Extra::None, {}, 0.8f},
    {"kid", dressed(kGrownUp, kDarkSkin, palette::yellow, palette::blue, kCharcoal, FigureFeature::Cap), Extra::None, {}, 0.55f},
    {"bottler", dressed(kGrownUp, kSkin, palette::blue, kCharcoal, kCharcoal, FigureFeature::TopHat), Extra::Bottle, kBottleGlass, 0.8f},
};

void shape(Object& on, P primitive, glm::vec4 colour, glm::vec3 offset, glm::vec3 size, bool outline = true) {
  on.add<Shape>(ShapeSettings{.primitive = primitive, .colour = colour, .offset = offset, .size = size, .smooth = true, .outline = outline});
}

// Places the extra in the figure's own unscaled measures. With the head size of 0.6 and arm length
// of 0.66 that the rows share, centre is 0.288 above the neck joint and handY is 0.627 below the
// arm joint. Hanging shapes on these joints makes them move with the idle.
void addExtra(const PersonRow& row, const Figure& figure) {
  const FigureLook& look = row.look;
  Object& head = *figure.animator.joints()[Head];
  Object& hand = *figure.animator.joints()[ArmR];
  const float s = look.headSize;
  const float centre = s * 0.48f; // where the figure's head sits on its neck
  const float handY = -look.armLength * 0.95f;
  const glm::vec4 c = row.extraColour;
  switch (row.extra) {
  case Extra::None:
    break;
  case Extra::Mask:
    // Only the eyes show through the hood, and its knot hangs behind.
    shape(head, P::Sphere, c, {0.0f, centre + s * 0.1f, 0.0f}, {s * 1.03f, s * 0.3f, s * 1.03f}, false);
    shape(head, P::Sphere, look.top, {0.0f, centre + s * 0.2f, -s * 0.55f}, glm::vec3(s * 0.22f));
    break;
  case Extra::Helmet:
    // The dome is 0.672 wide and the darker brim 0.75, both centred at the same height, so the
    // brim stands out by 0.039 all round.
    shape(head, P::Sphere, c, {0.0f, centre + s * 0.24f, -s * 0.02f}, {s * 1.12f, s * 0.8f, s * 1.12f});
    shape(head, P::Cylinder, c * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f), {0.0f, centre + s * 0.24f, 0.0f}, {s * 1.25f, s * 0.06f, s * 1.25f});
    break;
  case Extra::MedicHat:
    shape(head, P::Box, palette::white, {0.0f, centre + s * 0.55f, 0.0f}, {s * 0.55f, s * 0.26f, s * 0.4f});
    // The two bars make a cross on the front of the hat. The hat's face lies at 0.2 of the head
    // size and each bar is 0.02 thick, centred at 0.21, so its back just touches the face and the
    // rest stands clear.
    shape(head, P::Box, c, {0.0f, centre + s * 0.55f, s * 0.21f}, {s * 0.26f, s * 0.08f, s * 0.02f}, false);
    shape(head, P::Box, c, {0.0f, centre + s * 0.55f, s * 0.21f}, {s * 0.08f, s * 0.2f, s * 0.02f}, false);
    break;
  case Extra::Stick:
    // Half of the 0.8 length less the 0.36 drop leaves the stick's top 0.04 above the hand, so it
    // looks gripped.
    shape(hand, P::Cylinder, c, {0.0f, handY - 0.36f, 0.08f}, {0.06f, 0.8f, 0.06f});
    break;
  case Extra::Bottle:
    // A bottle of pop as big as his head.
    shape(hand, P::Cylinder, c, {0.0f, handY, 0.16f}, {0.24f, 0.5f, 0.24f});
    // The neck starts 0.23 above the hand while the body ends at 0.25, and that overlap closes the
    // join. The label below is 0.02 wider than the glass so that it shows.
    shape(hand, P::Cylinder, c, {0.0f, handY + 0.34f, 0.16f}, {0.1f, 0.22f, 0.1f});
    shape(hand, P::Cylinder, palette::red, {0.0f, handY, 0.16f}, {0.26f, 0.16f, 0.26f}, false);
    break;
  }
}

Object& addOne(Scene& scene, Object& parent, const PersonRow& row, std::string name) {
  Figure figure = addFigure(scene, row.look, std::move(name), &parent);
  figure.root.setLocalScale(glm::vec3(row.scale));
  // Needs the figure's Animator to be on the root, because the picker searches only its own
  // object.
  figure.root.add<RandomAnimationPicker>();
  addExtra(row, figure);
  return figure.root;
}

} // namespace

bool isPerson(std::string_view name) { return familyRow(kPeople, name) != nullptr; }

// The name must satisfy isPerson, which runs the same lookup.
Object& addPerson(Scene& scene, Object& parent, std::string_view name) {
  const PersonRow* row = familyRow(kPeople, name);
  assert(row && "addPerson(): no family of people has this name");
  if (row->squad == 1) return addOne(scene, parent, *row, std::string(name));
  // A squad stands in a file along the track.
  Object& squad = scene.create(std::string(name), &parent);
  // Spacing is centred on the squad's origin: three figures stand at z -0.75, 0 and 0.75. Scale is
  // applied to each figure, not to the squad, so it does not shrink these gaps, and each figure
  // draws its own idle and pace.
  for (int i = 0; i < row->squad; ++i) {
    Object& one = addOne(scene, squad, *row, "trooper");
    one.setLocalPosition({0.0f, 0.0f, 0.75f * (float(i) - 0.5f * float(row->squad - 1))});
  }
  return squad;
}

} // namespace gg
