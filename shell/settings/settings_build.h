#pragma once
namespace gg {
class Scene;
// The gear in the menu's top right corner and the settings overlay it opens
// ("settings", built hidden). Call it before the loading overlay, so that
// covers it, and after the menu's own controls, so the overlay takes the
// taps that land on it and its close key is the scene's back control.
void addSettingsPanel(Scene& scene);
} // namespace gg
