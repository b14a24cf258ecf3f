#pragma once
// A scene whose activity is still to come: its name and a way back.
#include <string>

namespace gg {
class MenuManager;
class Object;
class Scene;

struct Placeholder {
  MenuManager& menu;
  Object& root;
};

// Builds a title `title` and a "goBack" button to the main menu. The caller
// adds what the scene already has under `root`, then the loading overlay.
Placeholder buildPlaceholder(Scene& scene, const std::string& title);
} // namespace gg
