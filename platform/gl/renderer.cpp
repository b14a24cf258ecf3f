#include "platform/gl/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/component_as.h"
#include "platform/diagnostics.h"
#include "platform/gl/meshes.h"
#include "platform/gl/program_cache.h"
#include "platform/gl/shaders.h"
#include "platform/object.h"
#include "platform/render/ball_cover.h"
#include "platform/render/button_look.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/light.h"
#include "platform/render/palette.h"
#include "platform/render/panel.h"
#include "platform/render/particle_burst.h"
#include "platform/render/shape.h"
#include "platform/render/slider_look.h"
#include "platform/render/view_frustum.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_fit.h"

namespace gg {

namespace {

constexpr float kOutlineWidth = 0.006f; // of the distance to the eye
constexpr glm::vec4 kNoColour{0.0f};
constexpr glm::vec2 kNoRing{1.0f, 0.0f}; // the outline's corners are not tried one by one
// How many pixels of radius a solid ball must show to be tried as a cover
// for the shapes behind it: smaller ones hide too little to pay.
constexpr float kLeastCoverPixels = 48.0f;
// How many pixels across a box's longest side must show for its ink line to
// be drawn from the hull that leaves out what the box hides (see
// boxInkHull()): a smaller one's hull has little behind it to leave out,
// and its own has a sixth of the triangles to set up. The strips round the
// hull's faces are this share of each face wide.
constexpr float kLeastBoxHullPixels = 256.0f;
constexpr float kBoxHullInset = 0.06f;
// The nearest share of the depth buffer is the screen layer's, the rest the
// 3D view's: the screen's shapes lie in front of the whole view without a
// second clear of the depth buffer, which would cost the software renderer
// a pass over every pixel.
constexpr float kScreenDepths = 1.0f / 128.0f;

GLuint compile(GLenum type, const std::string& source) {
  const GLuint shader = gl::CreateShader(type);
  const char* text = source.c_str();
  gl::ShaderSource(shader, 1, &text, nullptr);
  gl::CompileShader(shader);
  GLint ok = 0;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[1024] = {};
  gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
  diagnostic(std::string("a shader does not compile: ") + log);
  gl::DeleteShader(shader);
  return 0;
}

// `handedOver`: the driver is asked to be able to hand the program over.
GLuint link(const std::string& vertex, const std::string& fragment, bool handedOver) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) return 0;
  const GLuint program = gl::CreateProgram();
  gl::AttachShader(program, vs);
  gl::AttachShader(program, fs);
  if (handedOver) gl::ProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  gl::LinkProgram(program);
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  char log[1024] = {};
  gl::GetProgramInfoLog(program, sizeof log, nullptr, log);
  diagnostic(std::string("a shader program does not link: ") + log);
  gl::DeleteProgram(program);
  return 0;
}

// The program of these bodies, `defines` between the header and each: the
// one kept from an earlier start, else built and kept.
GLuint link(ProgramCache& cache, bool gles, const char* vertex, const char* fragment, const std::string& defines = "") {
  const std::string header = shaders::header(gles) + defines;
  const std::string vertexSource = header + vertex, fragmentSource = header + fragment;
  return cache.program(vertexSource + '\0' + fragmentSource,
                       [&] { return link(vertexSource, fragmentSource, cache.keeps()); });
}

// How far the unit mesh of `primitive` reaches from its centre: a capsule
// stands twice as tall as the others.
float unitReach(Primitive primitive) {
  switch (primitive) {
  case Primitive::Box: return 0.87f;
  case Primitive::Capsule: return 1.0f;
  case Primitive::Sphere:
  case Primitive::Torus: return 0.5f;
  case Primitive::Cylinder:
  case Primitive::Cone:
  case Primitive::Plane: break;
  }
  return 0.71f;
}

GLint uniform(GLuint program, const char* name) { return gl::GetUniformLocation(program, name); }

// The ink's colour as the sprites' shaders know it, a constant of their own:
// a uniform the fragment shader reads the software renderer looks up again
// for every few pixels. Written so that it reads back as the same floats.
std::string inkDefine() {
  char text[160];
  std::snprintf(text, sizeof text, "#define INK vec4(%.9g, %.9g, %.9g, %.9g)\n", double(palette::ink.r),
                double(palette::ink.g), double(palette::ink.b), double(palette::ink.a));
  return text;
}

size_t meshKey(Primitive primitive, bool smooth, MeshDetail detail) {
  return (size_t(primitive) * 2 + (smooth ? 1 : 0)) * kMeshDetails + size_t(detail);
}

// What meshKey() was given for `key`.
struct MeshOf {
  Primitive primitive;
  bool smooth;
  MeshDetail detail;
};
MeshOf meshOf(size_t key) {
  return {Primitive(key / (2 * kMeshDetails)), key / kMeshDetails % 2 == 1, MeshDetail(key % kMeshDetails)};
}

// A ball's ink hull as a cover, by how it is shaded and cut: flat then
// smooth, each in every detail.
size_t coverKey(bool smooth, MeshDetail detail) { return (smooth ? kMeshDetails : 0) + size_t(detail); }

// The cut a shape needs to look round: by how many pixels across it shows,
// `across` being its longest scaled axis, `distance` that of its centre from
// the eye and `pixelsAtOne` how many one world unit takes one unit from the
// eye. Boxes and planes have only the one cut.
MeshDetail detailFor(Primitive primitive, float across, float distance, float pixelsAtOne) {
  if (primitive == Primitive::Box || primitive == Primitive::Plane) return MeshDetail::Fine;
  if (distance <= across) return MeshDetail::Fine; // the eye is at or in it
  const float pixels = across * pixelsAtOne / distance;
  if (pixels < 12.0f) return MeshDetail::Tiny;
  if (pixels < 24.0f) return MeshDetail::Coarse;
  if (pixels < 64.0f) return MeshDetail::Medium;
  return MeshDetail::Fine;
}

void floatAttribute(GLuint index, int components, GLsizei stride, size_t offset, bool perInstance) {
  gl::EnableVertexAttribArray(index);
  gl::VertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  gl::VertexAttribDivisor(index, perInstance ? 1 : 0);
}

} // namespace

Renderer::SpriteKind Renderer::imageKind(ImageShape shape) {
  switch (shape) {
  case ImageShape::Starburst: return SpriteKind::Starburst;
  case ImageShape::Disc: return SpriteKind::Starburst; // of no spikes
  case ImageShape::RoundedBox: return SpriteKind::Box;
  }
  return SpriteKind::Box;
}

namespace {

ScreenRect shifted(const ScreenRect& rect, glm::vec2 by) { return {rect.min + by, rect.size}; }

// A key pressed in squashes a little, wider and lower, about its bottom edge.
ScreenRect squashed(const ScreenRect& rect) {
  const glm::vec2 size = rect.size * glm::vec2(1.04f, 0.92f);
  return {{rect.centre().x - size.x * 0.5f, rect.max().y - size.y}, size};
}

} // namespace

bool isSoftwareRenderer(std::string_view name) {
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"})
    if (name.find(software) != std::string_view::npos) return true;
  return false;
}

std::unique_ptr<Renderer> Renderer::create(bool gles, int samples, const std::filesystem::path& programs) {
  std::unique_ptr<Renderer> renderer(new Renderer());
  renderer->programs_ = std::make_unique<ProgramCache>(programs);
  if (!renderer->build(gles)) return nullptr;
  renderer->samples_ = samples > 1 ? samples : 0;
  const auto* name = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
  renderer->software_ = name && isSoftwareRenderer(name);
  return renderer;
}

bool Renderer::sizePicture(glm::ivec2 pixels) {
  if (picture_ && pictureSize_ == pixels) return true;
  if (!picture_) {
    gl::GenFramebuffers(1, &picture_);
    gl::GenRenderbuffers(1, &pictureColour_);
    gl::GenRenderbuffers(1, &pictureDepth_);
  }
  pictureSize_ = pixels;
  gl::BindFramebuffer(GL_FRAMEBUFFER, picture_);
  gl::BindRenderbuffer(GL_RENDERBUFFER, pictureColour_);
  gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, pixels.x, pixels.y);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pictureColour_);
  gl::BindRenderbuffer(GL_RENDERBUFFER, pictureDepth_);
  gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, pixels.x, pixels.y);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, pictureDepth_);
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  diagnostic("the graphics driver cannot make a multisampled picture; drawing without multisampling");
  samples_ = 0;
  return false;
}

bool Renderer::build(bool gles) {
  gles_ = gles;
  meshProgram_ = link(*programs_, gles, shaders::meshVertex, shaders::meshFragment, shaders::meshLight);
  flatProgram_ =
      link(*programs_, gles, shaders::meshVertex, shaders::meshFragment, std::string(shaders::meshFlat) + shaders::meshLight);
  outlineProgram_ = link(*programs_, gles, shaders::meshVertex, shaders::meshFragment, shaders::meshOutline);
  // The sprite programs are built when their kind is first drawn, so a
  // start pays only for what its first pictures show.
  if (!meshProgram_ || !flatProgram_ || !outlineProgram_) return false;

  // The shapes' meshes are made when a shape first shows in one, so a
  // start pays only for those its first pictures show.
  // A square two across, facing the eye, for the middles of the sprites.
  MeshData quad;
  for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)})
    quad.vertices.push_back({glm::vec3(corner, 0.0f), {0, 0, 1}, {0, 0, 1}});
  quad.indices = {0, 1, 2, 2, 1, 3};
  upload(middleQuad_, quad);

  gl::GenVertexArrays(1, &spriteVao_);
  gl::BindVertexArray(spriteVao_);
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  gl::GenBuffers(1, &spriteCorners_);
  gl::BindBuffer(GL_ARRAY_BUFFER, spriteCorners_);
  gl::BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  floatAttribute(0, 2, 2 * sizeof(float), 0, false);
  gl::GenBuffers(1, &spriteInstances_);
  gl::BindBuffer(GL_ARRAY_BUFFER, spriteInstances_);
  for (GLuint i = 0; i < 5; ++i) floatAttribute(1 + i, 4, sizeof(Sprite), i * sizeof(glm::vec4), true);
  floatAttribute(6, 2, sizeof(Sprite), offsetof(Sprite, shadow), true);
  gl::BindVertexArray(0);
  return true;
}

void Renderer::prepareMesh(Primitive primitive, bool smooth, MeshDetail detail) {
  Mesh& mesh = meshes_[meshKey(primitive, smooth, detail)];
  if (mesh.vao) return;
  const MeshData data = buildMesh(primitive, smooth, detail);
  upload(mesh, data);
  if (primitive != Primitive::Sphere) return;
  upload(coverOutlines_[coverKey(smooth, detail)], facetted(data));
  if (!smooth) return;
  const float ring = widestCorners(data);
  sphereRings_[size_t(detail)] = {std::cos(ring), std::sin(ring)};
}

void Renderer::upload(Mesh& mesh, const MeshData& data) {
  gl::GenVertexArrays(1, &mesh.vao);
  gl::BindVertexArray(mesh.vao);
  gl::GenBuffers(1, &mesh.vertices);
  gl::BindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
  floatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position), false);
  floatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal), false);
  floatAttribute(2, 3, sizeof(MeshVertex), offsetof(MeshVertex, hull), false);
  // Every mesh feeds its triangles' balls, those without corners of their
  // own a ball of no size, which the ink lines' program leaves untried: with
  // one layout of corners for all meshes the software renderer builds that
  // program's corner code once, not once for each layout.
  floatAttribute(11, 4, sizeof(MeshVertex), offsetof(MeshVertex, face), false);
  floatAttribute(12, 3, sizeof(MeshVertex), offsetof(MeshVertex, next), false);
  floatAttribute(13, 3, sizeof(MeshVertex), offsetof(MeshVertex, after), false);
  gl::GenBuffers(1, &mesh.indices);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint16_t)), data.indices.data(),
                 GL_STATIC_DRAW);
  mesh.indexCount = GLsizei(data.indices.size());
  gl::GenBuffers(1, &mesh.instances);
  gl::BindBuffer(GL_ARRAY_BUFFER, mesh.instances);
  for (GLuint column = 0; column < 4; ++column)
    floatAttribute(3 + column, 4, sizeof(Instance), offsetof(Instance, model) + column * sizeof(glm::vec4), true);
  floatAttribute(7, 4, sizeof(Instance), offsetof(Instance, colour), true);
  for (GLuint column = 0; column < 3; ++column)
    floatAttribute(8 + column, 3, sizeof(Instance), offsetof(Instance, normals) + column * sizeof(glm::vec3), true);
}

Renderer::~Renderer() {
  const auto release = [](Mesh& mesh) {
    if (!mesh.vao) return;
    gl::DeleteVertexArrays(1, &mesh.vao);
    const GLuint buffers[] = {mesh.vertices, mesh.indices, mesh.instances};
    gl::DeleteBuffers(3, buffers);
  };
  for (Mesh& mesh : coverOutlines_) release(mesh);
  release(boxHull_);
  for (Mesh& mesh : meshes_) release(mesh);
  release(middleQuad_);
  gl::DeleteVertexArrays(1, &spriteVao_);
  const GLuint buffers[] = {spriteCorners_, spriteInstances_};
  gl::DeleteBuffers(2, buffers);
  gl::DeleteProgram(meshProgram_);
  gl::DeleteProgram(flatProgram_);
  gl::DeleteProgram(outlineProgram_);
  if (boxInkProgram_) gl::DeleteProgram(boxInkProgram_);
  for (const SpriteProgram& program : spritePrograms_)
    if (program.id) gl::DeleteProgram(program.id);
  if (picture_) {
    gl::DeleteFramebuffers(1, &picture_);
    const GLuint pictureBuffers[] = {pictureColour_, pictureDepth_};
    gl::DeleteRenderbuffers(2, pictureBuffers);
  }
}

void Renderer::draw(const Scene& scene, glm::ivec2 pixels, const Button* pressed, const AdvertCard* card,
                    Overlays overlays) {
  if (pixels.x <= 0 || pixels.y <= 0) return; // minimised
  stats_ = {};
  handedOver_ = 0;
  size_ = pixels;
  const Layout layout(pixels);

  const bool multisampled = samples_ && sizePicture(pixels);
  gl::BindFramebuffer(GL_FRAMEBUFFER, multisampled ? picture_ : 0);
  gl::Viewport(0, 0, pixels.x, pixels.y);
  const Camera* camera = drawingCamera(scene);
  const glm::vec4 sky = camera ? camera->settings.background : palette::sky;
  gl::ClearColor(sky.r, sky.g, sky.b, 1.0f);
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The first picture's clear goes to the driver at once: a software
  // renderer's drawing threads then touch the new picture's memory while
  // this one builds the code of the first draws.
  if (!drawn_) gl::Flush();
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  if (camera) {
    drawWorld(scene, *camera, pixels);
    handOver(); // the view's last part is filled in while the screen's shapes are laid out
  }
  // And so does its 3D view, drawn by those threads while the code of the
  // screen's shapes is built.
  if (!drawn_) gl::Flush();
  const glm::vec2 screen = layout.screenSize();
  beginSprites(glm::ortho(0.0f, screen.x, screen.y, 0.0f, -1.0f, 1.0f), {1, 0, 0}, {0, 1, 0}, layout.scale());
  drawScreen(scene, layout, pressed);
  if (card) drawCard(*card, layout);
  if (overlays.muted) drawMutedBadge(layout);
  if (!overlays.notice.empty()) drawNotice(overlays.notice, layout);
  // The turn screen dims everything of the game's, the badge too: nothing
  // under it counts until the phone is turned.
  if (overlays.turnPhone) drawTurnScreen(layout);
  drawSprites();
  text_.endFrame();
  if (multisampled) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, picture_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::BlitFramebuffer(0, 0, pixels.x, pixels.y, 0, 0, pixels.x, pixels.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  drawn_ = true;
}

Renderer::WorldView Renderer::worldView(const Camera& camera, glm::ivec2 pixels) {
  WorldView view;
  view.view = camera.view();
  view.projection = camera.projection(float(pixels.x) / float(pixels.y));
  // The view's depths move behind the screen layer's (see kScreenDepths).
  const glm::mat4 behindScreen =
      glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, kScreenDepths}), {1.0f, 1.0f, 1.0f - kScreenDepths});
  view.viewProjection = behindScreen * view.projection * view.view;
  view.eye = camera.object().position();
  view.pixelsAtOne = view.projection[1][1] * float(pixels.y) * 0.5f;
  return view;
}

void Renderer::drawWorld(const Scene& scene, const Camera& camera, glm::ivec2 pixels) {
  const WorldView view = worldView(camera, pixels);
  findSeen(scene, view);
  const std::array<float, kMeshes> nearest = sortSeen(view);
  setLight(scene, view);
  const std::array<size_t, kMeshes> outlinedCount = drawSolids(nearest);
  drawInk(view, outlinedCount);
  drawGlass();
  drawParticles(scene, view);
}

void Renderer::findSeen(const Scene& scene, const WorldView& view) {
  const ViewFrustum frustum(view.projection * view.view);
  seen_.clear();
  covers_.clear();
  for (const Component* component : scene.components()) {
    const auto* shape = componentAs<const Shape>(component);
    if (!shape || !shape->live()) continue;
    const ShapeSettings& s = shape->settings;
    const glm::mat4 model = glm::scale(glm::translate(shape->object().localToWorld(), s.offset), s.size);
    ++stats_.shapes;
    // The ink outline stands out by a share of the distance to the eye.
    const glm::vec3 centre(model[3]);
    const glm::vec3 axes{glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                         glm::length(glm::vec3(model[2]))};
    const float scale = std::max({axes.x, axes.y, axes.z});
    const float distance = glm::distance(centre, view.eye);
    const float reach = unitReach(s.primitive) * scale + 2.0f * kOutlineWidth * distance;
    if (!frustum.mayShow(centre, reach)) {
      ++stats_.offView;
      continue;
    }
    seen_.push_back({shape, model, scale, distance, reach, false});
    // A big solid ball on screen (a planet) hides what stands behind it.
    const float shortest = std::min({axes.x, axes.y, axes.z});
    const float inner =
        shortest * kSphereInnerReach[size_t(detailFor(s.primitive, scale, distance, view.pixelsAtOne))];
    if (s.primitive == Primitive::Sphere && s.colour.a >= 1.0f && shortest >= 0.99f * scale &&
        distance > inner && inner * view.pixelsAtOne / distance >= kLeastCoverPixels) {
      covers_.push_back({shape, centre, inner});
      seen_.back().cover = true;
    }
  }
}

std::array<float, Renderer::kMeshes> Renderer::sortSeen(const WorldView& view) {
  for (auto& list : outlined_) list.clear();
  for (auto& list : plain_) list.clear();
  for (auto& list : glass_) list.clear();
  for (auto& list : coverInk_) list.clear();
  boxInk_.clear();
  // Nearest first, so each instance list runs from the eye outwards: the
  // software renderer tests depth before it shades, and what a nearer solid
  // already hides costs it little.
  std::sort(seen_.begin(), seen_.end(),
            [](const Seen& a, const Seen& b) { return a.distance - a.reach < b.distance - b.reach; });
  std::array<float, kMeshes> nearest;
  nearest.fill(std::numeric_limits<float>::infinity());
  for (const Seen& seen : seen_) {
    const ShapeSettings& s = seen.shape->settings;
    const glm::vec3 centre(seen.model[3]);
    const bool hidden = std::any_of(covers_.begin(), covers_.end(), [&](const Cover& cover) {
      return cover.shape != seen.shape && hiddenBehind(view.eye, cover.centre, cover.radius, centre, seen.reach);
    });
    if (hidden) {
      ++stats_.hidden;
      continue;
    }
    const MeshDetail detail = detailFor(s.primitive, seen.scale, seen.distance, view.pixelsAtOne);
    const size_t key = meshKey(s.primitive, s.smooth, detail);
    prepareMesh(s.primitive, s.smooth, detail);
    nearest[key] = std::min(nearest[key], seen.distance - seen.reach);
    const bool outline = s.outline && s.primitive != Primitive::Plane;
    // The normals' matrix once per shape here, not once per corner in the
    // shader, where the software renderer would invert it a thousand times.
    const Instance instance{seen.model, s.colour, glm::transpose(glm::inverse(glm::mat3(seen.model)))};
    if (s.colour.a < 1.0f) {
      glass_[key].push_back(instance);
    } else if (seen.cover && outline) {
      // A cover's outline comes from its facetted mesh, its solid as any other's.
      plain_[key].push_back(instance);
      coverInk_[coverKey(s.smooth, detail)].push_back(instance);
    } else if (outline && s.primitive == Primitive::Box &&
               seen.scale * view.pixelsAtOne >= kLeastBoxHullPixels * seen.distance && boxInkProgram()) {
      // So is a big box's, from its hull that leaves out what the box hides.
      plain_[key].push_back(instance);
      boxInk_.push_back(instance);
    } else {
      (outline ? outlined_ : plain_)[key].push_back(instance);
    }
  }
  return nearest;
}

void Renderer::setLight(const Scene& scene, const WorldView& view) {
  const LightSettings light = sceneLight(scene);
  const glm::vec3 direction = glm::normalize(light.direction);
  for (GLuint program : {flatProgram_, meshProgram_}) {
    gl::UseProgram(program);
    gl::UniformMatrix4fv(uniform(program, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    gl::Uniform3fv(uniform(program, "uLightDirection"), 1, glm::value_ptr(direction));
    gl::Uniform3fv(uniform(program, "uLightColour"), 1, glm::value_ptr(light.colour));
    gl::Uniform3fv(uniform(program, "uAmbient"), 1, glm::value_ptr(light.ambient));
  }
}

std::array<size_t, Renderer::kMeshes> Renderer::drawSolids(const std::array<float, kMeshes>& nearest) {
  // Solids are opaque: without blending the software renderer need not
  // read back the picture under them.
  gl::Disable(GL_BLEND);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  // One draw a mesh, the meshes in the order of their nearest shape: the
  // track's and the planets' first, which hide the most. Outlined shapes go
  // first in each instance buffer, so the outline pass draws the first n
  // instances only.
  std::array<size_t, kMeshes> order;
  for (size_t key = 0; key < kMeshes; ++key) order[key] = key;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return nearest[a] < nearest[b]; });
  std::array<size_t, kMeshes> outlinedCount{};
  GLuint program = meshProgram_;
  for (size_t key : order) {
    std::vector<Instance>& all = outlined_[key];
    outlinedCount[key] = all.size();
    if (all.empty() && plain_[key].empty()) continue;
    all.insert(all.end(), plain_[key].begin(), plain_[key].end());
    // Flat meshes have their own program, which lights each facet once.
    const GLuint wanted = meshOf(key).smooth ? meshProgram_ : flatProgram_;
    if (wanted != program) gl::UseProgram(program = wanted);
    drawInstances(meshes_[key], all);
  }
  return outlinedCount;
}

void Renderer::drawInk(const WorldView& view, const std::array<size_t, kMeshes>& outlinedCount) {
  // The outlines after every solid: most of each hull lies behind its own
  // solid, and the depth test then turns those pixels away unshaded.
  gl::UseProgram(outlineProgram_);
  gl::UniformMatrix4fv(uniform(outlineProgram_, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
  gl::Uniform3fv(uniform(outlineProgram_, "uEye"), 1, glm::value_ptr(view.eye));
  gl::Uniform1f(uniform(outlineProgram_, "uOutline"), kOutlineWidth);
  gl::Uniform4fv(uniform(outlineProgram_, "uInk"), 1, glm::value_ptr(palette::ink));
  gl::CullFace(GL_FRONT);
  for (size_t key = 0; key < meshes_.size(); ++key) {
    if (!outlinedCount[key]) continue;
    // A flat mesh's hull leaves out the triangles its own solid's inner core
    // hides, a smooth sphere's the corners in its hidden middle.
    const MeshOf of = meshOf(key);
    const glm::vec2 ring = of.primitive == Primitive::Sphere && of.smooth ? sphereRings_[size_t(of.detail)] : kNoRing;
    setInnerCore(of.primitive, of.detail, ring);
    const Mesh& mesh = meshes_[key];
    gl::BindVertexArray(mesh.vao);
    gl::DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                              GLsizei(outlinedCount[key]));
    ++stats_.drawCalls;
    drew(long(mesh.indexCount) * long(outlinedCount[key]));
  }
  for (size_t k = 0; k < coverOutlines_.size(); ++k) {
    if (coverInk_[k].empty()) continue;
    setInnerCore(Primitive::Sphere, MeshDetail(k % kMeshDetails), kNoRing);
    drawInstances(coverOutlines_[k], coverInk_[k]);
  }
  if (boxInk_.empty()) return;
  gl::UseProgram(boxInkProgram_);
  gl::UniformMatrix4fv(uniform(boxInkProgram_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  gl::Uniform3fv(uniform(boxInkProgram_, "uEye"), 1, glm::value_ptr(view.eye));
  gl::Uniform1f(uniform(boxInkProgram_, "uOutline"), kOutlineWidth);
  gl::Uniform4fv(uniform(boxInkProgram_, "uInk"), 1, glm::value_ptr(palette::ink));
  drawInstances(boxHull_, boxInk_);
}

GLuint Renderer::boxInkProgram() {
  if (boxInkTried_) return boxInkProgram_;
  boxInkTried_ = true;
  boxInkProgram_ = link(*programs_, gles_, shaders::meshVertex, shaders::meshFragment,
                        std::string(shaders::meshOutline) + shaders::meshBoxCore);
  if (boxInkProgram_) upload(boxHull_, boxInkHull(kBoxHullInset));
  return boxInkProgram_;
}

void Renderer::setInnerCore(Primitive primitive, MeshDetail detail, glm::vec2 ring) {
  const CoreLine line = coreLine(primitive, detail);
  gl::Uniform1f(uniform(outlineProgram_, "uInnerReach"), innerReach(primitive, detail));
  const glm::vec4 core{line.halfLength, line.endGiveUp, line.ring, line.ringStep};
  gl::Uniform4fv(uniform(outlineProgram_, "uCore"), 1, glm::value_ptr(core));
  gl::Uniform2fv(uniform(outlineProgram_, "uRing"), 1, glm::value_ptr(ring));
}

void Renderer::drawGlass() {
  // See-through shapes (a beam of light) go over everything solid and hide
  // nothing behind them.
  gl::UseProgram(meshProgram_);
  gl::Enable(GL_BLEND);
  gl::DepthMask(GL_FALSE);
  gl::CullFace(GL_BACK);
  for (size_t key = 0; key < meshes_.size(); ++key) drawInstances(meshes_[key], glass_[key]);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_CULL_FACE);
}

void Renderer::drawParticles(const Scene& scene, const WorldView& view) {
  // Particles face the camera: the view's right and up axes in world space.
  const glm::vec3 right{view.view[0][0], view.view[1][0], view.view[2][0]};
  const glm::vec3 up{view.view[0][1], view.view[1][1], view.view[2][1]};
  gl::DepthMask(GL_FALSE);
  beginSprites(view.viewProjection, right, up, 0.0f);
  for (const Component* component : scene.components()) {
    const auto* burst = componentAs<const ParticleBurst>(component);
    if (!burst || !burst->live()) continue;
    const float spikes = burst->settings.stars ? 5.0f : 0.0f; // none: discs
    for (const Particle& p : burst->particles()) {
      const float half = p.size * 0.5f;
      pushSprite(SpriteKind::Starburst, {{p.position, burst->age() * 90.0f},
                  {half, half, half * 0.18f, 0.0f},
                  p.colour,
                  palette::ink,
                  {0.0f, spikes, 0.55f, 0.0f}});
    }
  }
  drawSprites();
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_DEPTH_TEST);
}

void Renderer::drawInstances(Mesh& mesh, std::span<const Instance> instances) {
  if (instances.empty()) return;
  gl::BindVertexArray(mesh.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, mesh.instances);
  refill(mesh.instanceRoom, instances.data(), GLsizeiptr(instances.size_bytes()));
  gl::DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, GLsizei(instances.size()));
  ++stats_.drawCalls;
  drew(long(mesh.indexCount) * long(instances.size()));
}

void Renderer::refill(GLsizeiptr& room, const void* data, GLsizeiptr bytes) {
  if (bytes > room) {
    room = std::max(bytes, 2 * room);
    gl::BufferData(GL_ARRAY_BUFFER, room, nullptr, GL_STREAM_DRAW);
  }
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
}

void Renderer::drew(long corners) {
  stats_.corners += corners;
  // The software renderer shades and sorts the corners on this thread and
  // fills in pixels on its own threads only once handed the frame: handed
  // it in parts, it fills in one while this thread sorts the next. Every
  // hand-over costs its threads a pass over the picture, so the parts are
  // large.
  constexpr long kCornersPerHandOver = 12000;
  if (stats_.corners - handedOver_ >= kCornersPerHandOver) handOver();
}

void Renderer::handOver() {
  if (!software_ || stats_.corners == handedOver_) return;
  handedOver_ = stats_.corners;
  gl::Flush();
}

void Renderer::beginSprites(const glm::mat4& viewProjection, glm::vec3 axisX, glm::vec3 axisY, float pixelsPerUnit) {
  spriteView_ = viewProjection;
  spriteAxisX_ = axisX;
  spriteAxisY_ = axisY;
  pixelsPerUnit_ = pixelsPerUnit;
  sprites_.clear();
  batchOf_.clear();
  batches_.clear();
  middles_.clear();
}

size_t Renderer::batchFor(SpriteKind kind, GLuint texture, glm::vec4 bounds) const {
  // Shapes do not sample the texture, so only a change of kind or between
  // two labels' textures parts two batches. On the screen a sprite may go
  // back past the batches it overlaps nothing in (each key's box past the
  // label on the key before it) to one of its kind: the picture is the
  // same, drawn in fewer calls, each a change of program fewer. In the 3D
  // view, where the sprites face the eye, only the last batch is joined.
  for (size_t b = batches_.size(); b-- > 0;) {
    const Batch& batch = batches_[b];
    if (batch.kind == kind && (!texture || !batch.texture || texture == batch.texture)) return b;
    const bool apart = bounds.z < batch.bounds.x || batch.bounds.z < bounds.x || bounds.w < batch.bounds.y ||
                       batch.bounds.w < bounds.y;
    if (!pixelsPerUnit_ || !apart) break;
  }
  return batches_.size();
}

void Renderer::pushSprite(SpriteKind kind, const Sprite& sprite, GLuint texture) {
  // The quad the sprite is drawn on, turned, within its box.
  const glm::vec2 extent = glm::vec2(sprite.sizeInk) + glm::abs(sprite.shadow);
  const float turn = glm::radians(sprite.centreTurn.w);
  const glm::vec2 across = glm::abs(std::cos(turn)) * extent + glm::abs(std::sin(turn)) * glm::vec2(extent.y, extent.x);
  const glm::vec2 centre(sprite.centreTurn);
  const glm::vec4 bounds(centre - across, centre + across);
  const size_t b = batchFor(kind, texture, bounds);
  if (b == batches_.size()) batches_.push_back({kind, texture, bounds});
  Batch& batch = batches_[b];
  if (texture) batch.texture = texture;
  batch.bounds = glm::vec4(glm::min(glm::vec2(batch.bounds), glm::vec2(bounds)),
                           glm::max(glm::vec2(batch.bounds.z, batch.bounds.w), glm::vec2(bounds.z, bounds.w)));
  ++batch.count;
  batchOf_.push_back(b);
  sprites_.push_back(sprite);
  const glm::vec2 quad = 2.0f * extent * pixelsPerUnit_;
  stats_.spritePixels += double(quad.x) * double(quad.y);

  if (!pixelsPerUnit_ || sprite.fill.a < 1.0f) return;
  std::array<Middle, 3> middles;
  const int count = opaqueMiddles(kind, sprite, 2.0f / pixelsPerUnit_, middles);
  // Its sprite's place stands for the depth, which drawSprites() makes of it.
  const glm::vec3 at(glm::vec2(sprite.centreTurn), float(sprites_.size() - 1));
  const glm::mat4 turned =
      glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(sprite.centreTurn.w), glm::vec3(0.0f, 0.0f, 1.0f));
  for (const Middle& middle : std::span(middles.data(), size_t(count))) {
    const glm::mat4 model = glm::scale(glm::translate(turned, glm::vec3(middle.centre, 0.0f)), glm::vec3(middle.half, 1.0f));
    middles_.push_back({model, glm::vec4(glm::vec3(sprite.fill), 1.0f), glm::mat3(1.0f)});
    stats_.middlePixels += 4.0 * double(middle.half.x) * double(middle.half.y) * pixelsPerUnit_ * pixelsPerUnit_;
  }
}

int Renderer::opaqueMiddles(SpriteKind kind, const Sprite& sprite, float smoothing, std::array<Middle, 3>& middles) {
  // Inside its outline, with `smoothing` to spare for the smoothed edge, a
  // shape of opaque fill hides whatever lies under it. Each is covered by a
  // cross: a column and the strips beside it.
  const glm::vec2 half(sprite.sizeInk);
  const float shortest = std::min(half.x, half.y);
  const float inset = sprite.sizeInk.z + smoothing;
  const auto cross = [&](glm::vec2 column, glm::vec2 strip) {
    if (column.x <= 0.0f || column.y <= 0.0f) return 0;
    middles[0] = {glm::vec2(0.0f), column};
    if (strip.x <= 0.0f || strip.y <= 0.0f) return 1;
    middles[1] = {{column.x + strip.x, 0.0f}, strip};
    middles[2] = {{-column.x - strip.x, 0.0f}, strip};
    return 3;
  };
  // The ellipse of `fraction` of the sprite's half size: the column's
  // corners a sixth of a turn from its long axis, the strips' a twelfth.
  const auto ellipse = [&](float fraction) {
    const glm::vec2 radii = half * fraction;
    return cross(radii * glm::vec2(0.5f, 0.866f), radii * glm::vec2(0.183f, 0.5f));
  };
  switch (kind) {
  case SpriteKind::Box: {
    // The fill is a box with rounded corners itself, the outline's width in
    // from the edge: the column between its corners' rounds, the strips
    // beside it up to the rounds.
    const glm::vec2 fill = half - inset;
    const float round = std::max(std::min(sprite.shape.x, shortest) - sprite.sizeInk.z, 0.0f);
    if (fill.x - round <= 0.0f || fill.y - round <= 0.0f) return cross(fill - round, glm::vec2(0.0f));
    return cross({fill.x - round, fill.y}, {round * 0.5f, fill.y - round});
  }
  // A disc fills an ellipse; a starburst at least the one through the
  // valleys between its spikes.
  case SpriteKind::Starburst:
    if (sprite.shape.y <= 0.0f) return ellipse(1.0f - inset / shortest);
    return ellipse(sprite.shape.z - inset / (0.8f * shortest));
  case SpriteKind::Label: break;
  }
  return 0;
}

const Renderer::SpriteProgram* Renderer::spriteProgram(SpriteKind kind) {
  SpriteProgram& program = spritePrograms_[size_t(kind)];
  // A program that does not build is tried once, and said so once.
  if (!program.id && !spriteTried_[size_t(kind)]) {
    spriteTried_[size_t(kind)] = true;
    program.id =
        link(*programs_, gles_, shaders::spriteVertex, shaders::spriteFragment, std::string(shaders::spriteKinds[size_t(kind)]) + inkDefine());
    if (!program.id) return nullptr;
    // The uniforms are found once; those that never change are set once.
    program.viewProjection = uniform(program.id, "uViewProjection");
    program.axisX = uniform(program.id, "uAxisX");
    program.axisY = uniform(program.id, "uAxisY");
    gl::UseProgram(program.id);
    gl::Uniform1i(uniform(program.id, "uTexture"), 0);
  }
  return program.id ? &program : nullptr;
}

void Renderer::drawBatch(SpriteKind kind, GLuint texture, const Sprite* sprites, size_t count) {
  const SpriteProgram* program = spriteProgram(kind);
  if (!program) return; // said so when it did not build
  gl::UseProgram(program->id);
  gl::UniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(spriteView_));
  gl::Uniform3fv(program->axisX, 1, glm::value_ptr(spriteAxisX_));
  gl::Uniform3fv(program->axisY, 1, glm::value_ptr(spriteAxisY_));
  gl::BindVertexArray(spriteVao_);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, texture);
  gl::BindBuffer(GL_ARRAY_BUFFER, spriteInstances_);
  refill(spriteRoom_, sprites, GLsizeiptr(count * sizeof(Sprite)));
  gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(count));
  ++stats_.drawCalls;
  drew(4 * long(count));
}

void Renderer::drawSprites() {
  if (sprites_.empty()) return;
  // Each batch's sprites together, in the order they came.
  size_t first = 0;
  for (Batch& batch : batches_) {
    batch.first = first;
    first += batch.count;
  }
  drawnSprites_.resize(sprites_.size());
  placeOf_.resize(sprites_.size());
  for (size_t i = 0; i < sprites_.size(); ++i) {
    Batch& batch = batches_[batchOf_[i]];
    placeOf_[i] = batch.first + batch.placed++;
    drawnSprites_[placeOf_[i]] = sprites_[i];
  }
  if (!pixelsPerUnit_) {
    for (const Batch& batch : batches_) drawBatch(batch.kind, batch.texture, &drawnSprites_[batch.first], batch.count);
    return;
  }
  // On the screen a later sprite covers an earlier one. Each gets a depth
  // from its place, nearer the later it comes, all in the screen layer's
  // share of the depths, in front of the 3D view; the opaque middles of boxes
  // are drawn first, and the sprites then in their order only where no
  // middle of their own or of a later sprite lies over them.
  // So no pixel under a box's middle is drawn twice, and the picture is
  // the same as drawing in order.
  const auto depthOf = [n = float(sprites_.size() + 1)](float place) {
    return 1.0f - 2.0f * kScreenDepths * (1.0f - (place + 1.0f) / n);
  };
  for (size_t place = 0; place < drawnSprites_.size(); ++place) drawnSprites_[place].centreTurn.z = depthOf(float(place));
  for (Instance& middle : middles_) middle.model[3].z = depthOf(float(placeOf_[size_t(middle.model[3].z)]));
  gl::Enable(GL_DEPTH_TEST);
  drawMiddles();
  gl::DepthFunc(GL_LESS);
  gl::DepthMask(GL_FALSE);
  for (const Batch& batch : batches_) drawBatch(batch.kind, batch.texture, &drawnSprites_[batch.first], batch.count);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_DEPTH_TEST);
}

void Renderer::drawMiddles() {
  if (middles_.empty()) return;
  // Opaque, one colour all over, writing depth: so the 3D view's ink lines
  // are drawn, one colour a draw, by a program that leaves the mesh as it is
  // given no line width. Drawn with it in the same state, a run of middles
  // of one colour a draw, they cost the software renderer no code of their
  // own. Each middle has a depth of its own, so the order of the runs does
  // not matter and "nearer or as near" passes what "nearer" does; within a
  // run the nearest go first, and the depth test spares what they hide.
  std::sort(middles_.begin(), middles_.end(), [](const Instance& a, const Instance& b) {
    const glm::vec3 first(a.colour), second(b.colour);
    if (first != second) return std::lexicographical_compare(&first[0], &first[0] + 3, &second[0], &second[0] + 3);
    return a.model[3].z > b.model[3].z;
  });
  gl::UseProgram(outlineProgram_);
  gl::UniformMatrix4fv(uniform(outlineProgram_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(spriteView_));
  gl::Uniform1f(uniform(outlineProgram_, "uOutline"), 0.0f);
  gl::Uniform1f(uniform(outlineProgram_, "uInnerReach"), 0.0f);
  gl::Uniform2fv(uniform(outlineProgram_, "uRing"), 1, glm::value_ptr(kNoRing));
  const GLint ink = uniform(outlineProgram_, "uInk");
  gl::Disable(GL_BLEND);
  gl::DepthFunc(GL_LEQUAL);
  for (auto run = middles_.begin(); run != middles_.end();) {
    const auto end = std::find_if(run, middles_.end(), [&](const Instance& m) { return m.colour != run->colour; });
    gl::Uniform4fv(ink, 1, glm::value_ptr(run->colour));
    drawInstances(middleQuad_, {&*run, size_t(end - run)}); // a run is never empty
    run = end;
  }
  gl::Enable(GL_BLEND);
}

void Renderer::roundedBox(const ScreenRect& rect, glm::vec4 fill, glm::vec4 outline, float ink, float radius,
                          glm::vec2 shadow, float turn) {
  pushSprite(SpriteKind::Box,
             {{rect.centre(), 0.0f, turn}, {rect.size * 0.5f, ink, 0.0f}, fill, outline, {radius, 0.0f, 0.0f, 0.0f}, shadow});
}

void Renderer::label(const Text& text, const ScreenRect& box, float scale, std::optional<LabelSizes> sizes) {
  const TextSettings& s = text.settings();
  const LabelSizes set = sizes.value_or(LabelSizes{std::max(4, int(std::lround(s.size * scale))),
                                                   std::max(4, int(std::lround(s.minSize * scale)))});
  const glm::ivec2 boxPixels = glm::max(glm::ivec2(box.size * scale), glm::ivec2(1));
  const TextCache::Texture* texture = text_.get(text, set.pixelSize, set.minPixelSize, boxPixels);
  if (!texture) return;
  const glm::vec2 half = glm::vec2(texture->pixels) / scale * 0.5f;
  pushSprite(SpriteKind::Label, {{box.centre(), 0.0f, 0.0f}, {half, 0.0f, 0.0f}, s.colour, s.outline, glm::vec4(0.0f)},
             texture->id);
}

void Renderer::drawScreen(const Scene& scene, const Layout& layout, const Button* pressed) {
  for (const auto& owned : scene.objects()) {
    const Object& object = *owned;
    if (!object.activeInScene() || !object.get<UiRect>()) continue;
    ScreenRect rect = layout.rectOf(object);

    if (const Panel* panel = object.get<Panel>(); panel && panel->live()) {
      const PanelSettings& s = panel->settings;
      roundedBox(rect, s.fill, s.outline, s.outlineWidth, s.cornerRadius, s.shadow);
    }
    if (const Image* image = object.get<Image>(); image && image->live()) {
      for (const ImagePart& part : image->settings.parts) {
        pushSprite(imageKind(part.shape),
                   {{rect.centre() + part.offset * rect.size, 0.0f, part.rotation},
                    {part.size * rect.size * 0.5f, part.outlineWidth, 0.0f},
                    part.fill,
                    part.outline,
                    {part.cornerRadius, part.shape == ImageShape::Disc ? 0.0f : float(part.points), part.innerRatio,
                     0.0f}});
      }
    }
    const Button* button = object.get<Button>();
    const ButtonLook* keyLook = object.get<ButtonLook>();
    static const ButtonLookSettings keyDefaults;
    const ButtonLookSettings& key = keyLook ? keyLook->settings : keyDefaults;
    // A tap area (an invisible key) draws nothing: what it covers is drawn otherwise.
    if (button && button->live() && key.visible) {
      // Every key answers a press in the frame it lands, a greyed-out one
      // too (in a darker grey), so a tap never looks lost.
      const bool down = button == pressed;
      const bool greyed = !button->interactable();
      const glm::vec4 fill = greyed ? (down ? glm::mix(key.disabled, key.outline, 0.25f) : key.disabled)
                                    : (down ? key.pressed : key.released);
      // The key stands on its shadow; a greyed-out key sits flat on it, as
      // if it could not be pushed further, and a pressed one squashes onto
      // it, which then shows round its edges.
      const bool flat = down || greyed;
      if (flat) rect = shifted(rect, {0.0f, key.depth});
      if (down) {
        roundedBox(rect, palette::ink, palette::ink, 0.0f, key.cornerRadius);
        rect = squashed(rect);
      }
      roundedBox(rect, fill, key.outline, key.outlineWidth, key.cornerRadius, {0.0f, flat ? 0.0f : key.depth});
    }
    if (const Slider* slider = object.get<Slider>(); slider && slider->live()) {
      static const SliderLookSettings defaults;
      const SliderLook* look = object.get<SliderLook>();
      const SliderLookSettings& s = look ? look->settings : defaults;
      roundedBox(rect, s.trough, s.outline, s.outlineWidth, s.cornerRadius);
      const float range = slider->max() - slider->min();
      const float fraction = range > 0.0f ? (slider->value() - slider->min()) / range : 0.0f;
      if (fraction > 0.0f) {
        const glm::vec2 inner = rect.size - 2.0f * s.outlineWidth;
        roundedBox({rect.min + s.outlineWidth, {inner.x * fraction, inner.y}}, s.fill, s.fill, 0.0f,
                   std::max(0.0f, s.cornerRadius - s.outlineWidth));
      }
    }
    if (const Text* text = object.get<Text>(); text && text->live())
      label(*text, textBox(object, rect), layout.scale(), text_.sizer().sizesOf(object, layout));
  }
}

void Renderer::drawCard(const AdvertCard& card, const Layout& layout) {
  const glm::vec2 screen = layout.screenSize();
  const AdvertCardLayout parts = advertCardLayout(layout);
  roundedBox({{0.0f, 0.0f}, screen}, {palette::night.r, palette::night.g, palette::night.b, 0.92f}, kNoColour, 0.0f,
             0.0f);
  roundedBox(parts.panel, palette::white, palette::ink, 10.0f, 48.0f, {12.0f, 14.0f});
  pushSprite(SpriteKind::Starburst,
             {{parts.burst.centre(), 0.0f, -4.0f},
              {parts.burst.size * 0.5f, 10.0f, 0.0f},
              palette::red,
              palette::ink,
              {0.0f, 18.0f, 0.72f, 0.0f}});
  cardKind_.setText(card.rewarded ? "Rewarded video" : "Interstitial advert");
  const int seconds = int(std::ceil(std::max(0.0, card.secondsLeft)));
  if (card.rewarded)
    cardCountdown_.setText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned!");
  else
    cardCountdown_.setText(card.closable ? "You can close it now" : "Close in " + std::to_string(seconds) + " s");
  cardClose_.setText(card.rewarded ? "SKIP" : "CLOSE");

  const float scale = layout.scale();
  label(cardTitle_, burstTitleBox(parts.burst), scale);
  label(cardKind_, parts.kind, scale);
  label(cardBody_, parts.body, scale);
  label(cardCountdown_, parts.countdown, scale);

  const ButtonLookSettings look;
  const ScreenRect key = card.closable ? parts.close : shifted(parts.close, {0.0f, look.depth});
  roundedBox(key, card.closable ? look.released : look.disabled, look.outline, look.outlineWidth, look.cornerRadius,
             {0.0f, card.closable ? look.depth : 0.0f});
  label(cardClose_, key, scale);
}

void Renderer::drawTurnScreen(const Layout& layout) {
  const glm::vec2 screen = layout.screenSize();
  const TurnScreenLayout parts = turnScreenLayout(layout);
  roundedBox({{0.0f, 0.0f}, screen}, {palette::night.r, palette::night.g, palette::night.b, 0.94f}, kNoColour, 0.0f,
             0.0f);
  // A phone lying on its side: body, screen and button.
  const ScreenRect& phone = parts.phone;
  roundedBox(phone, palette::purple, palette::ink, 12.0f, 48.0f, {10.0f, 12.0f});
  roundedBox({phone.min + glm::vec2(84.0f, 44.0f), phone.size - glm::vec2(168.0f, 88.0f)}, palette::sky, palette::ink,
             8.0f, 18.0f);
  pushSprite(SpriteKind::Starburst, // of no spikes: a disc
             {{glm::vec2(phone.max().x - 42.0f, phone.centre().y), 0.0f, 0.0f},
              {glm::vec2(16.0f), 5.0f, 0.0f},
              palette::white,
              palette::ink,
              glm::vec4(0.0f)});
  const float scale = layout.scale();
  label(turnTitle_, parts.title, scale);
  label(turnMessage_, parts.message, scale);
}

void Renderer::drawMutedBadge(const Layout& layout) {
  const ScreenRect badge = mutedBadge(layout);
  roundedBox(badge, palette::night, palette::ink, 6.0f, 28.0f);
  // A speaker (its magnet and its cone, a square turned on its corner)
  // struck through in red.
  const glm::vec2 c = badge.centre();
  const float u = badge.size.x / 110.0f; // the drawing is made for a badge 110 across
  const auto around = [&](glm::vec2 offset, glm::vec2 size) -> ScreenRect {
    return {c + (offset - size * 0.5f) * u, size * u};
  };
  roundedBox(around({-24.0f, 0.0f}, {16.0f, 44.0f}), palette::white, palette::white, 0.0f, 4.0f * u);
  roundedBox(around({0.0f, 0.0f}, {40.0f, 40.0f}), palette::white, palette::white, 0.0f, 4.0f * u, {}, 45.0f);
  roundedBox(around({0.0f, 0.0f}, {84.0f, 12.0f}), palette::red, palette::ink, 3.0f * u, 6.0f * u, {}, -45.0f);
}

void Renderer::drawNotice(std::string_view words, const Layout& layout) {
  const ScreenRect box = saveNoticeBox(layout);
  roundedBox(box, palette::night, palette::ink, 6.0f, 28.0f);
  notice_.setText(std::string(words));
  label(notice_, {box.min + glm::vec2(30.0f, 10.0f), box.size - glm::vec2(60.0f, 20.0f)}, layout.scale());
}

std::vector<uint8_t> Renderer::readPixels(glm::ivec2& size) const {
  size = drawn_ ? size_ : glm::ivec2(0);
  if (!drawn_) return {};
  std::vector<uint8_t> bottomUp(size_t(size.x) * size_t(size.y) * 4);
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 4);
  gl::ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL counts rows from the bottom; pictures count them from the top.
  std::vector<uint8_t> rows(bottomUp.size());
  const size_t stride = size_t(size.x) * 4;
  for (int y = 0; y < size.y; ++y)
    std::copy_n(bottomUp.data() + size_t(size.y - 1 - y) * stride, stride, rows.data() + size_t(y) * stride);
  // Blending leaves partial alpha behind; the picture on screen is opaque.
  for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
  return rows;
}

} // namespace gg
