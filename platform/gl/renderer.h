#pragma once
// The game's renderer on OpenGL 3.3 core or OpenGL ES 3.0: the 3D view of
// the drawing camera (cel-shaded shapes with ink outlines, particles), then
// the screen controls in build order, then an advert card when one shows.
//
// Draw calls are batched: every shape of one primitive is one instanced call
// (plus one for the outlines of all of them), so a scene of a few hundred
// objects costs a handful of calls; screen shapes batch between labels.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/gl_api.h"
#include "platform/gl/meshes.h"
#include "platform/gl/text_cache.h"
#include "platform/ui/layout.h"
#include "platform/ui/overlay_layout.h"
#include "platform/ui/text.h"

namespace gg {

class Button;
class Camera;
enum class ImageShape;
class ProgramCache;
class Scene;
class Shape;
struct ScreenRect;

// What an advert card shows: the test advert that covers the game.
struct AdvertCard {
  bool rewarded = false;     // a rewarded video rather than an interstitial
  double secondsLeft = 0.0;  // of the countdown shown on the card
  bool closable = false;     // the close (or skip) control can be used now
};

// What the window shows over the game besides an advert.
struct Overlays {
  bool muted = false;     // no sound device is open: the muted-speaker badge
  bool turnPhone = false; // the window stands upright: the turn-your-phone screen
  std::string_view notice{}; // the save notice's words; empty: none
};

struct RendererStats {
  int drawCalls = 0;
  // Corners sent to be shaded, each instance's own: the software renderer
  // shades and sets up every one of them on the thread that draws.
  long corners = 0;
  int shapes = 0;       // of the 3D view
  int offView = 0;      // of those, left out for lying wholly outside the camera's view
  int hidden = 0;       // and for lying wholly behind a planet
  // Window pixels covered by the screen's sprites, each as often as it is
  // covered, and how many of them are covered by the opaque middles of
  // boxes, drawn at the least cost and hiding what lies under them.
  double spritePixels = 0.0;
  double middlePixels = 0.0;
};

// Whether the GL renderer of this name draws on the processor (Mesa's
// llvmpipe and softpipe, SwiftShader...): there multisampling doubles the
// cost of every frame.
bool isSoftwareRenderer(std::string_view name);

class Renderer {
public:
  // Needs a current context whose functions gl::load() has loaded and whose
  // window framebuffer has a depth buffer. `gles`: the context is OpenGL ES.
  // `samples`: multisampling of the picture; with none the renderer draws
  // straight into the window's framebuffer, with some into a multisampled
  // picture of its own that each frame resolves into the window (none where
  // the driver cannot make it). `programs`: the folder where the built
  // shader programs are kept between starts (see program_cache.h); empty
  // builds them every start. nullptr, with a diagnostic, when the shaders do
  // not build.
  static std::unique_ptr<Renderer> create(bool gles, int samples, const std::filesystem::path& programs = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws one picture of `scene` into the window's framebuffer, `pixels`
  // in size. `pressed`: the button shown pressed in (held down, or tapped
  // a moment ago); `card`: the advert on screen, if any.
  void draw(const Scene& scene, glm::ivec2 pixels, const Button* pressed, const AdvertCard* card,
            Overlays overlays = {});

  // The picture in the window's back buffer, RGBA rows from the top: the
  // last one drawn as long as presenting keeps it (an off-screen surface
  // does); empty before the first.
  std::vector<uint8_t> readPixels(glm::ivec2& size) const;

  const RendererStats& stats() const { return stats_; }
  // Multisampling of the pictures drawn: 0 for none.
  int samples() const { return samples_; }
  const TextCache& textCache() const { return text_; }

private:
  // The meshes: every primitive, flat and smooth, in every detail.
  static constexpr size_t kMeshes = 7 * 2 * kMeshDetails;
  struct Mesh {
    GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
    GLsizei indexCount = 0;
    GLsizeiptr instanceRoom = 0; // bytes the instance buffer holds
  };
  struct Instance {
    glm::mat4 model;
    glm::vec4 colour;
    glm::mat3 normals; // turns the mesh's normals into the world's
  };
  // Each kind of sprite has a program of its own; a change of kind between
  // two sprites ends a batch. A starburst of no spikes is a disc.
  enum class SpriteKind { Box, Starburst, Label };
  struct Sprite {
    glm::vec4 centreTurn; // xyz centre, rotation in degrees
    glm::vec4 sizeInk;    // half size, outline width
    glm::vec4 fill;
    glm::vec4 outline;
    glm::vec4 shape;      // corner radius, spikes, inner ratio; the fourth stays 0
    glm::vec2 shadow{0.0f}; // boxes: offset of the ink shadow drawn under them
  };

  Renderer() = default;
  // Makes the multisampled picture `pixels` in size; false where the driver
  // cannot.
  bool sizePicture(glm::ivec2 pixels);
  static SpriteKind imageKind(ImageShape shape);
  // A box that a sprite's fill covers for certain: its centre and half
  // size, about the sprite's centre and in its units.
  struct Middle {
    glm::vec2 centre, half;
  };
  // The boxes, none overlapping another, that the sprite's fill covers for
  // certain, into `middles`; how many (none where there are none).
  static int opaqueMiddles(SpriteKind kind, const Sprite& sprite, float smoothing, std::array<Middle, 3>& middles);
  bool build(bool gles);
  // Makes the mesh of `primitive` in that shading and detail, and a sphere's
  // cover outline and ring with it, unless made already.
  void prepareMesh(Primitive primitive, bool smooth, MeshDetail detail);
  // The program of big boxes' ink lines, built at its first call (0 where
  // it does not build, said so once), and their hull made with it.
  GLuint boxInkProgram();
  // Makes `mesh` hold `data`, with an instance buffer of its own.
  static void upload(Mesh& mesh, const MeshData& data);
  // The drawing camera's view of a picture `pixels` in size.
  struct WorldView {
    glm::mat4 view, projection;
    glm::mat4 viewProjection; // behind the screen layer's depths
    glm::vec3 eye;
    float pixelsAtOne; // pixels across of a unit at unit distance
  };
  static WorldView worldView(const Camera& camera, glm::ivec2 pixels);
  // The 3D view as `camera` (the drawing camera) sees it, in the steps below.
  void drawWorld(const Scene& scene, const Camera& camera, glm::ivec2 pixels);
  // The live shapes that may show in the view into seen_, and the big solid
  // balls among them that may hide others into covers_.
  void findSeen(const Scene& scene, const WorldView& view);
  // Sorts seen_ nearest first and puts each shape that no cover hides into
  // its mesh's instance list: outlined, plain, see-through, or a cover's
  // ink; the nearest distance of each mesh's shapes.
  std::array<float, kMeshes> sortSeen(const WorldView& view);
  void setLight(const Scene& scene, const WorldView& view);
  // Every opaque solid, the meshes nearest first; how many of each mesh's
  // instances, the first ones, are outlined.
  std::array<size_t, kMeshes> drawSolids(const std::array<float, kMeshes>& nearest);
  // The ink lines of the outlined instances and of the covers.
  void drawInk(const WorldView& view, const std::array<size_t, kMeshes>& outlinedCount);
  // The ink lines' uniforms that tell the inner core of `primitive` in
  // `detail` (see innerCore()), and a smooth sphere's ring.
  void setInnerCore(Primitive primitive, MeshDetail detail, glm::vec2 ring);
  void drawGlass();
  void drawParticles(const Scene& scene, const WorldView& view);
  // Uploads `instances` into the mesh's instance buffer and draws them all.
  void drawInstances(Mesh& mesh, std::span<const Instance> instances);
  // Puts `bytes` of `data` at the start of the bound array buffer, which
  // holds `room` bytes: it grows only when they do not fit, so a frame's
  // uploads do not make the driver free and take new memory each time.
  static void refill(GLsizeiptr& room, const void* data, GLsizeiptr bytes);
  // Counts `corners` just sent to be drawn; on a software renderer, hands
  // what is drawn so far to its drawing threads once enough have gathered.
  void drew(long corners);
  // Hands what is drawn so far to the software renderer's drawing threads.
  void handOver();
  void drawScreen(const Scene& scene, const Layout& layout, const Button* pressed);
  void drawCard(const AdvertCard& card, const Layout& layout);
  void drawTurnScreen(const Layout& layout);
  void drawMutedBadge(const Layout& layout);
  void drawNotice(std::string_view words, const Layout& layout);

  // Sprites are pushed between beginSprites() and drawSprites(), which
  // draws them in order. `pixelsPerUnit`: of the screen layer, whose units
  // are reference pixels, where drawSprites() also skips what the opaque
  // middles of later boxes hide; 0 for sprites in the 3D view.
  void beginSprites(const glm::mat4& viewProjection, glm::vec3 axisX, glm::vec3 axisY, float pixelsPerUnit);
  void drawSprites();
  void drawMiddles();
  void drawBatch(SpriteKind kind, GLuint texture, const Sprite* sprites, size_t count);
  // A sprite program and where its per-batch uniforms are.
  struct SpriteProgram {
    GLuint id = 0;
    GLint viewProjection = -1, axisX = -1, axisY = -1;
  };
  // The program of `kind`, built the first time it is asked for; nullptr
  // when it does not build.
  const SpriteProgram* spriteProgram(SpriteKind kind);
  // Screen drawing helpers; all in reference pixels.
  // A box with its ink shadow `shadow` away (zero: none) in one sprite, so
  // the pixels under both are drawn once; `turn` in degrees.
  void roundedBox(const ScreenRect& rect, glm::vec4 fill, glm::vec4 outline, float ink, float radius,
                  glm::vec2 shadow = glm::vec2(0.0f), float turn = 0.0f);
  // `box`: the rect the letters are set to fit.
  // `sizes`: the letter heights it is fitted between, in window pixels;
  // unset, its own.
  void label(const Text& text, const ScreenRect& box, float scale, std::optional<LabelSizes> sizes = std::nullopt);
  void pushSprite(SpriteKind kind, const Sprite& sprite, GLuint texture = 0);

  std::unique_ptr<ProgramCache> programs_;
  GLuint meshProgram_ = 0, flatProgram_ = 0, outlineProgram_ = 0;
  std::array<SpriteProgram, 3> spritePrograms_{}; // by SpriteKind; id 0 until first drawn
  std::array<bool, 3> spriteTried_{};
  bool gles_ = false;
  // Per primitive, flat then smooth, each in every detail (see meshKey());
  // a mesh's vao is 0 until a shape first shows in it.
  std::array<Mesh, kMeshes> meshes_{};
  std::array<std::vector<Instance>, kMeshes> outlined_, plain_, glass_;
  // The shapes in the camera's view this frame, and the big solid balls
  // among them that may hide others.
  struct Seen {
    const Shape* shape;
    glm::mat4 model;
    float scale, distance; // longest scaled axis; of its centre from the eye
    float reach;           // of the ball round it and its outline
    bool cover;            // a big solid ball that may hide others
  };
  struct Cover {
    const Shape* shape;
    glm::vec3 centre;
    float radius; // that its mesh hides for certain
  };
  std::vector<Seen> seen_;
  // The facetted outline meshes of the sphere, flat then smooth, each in
  // every detail, and the covers drawn with them this frame.
  std::array<Mesh, 2 * kMeshDetails> coverOutlines_{};
  std::array<std::vector<Instance>, 2 * kMeshDetails> coverInk_;
  std::vector<Cover> covers_;
  // The ink hull of the boxes big on screen (see boxInkHull()), made when
  // one first shows, its program built then, and the boxes drawn with it
  // this frame.
  Mesh boxHull_;
  GLuint boxInkProgram_ = 0;
  bool boxInkTried_ = false;
  std::vector<Instance> boxInk_;
  // Cosine and sine of how far round from each corner of the smooth sphere,
  // in every detail, its neighbours may lie.
  std::array<glm::vec2, kMeshDetails> sphereRings_{};
  GLuint spriteVao_ = 0, spriteCorners_ = 0, spriteInstances_ = 0;
  GLsizeiptr spriteRoom_ = 0; // bytes spriteInstances_ holds
  // Sprites of one kind (and one label texture), drawn in one call: `count`
  // of them from `first` in drawnSprites_; `bounds` (least x and y, most x
  // and y) holds them all, and `placed` counts those put in place so far.
  struct Batch {
    SpriteKind kind;
    GLuint texture;
    glm::vec4 bounds;
    size_t first = 0, count = 0, placed = 0;
  };
  // The batch a sprite of `kind` with `texture` and `bounds` joins: the
  // latest of its kind that no batch after it overlaps it in; batches_.size()
  // for a new one.
  size_t batchFor(SpriteKind kind, GLuint texture, glm::vec4 bounds) const;
  std::vector<Sprite> sprites_;     // as pushed
  std::vector<size_t> batchOf_;     // of each sprite as pushed
  std::vector<Sprite> drawnSprites_; // by batch, as they are drawn
  std::vector<size_t> placeOf_;     // of each sprite as pushed, in drawnSprites_
  std::vector<Batch> batches_;
  // The opaque middles of the shapes among sprites_, each of one colour,
  // drawn on middleQuad_ (see drawMiddles()), and one run of one colour.
  std::vector<Instance> middles_;
  Mesh middleQuad_;
  // The view the sprites are drawn in.
  glm::mat4 spriteView_{1.0f};
  glm::vec3 spriteAxisX_{1, 0, 0}, spriteAxisY_{0, 1, 0};
  float pixelsPerUnit_ = 0.0f;

  glm::ivec2 size_{0}; // of the last picture drawn
  int samples_ = 0;
  // The multisampled picture and its size; none without multisampling.
  GLuint picture_ = 0, pictureColour_ = 0, pictureDepth_ = 0;
  glm::ivec2 pictureSize_{0};

  TextCache text_;
  Text cardTitle_{AdvertCardText{}.title};
  Text cardKind_{AdvertCardText{}.kind};
  Text cardBody_{AdvertCardText{}.body};
  Text cardCountdown_{AdvertCardText{}.countdown};
  Text cardClose_{AdvertCardText{}.close};
  Text turnTitle_{TurnScreenText{}.title};
  Text turnMessage_{TurnScreenText{}.message};
  Text notice_{SaveNoticeText{}.words};
  RendererStats stats_;
  bool drawn_ = false;
  // The GL renderer draws on the processor: its drawing threads start on a
  // frame only when handed it, so it is handed over in parts.
  bool software_ = false;
  long handedOver_ = 0; // stats_.corners when the frame was last handed over
};

} // namespace gg
