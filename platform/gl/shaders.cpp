/*
 * Holds the GLSL text from which the renderer's mesh and sprite programs are put together: a
 * version header, macro lines that choose a variant, and bodies that test those macros. Order
 * matters, since the header has to lead, the macros have to stand ahead of the code testing them,
 * and the light code ahead of the mesh bodies calling it. A vertex body places one instance's
 * corners and hands its numbers on through outputs that the matching fragment body reads by name
 * and type. Both stages of a program therefore need the same macros, or one reads numbers the
 * other meant differently.
 */
#include "platform/gl/shaders.h"

namespace gg::shaders {

// GLSL allows nothing but blanks and comments ahead of #version, so this text has to come first in
// a shader's source, with macros and bodies after it. Each line ends in a newline because a
// directive runs to the end of its line: without the last one, a following "#define" would be
// swallowed by it. The text suits vertex and fragment shaders alike.
std::string header(bool gles) {
  // A fragment shader in GLSL ES 3.00 has no default precision for float, so the bodies, which
  // give none, would not compile without this line. Samplers default to lowp there, and mediump
  // raises that for the label texture. highp is already the vertex stage's default, so stating it
  // changes nothing there.
  if (gles) return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
  // Desktop GLSL needs no precision lines. Version 3.30 is enough for the explicit locations on
  // the vertex inputs, while the values passed between stages have no locations and are matched by
  // name.
  return "#version 330 core\n";
}

// The solid and its outline are two programs from one source, the outline's
// with OUTLINE defined, so neither runs the other's work: the software
// renderer would run both sides of a branch for every corner and pixel.
const char* const meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aHull;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColour;
layout(location = 8) in vec3 aNormals0;
layout(location = 9) in vec3 aNormals1;
layout(location = 10) in vec3 aNormals2;
uniform mat4 uViewProjection;
#if defined(OUTLINE)
layout(location = 11) in vec4 aFace;
layout(location = 12) in vec3 aNext;
layout(location = 13) in vec3 aAfter;
uniform vec4 uInk;
uniform vec3 uEye;
uniform float uOutline;
uniform float uInnerReach;
uniform vec4 uCore; // the line of the inner core: half length, end give-up, ring, ring step (see CoreLine)
uniform vec2 uRing;
// Whether the sight line from `eye` to `point` passes closer than `radius`
// to the piece of line from `from` to `to` (see core_sight.h).
bool sightThroughCore(vec3 eye, vec3 point, vec3 from, vec3 to, float radius) {
  vec3 sight = point - eye;
  vec3 piece = to - from;
  vec3 start = eye - from;
  float ss = dot(sight, sight);
  float sp = dot(sight, piece);
  float pp = max(dot(piece, piece), 1e-12);
  float sw = dot(sight, start);
  float pw = dot(piece, start);
  vec3 eyeGap = start - clamp(pw / pp, 0.0, 1.0) * piece;
  float s = clamp((sp * pw - pp * sw) / max(ss * pp - sp * sp, 1e-12), 0.0, 1.0);
  float t = clamp((sp * s + pw) / pp, 0.0, 1.0);
  s = clamp((sp * t - sw) / max(ss, 1e-12), 0.0, 1.0);
  vec3 gap = start + s * sight - t * piece;
  return radius > 0.0 && dot(eyeGap, eyeGap) > radius * radius && dot(gap, gap) < radius * radius;
}
// Whether the ball at `centre` with `radius` lies wholly behind the solid
// ball at `solid` with `solidRadius`, seen from `eye`: beyond the plane of
// the solid's rim and inside the cone of sight lines through its outline.
#if defined(BOX_CORE)
// Whether the sight line from `eye` to `point` passes through the box of
// `half_` size round the origin before it reaches `point` (see core_sight.h).
bool sightThroughBox(vec3 eye, vec3 point, vec3 half_) {
  vec3 sight = point - eye;
  vec3 across = 1.0 / mix(sight, vec3(1e-20), equal(sight, vec3(0.0)));
  vec3 near_ = (-half_ - eye) * across;
  vec3 far_ = (half_ - eye) * across;
  vec3 enters = min(near_, far_);
  vec3 leaves = max(near_, far_);
  float enter = max(enters.x, max(enters.y, enters.z));
  float leave = min(leaves.x, min(leaves.y, leaves.z));
  return all(greaterThan(half_, vec3(0.0))) && enter > 0.0 && enter <= leave && enter < 1.0;
}
#endif
bool hiddenBehind(vec3 eye, vec3 solid, float solidRadius, vec3 centre, float radius) {
  vec3 towardsSolid = solid - eye;
  float solidDistance = length(towardsSolid);
  vec3 towards = centre - eye;
  float distance_ = length(towards);
  if (solidDistance <= solidRadius || distance_ <= radius) return false;
  vec3 axis = towardsSolid / solidDistance;
  float along = dot(towards, axis);
  if (along - radius < solidDistance - solidRadius * solidRadius / solidDistance) return false;
  float off = acos(clamp(along / distance_, -1.0, 1.0));
  return off + asin(radius / distance_) <= asin(solidRadius / solidDistance);
}
#endif
// The solid, its flat-shaded kin and the ink lines all hand their pixels a
// normal and one colour for the whole shape (not interpolated, which saves
// the software renderer four sums for every pixel), and the light. A flat
// solid and an ink line have no use for the normal or the light but read
// them all the same: the software renderer builds a piece of triangle
// set-up code for each set of numbers the pixels read, at its first draw,
// some 4 ms on a phone's two cores, and one set for all three spares the
// first picture one of them. The light reaches the pixels as numbers of the
// triangle's, not as the program's own settings, which the software
// renderer looks up again for every few pixels: so the solid's pixels cost
// it some 13 % less.
out vec3 vNormal;
flat out vec4 vColour;
flat out vec3 vTowardsLight;
flat out vec3 vLightColour;
flat out vec3 vAmbient;
void main() {
  // The corner's own normal, not a constant, which the driver would fold
  // away and so leave the pixels reading less.
  vNormal = aNormal;
#if defined(OUTLINE) || defined(FLAT)
  vTowardsLight = vec3(0.0);
  vLightColour = vec3(0.0);
  vAmbient = vec3(0.0);
#else
  vTowardsLight = -uLightDirection;
  vLightColour = uLightColour;
  vAmbient = uAmbient;
#endif
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  mat3 normalMatrix = mat3(aNormals0, aNormals1, aNormals2);
  vec4 world = model * vec4(aPosition, 1.0);
#if defined(OUTLINE)
  vColour = uInk;
#if defined(BOX_CORE)
  // A box big on screen (see boxInkHull()) leaves out the triangles whose
  // three corners, moved out for the ink line, the box hides: each corner's
  // sight line is tried, in the unit box's own space, against the box shrunk
  // on each axis by as much as the ink line moves it.
  {
    mat3 toUnit = transpose(normalMatrix); // undoes the model's turn and scale
    vec3 eye = toUnit * (uEye - aModel3.xyz);
    vec3 axes = vec3(length(aModel0.xyz), length(aModel1.xyz), length(aModel2.xyz));
    float ink = 1.01 * uOutline;
    vec3 first = (model * vec4(aPosition, 1.0)).xyz;
    vec3 second = (model * vec4(aNext, 1.0)).xyz;
    vec3 third = (model * vec4(aAfter, 1.0)).xyz;
    if (sightThroughBox(eye, aPosition, 0.5 - ink * distance(first, uEye) / axes) &&
        sightThroughBox(eye, aNext, 0.5 - ink * distance(second, uEye) / axes) &&
        sightThroughBox(eye, aAfter, 0.5 - ink * distance(third, uEye) / axes)) {
      gl_Position = vec4(0.0, 0.0, 0.0, 1.0);
      return;
    }
  }
#else
  // A hull whose triangles have corners of their own (a flat shape's, a
  // planet's, a round tube's) leaves out those that the shape's own inner
  // core hides: each corner tries all three of its triangle's, moved out
  // for the ink line, against the core's piece nearest the triangle's
  // middle (see innerCore()), so every corner of one triangle decides alike,
  // and a triangle folded to a point is not drawn.
  if (aFace.w > 0.0 && uInnerReach > 0.0) {
    vec3 axes = vec3(length(aModel0.xyz), length(aModel1.xyz), length(aModel2.xyz));
    float radius = min(axes.x, min(axes.y, axes.z)) * uInnerReach;
    float half_ = max(0.0, uCore.x - uCore.y * radius / axes.y);
    float step_ = max(uCore.w, 1e-6);
    float cut = floor(atan(aFace.z, aFace.x) / step_) * step_;
    vec3 from = (model * vec4(uCore.z * vec3(cos(cut), 0.0, sin(cut)) - vec3(0.0, half_, 0.0), 1.0)).xyz;
    vec3 to = (model * vec4(uCore.z * vec3(cos(cut + step_), 0.0, sin(cut + step_)) + vec3(0.0, half_, 0.0), 1.0)).xyz;
    vec3 first = (model * vec4(aPosition, 1.0)).xyz;
    vec3 second = (model * vec4(aNext, 1.0)).xyz;
    vec3 third = (model * vec4(aAfter, 1.0)).xyz;
    // Each corner moves out by this much for the ink line.
    float ink = 1.01 * uOutline;
    if (sightThroughCore(uEye, first, from, to, radius - ink * distance(first, uEye)) &&
        sightThroughCore(uEye, second, from, to, radius - ink * distance(second, uEye)) &&
        sightThroughCore(uEye, third, from, to, radius - ink * distance(third, uEye))) {
      gl_Position = vec4(0.0, 0.0, 0.0, 1.0);
      return;
    }
  }
  // A smooth sphere's corner whose neighbours all lie behind the sphere's
  // inner ball moves to its centre, behind the solid too, so the triangles
  // round it shrink into the hidden middle. Worked out in the unit sphere's
  // own space, where a squashed sphere is round again: the far pole is
  // straight away from the eye, and the neighbours, at most the ring's angle
  // (cosine, sine) away, are hidden when the point that far from the pole
  // towards this corner is.
  if (uRing.y > 0.0) {
    mat3 toUnit = transpose(normalMatrix); // undoes the model's turn and scale
    vec3 eye = toUnit * (uEye - aModel3.xyz);
    vec3 away = -normalize(eye);
    vec3 at = normalize(aPosition);
    float c = dot(at, away);
    vec3 side = at - c * away;
    float s = length(side);
    side = s > 1e-5 ? side / s : normalize(cross(away, abs(away.x) < 0.9 ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 1.0, 0.0)));
    float farC = c * uRing.x - s * uRing.y;
    vec3 axes = vec3(length(aModel0.xyz), length(aModel1.xyz), length(aModel2.xyz));
    // How far the ink line moves a corner, in the unit sphere's measure.
    float ink = uOutline * (distance(aModel3.xyz, uEye) + 0.5 * max(axes.x, max(axes.y, axes.z))) / min(axes.x, min(axes.y, axes.z));
    vec3 farthest = 0.5 * (farC * away + (s * uRing.x + c * uRing.y) * side);
    if (farC > 0.0 && hiddenBehind(eye, vec3(0.0), uInnerReach, farthest, ink * 1.01)) {
      gl_Position = uViewProjection * vec4(aModel3.xyz, 1.0);
      return;
    }
  }
#endif
  // Thicker further away, so the ink line keeps about one width on screen.
  vec3 out_ = normalize(normalMatrix * aHull);
  world.xyz += out_ * uOutline * distance(world.xyz, uEye);
#elif defined(FLAT)
  // Every corner of a facet has the facet's normal, so its light is the
  // same all over and is worked out here, once a corner, not once a pixel.
  vColour = lit(aColour, normalMatrix * aNormal, -uLightDirection, uLightColour, uAmbient);
#else
  vNormal = normalMatrix * aNormal;
  vColour = aColour;
#endif
  gl_Position = uViewProjection * world;
}
)";

// In the outline and flat variants vColour arrives finished, as the ink or the facet's lit colour,
// so no light is applied again. The smooth variant receives the bare colour and lights every pixel
// from the interpolated normal, whose length shrinks between corners; lit() normalizes it. Being
// flat, vColour comes from a single corner of the triangle, which works because its corners agree:
// one instance colour, or one facet normal lit alike.
const char* const meshFragment = R"(
out vec4 fragColour;
in vec3 vNormal;
flat in vec4 vColour;
flat in vec3 vTowardsLight;
flat in vec3 vLightColour;
flat in vec3 vAmbient;
#if defined(OUTLINE) || defined(FLAT)
// The normal and the light, times a zero that the driver cannot see (no
// colour's alpha is below 0), change no pixel (see the corners' side).
void main() {
  fragColour = vColour + min(vColour.a, 0.0) * vec4(vNormal + vTowardsLight + vLightColour + vAmbient, 0.0);
}
#else
void main() { fragColour = lit(vColour, vNormal, vTowardsLight, vLightColour, vAmbient); }
#endif
)";

// Needed ahead of both mesh bodies, since the vertex side reads these uniforms and calls lit() in
// the flat variant, and the fragment side calls it in the smooth one. The normal may have any
// length but zero; the light's direction must be a unit vector, or the band limits shift. With
// colour 0.5, ambient 0.4 and light 1.0, the bands give 0.5, 0.38 and 0.26. Exactly 0.55 falls in
// the middle band and exactly 0.15 in the darkest, which sides facing away get too, so they keep
// some of the light's colour.
const char* const meshLight = R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
// Three flat bands of light instead of a smooth ramp: the cartoon look.
// `towardsLight` is the way back up the light's direction.
vec4 lit(vec4 colour, vec3 normal, vec3 towardsLight, vec3 lightColour, vec3 ambient) {
  float light = max(dot(normalize(normal), towardsLight), 0.0);
  float band = light > 0.55 ? 1.0 : (light > 0.15 ? 0.6 : 0.2);
  return vec4(colour.rgb * (ambient + lightColour * band * 0.6), colour.a);
}
)";

// Moves the lighting from the pixels to the corners. Defined for the vertex stage alone, it would
// turn the shape black, because the fragment side would light it again with the zero light and
// zero ambient handed over; for the fragment stage alone, it would show the bare colour without
// light.
const char* const meshFlat = "#define FLAT\n";

// Turns the solid's program into the ink line's: the hull moves out along aHull in proportion to
// its distance from the eye. With uOutline at 0.002 a corner 10 units away moves 0.02 and one 20
// away moves 0.04, which look equally wide in perspective. The vertex stage tests this macro
// before FLAT, so it wins if both are set. The fragment stage needs it too, or the zero light
// would make any ink colour black.
const char* const meshOutline = "#define OUTLINE\n";

// Works only together with OUTLINE, whose block holds the code it switches; it replaces the core
// and ring tests with the box test. On an axis 4 long, a corner moved 0.04 shrinks the half size
// from 0.5 to 0.49. If the ink outgrows an axis, or the eye is inside the shrunk box, the test
// fails and the triangle is drawn. aNext and aAfter must name the same triangle at each of its
// corners: if they disagreed, one corner would fold away alone and stretch the triangle. The
// normal matrix must be the unnormalized inverse transpose of the model, since its transpose
// serves as the inverse.
const char* const meshBoxCore = "#define BOX_CORE\n";

// aCorner runs from -1 to 1, which vUv maps to 0 to 1. A box of half size 100 by 40 with shadow
// (6, -8) gets a quad of half size 106 by 48, grown on both sides so that vLocal stays centred on
// the box. vLocal is taken before the turn, so the pixels measure distances in the sprite's
// upright space and the shadow's offset turns with the box. The axes place that space in the
// world, which lets one program serve both screen sprites and sprites in the 3D view.
const char* const spriteVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreTurn;
layout(location = 2) in vec4 aSizeInk;
layout(location = 3) in vec4 aFill;
layout(location = 4) in vec4 aOutline;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec2 aShadow;
uniform mat4 uViewProjection;
uniform vec3 uAxisX;
uniform vec3 uAxisY;
out vec2 vLocal;
out vec2 vUv;
flat out vec4 vSizeInk;
// The shape's own numbers, laid out so that boxes and starbursts hand their
// pixels the same inputs: the software renderer then builds one piece of
// triangle set-up code for both, not one each, at their first draw.
flat out vec4 vShape;
// One fill and one outline colour for the whole sprite: not interpolated,
// which saves the software renderer eight sums for every pixel.
flat out vec4 vFill;
flat out vec4 vOutline;
void main() {
  // The quad grows by the shadow's offset, so one quad holds both.
  vec2 local = aCorner * (aSizeInk.xy + abs(aShadow));
  float turn = radians(aCentreTurn.w);
  vec2 turned = vec2(cos(turn) * local.x - sin(turn) * local.y, sin(turn) * local.x + cos(turn) * local.y);
  vec3 world = aCentreTurn.xyz + uAxisX * turned.x + uAxisY * turned.y;
  gl_Position = uViewProjection * vec4(world, 1.0);
  vLocal = local;
  vUv = aCorner * 0.5 + 0.5;
  vSizeInk = aSizeInk;
#if defined(BOX)
  // The corner radius and the offset of the ink shadow.
  vShape = vec4(aShape.x, aShadow, 0.0);
#else
  // The spikes, how far in their valleys reach, and where the first points:
  // a quarter turn, added to the unused fourth number rather than handed
  // over as a constant, which the driver would fold away and so leave the
  // starburst reading fewer numbers than the box.
  vShape = vec4(aShape.y, aShape.z, aShape.w + 0.25, 0.0);
#endif
  vFill = aFill;
  vOutline = aOutline;
}
)";

// One body for every kind of sprite; the kind's line before it picks the
// distance function, so each program does only its own shape's work (the
// software renderer runs every branch of a shader for every pixel).
const char* const spriteFragment = R"(
in vec2 vLocal;
in vec2 vUv;
flat in vec4 vSizeInk;
flat in vec4 vShape;
flat in vec4 vFill;
flat in vec4 vOutline;
uniform sampler2D uTexture;
out vec4 fragColour;
#if defined(LABEL)
void main() {
  // A label: red holds the fill's coverage, alpha the whole label's.
  vec4 letters = texture(uTexture, vUv);
  float fill = letters.a > 0.0 ? clamp(letters.r / letters.a, 0.0, 1.0) : 0.0;
  fragColour = vec4(mix(vOutline.rgb, vFill.rgb, fill), letters.a * mix(vOutline.a, vFill.a, fill));
  if (fragColour.a <= 0.0) discard;
}
#else
// Signed distance from `p` to the shape's edge, negative inside.
float edgeDistance(vec2 p) {
  vec2 halfSize = vSizeInk.xy;
  float shortest = min(halfSize.x, halfSize.y);
#if defined(BOX)
  float r = min(vShape.x, shortest);
  vec2 q = abs(p) - halfSize + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
#else
  vec2 q = p / halfSize;
  float spike = fract(atan(q.y, q.x) / 6.2831853 * vShape.x + vShape.z);
  float r = mix(vShape.y, 1.0, abs(spike - 0.5) * 2.0);
  // A starburst of no spikes is a disc (an ellipse in a long sprite).
  return vShape.x > 0.0 ? (length(q) - r) * shortest * 0.8 : (length(q) - 1.0) * shortest;
#endif
}
void main() {
  float d = edgeDistance(vLocal);
  float edge = max(fwidth(d), 0.0001) * 0.75;
  float coverage = 1.0 - smoothstep(-edge, edge, d);
  float inner = 1.0 - smoothstep(-edge, edge, d + vSizeInk.z);
  vec4 colour = mix(vOutline, vFill, inner);
  colour.a *= coverage;
#ifdef BOX
  // The ink shadow under the box, the same shape moved by its offset; none
  // where the offset is zero.
  vec2 shadowOffset = vShape.yz;
  float shadowed = any(notEqual(shadowOffset, vec2(0.0))) ? INK.a : 0.0;
  float shadow = (1.0 - smoothstep(-edge, edge, edgeDistance(vLocal - shadowOffset))) * shadowed;
  float alpha = colour.a + shadow * (1.0 - colour.a);
  colour.rgb = (colour.rgb * colour.a + INK.rgb * shadow * (1.0 - colour.a)) / max(alpha, 0.0001);
  colour.a = alpha;
#endif
  // Nothing is discarded, not even a see-through pixel, which blends to what
  // lies under it: a program that may discard has its pixels' depth tested
  // only once they are shaded, and the pixels under an opaque middle (see
  // the renderer) would then be shaded for nothing.
  fragColour = colour;
}
#endif
)";

// In the order of Renderer::SpriteKind, so keep the two in step. Each line belongs in both stages:
// vShape.x is a corner radius under BOX but the number of spikes otherwise. A starburst is what
// remains when neither BOX nor LABEL is set. BOX also needs INK, a vec4 colour, defined ahead of
// the fragment body. The outline lies inside the edge, so a half width of 50 with ink 3 leaves
// fill to 47, and a radius of 30 in a box of half size 40 by 20 is cut to 20, giving round ends.
const char* const spriteKinds[] = {"#define BOX\n", "#define STARBURST\n", "#define LABEL\n"};

} // namespace gg::shaders
