#pragma once
// Small helpers that the scene builders use to place screen controls.
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/render/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace gg {

class Button;
class Component;
class MenuManager;
class Object;
class Scene;

// A label: an object with a rect and a text.
Object& addLabel(Scene& scene, std::string name, Object* parent, UiRectSettings rect, TextSettings text);

// Dark words (ink), for bright panels, keys and bursts. The outline is ink
// too unless given: white rings them where they sit on dark lines.
TextSettings inked(std::string text, float size, glm::vec4 outline = palette::ink);

// A label on a comic burst (an Image of `burst` on the object): its words,
// on a child "words", keep inside the burst's calm middle, clear of its
// spikes and their ink.
Object& addBurstLabel(Scene& scene, std::string name, Object* parent, UiRectSettings rect, TextSettings text,
                      ImageSettings burst);

// A button bound to the handler `handler` of `target`, with a label.
Object& addButton(Scene& scene, std::string name, Object* parent, UiRectSettings rect, std::string label,
                  Component& target, std::string_view handler);

// The scene's MenuManager, on an object "menuManager".
MenuManager& addMenuManager(Scene& scene);

// A music player ("musicDJ") playing the menu tunes one after another.
void addMusicPlayer(Scene& scene, bool randomPlay);

// A shade of `colour` over the whole screen, whatever the window's shape.
// It takes every tap that lands on it, so a panel built on it (after what
// it covers) keeps the keys beneath from being pressed through it.
// The shade of a panel over a screen that runs on beneath, dimmed.
inline constexpr glm::vec4 kDimmingShade{0.05f, 0.03f, 0.10f, 0.6f};
Object& addShade(Scene& scene, std::string name, glm::vec4 colour = kDimmingShade);

// Switches `object` off and hands it back, for parts a scene builds hidden.
Object& hidden(Object& object);

// The loading overlay of `menu` ("loadBG", "loading", "reloading"), built
// hidden. Call it after everything else of the scene, so it covers it all.
void addLoadingOverlay(Scene& scene, MenuManager& menu);

} // namespace gg
