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
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/gl_api.h"
#include "platform/gl/text_cache.h"
#include "platform/ui/layout.h"
#include "platform/ui/overlay_layout.h"
#include "platform/ui/text.h"

namespace gg {

class Button;
class Scene;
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
};

struct RendererStats {
  int drawCalls = 0;
  int shapes = 0;
};

class Renderer {
public:
  // Needs a current context whose functions gl::load() has loaded and whose
  // window framebuffer has a depth buffer (and the multisampling wanted):
  // the renderer draws straight into it, with no picture buffer of its own.
  // `gles`: the context is OpenGL ES. nullptr, with a diagnostic, when the
  // shaders do not build.
  static std::unique_ptr<Renderer> create(bool gles);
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
  const TextCache& textCache() const { return text_; }

private:
  struct Mesh {
    GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
    GLsizei indexCount = 0;
  };
  struct Instance {
    glm::mat4 model;
    glm::vec4 colour;
  };
  struct Sprite {
    glm::vec4 centreTurn;  // xyz centre, rotation in degrees
    glm::vec4 sizeKindInk; // half size, shape kind, outline width
    glm::vec4 fill;
    glm::vec4 outline;
    glm::vec4 shape;       // corner radius, spikes, inner ratio
  };

  Renderer() = default;
  bool build(bool gles);
  void drawWorld(const Scene& scene, float aspect);
  void drawScreen(const Scene& scene, const Layout& layout, const Button* pressed);
  void drawCard(const AdvertCard& card, const Layout& layout);
  void drawTurnScreen(const Layout& layout);
  void drawMutedBadge(const Layout& layout);

  // Screen drawing helpers; all in reference pixels.
  void beginSprites(const glm::mat4& viewProjection, glm::vec3 axisX, glm::vec3 axisY);
  void roundedBox(const ScreenRect& rect, glm::vec4 fill, glm::vec4 outline, float ink, float radius, float turn = 0);
  // `box`: the rect the letters are set to fit.
  void label(const Text& text, const ScreenRect& box, float scale);
  void pushSprite(const Sprite& sprite, GLuint texture = 0);
  void flushSprites();

  GLuint meshProgram_ = 0, spriteProgram_ = 0;
  std::array<Mesh, 14> meshes_{};  // per primitive, flat then smooth
  std::array<std::vector<Instance>, 14> outlined_, plain_, glass_;
  GLuint spriteVao_ = 0, spriteCorners_ = 0, spriteInstances_ = 0;
  std::vector<Sprite> sprites_;
  GLuint spriteTexture_ = 0;

  glm::ivec2 size_{0}; // of the last picture drawn

  TextCache text_;
  Text cardTitle_{AdvertCardText{}.title};
  Text cardKind_{AdvertCardText{}.kind};
  Text cardBody_{AdvertCardText{}.body};
  Text cardCountdown_{AdvertCardText{}.countdown};
  Text cardClose_{AdvertCardText{}.close};
  Text turnTitle_{TurnScreenText{}.title};
  Text turnMessage_{TurnScreenText{}.message};
  RendererStats stats_;
  bool drawn_ = false;
};

} // namespace gg
