#pragma once
// Which backend serves each platform service in this build.
#include <filesystem>
#include <memory>
#include <string>

#include "tools/script/runner.h"

namespace gg {

class Adverts;
enum class AdMode;
class Audio;
class Haptics;
class Random;
class Store;

// The save in `dataDir`; with an empty folder, the user's data folder, and
// when there is none, memory only (said once on the diagnostics).
std::unique_ptr<Store> openSave(const std::filesystem::path& dataDir);

// Where the window keeps its built shader programs between starts: beside
// the save in `dataDir` (empty: the user's data folder). Empty, so none are
// kept, in the browser and where there is no data folder.
std::filesystem::path programsFolder(const std::filesystem::path& dataDir);

// The audio output for play: the device when there is one.
std::unique_ptr<Audio> openAudio(bool headless);

// The device's vibration for play; one that only counts, headless.
std::unique_ptr<Haptics> openHaptics(bool headless);

// The advert network for play, filling as `mode` says (ready, slow,
// offline, flaky); nullptr for an unknown mode.
std::unique_ptr<Adverts> openAdverts(AdMode mode, Random& random, bool headless);

// What the script driver runs the game on.
script::Backends scriptBackends();

} // namespace gg
