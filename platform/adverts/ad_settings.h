#pragma once
// How the local advert network behaves: how quickly placements fill, how long
// adverts run, and which placements hold rewarded adverts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

// How placements fill, chosen on the command line with `--ads MODE`.
enum class AdMode {
  Ready,   // every placement is ready at once, and again right after each advert
  Slow,    // a placement is ready a few seconds after it starts loading
  Offline, // no placement ever fills: every load fails and retries
  Flaky,   // load times and fills drawn from the shared random generator
};

struct AdSettings {
  AdMode mode = AdMode::Slow;
  // Real seconds one load takes in slow and offline modes; flaky mode draws
  // a load time from a tenth of this up to twice this.
  double loadSeconds = 3.0;
  // After a load that did not fill, the placement waits this long before it
  // loads again, doubling with each failure in a row up to maxRetrySeconds.
  double retrySeconds = 2.0;
  double maxRetrySeconds = 60.0;
  // Chance in percent that a load fills in flaky mode.
  int flakyFillPercent = 50;
  // How long an advert runs: an interstitial may be closed after it, a
  // rewarded one is watched after it.
  double interstitialSeconds = 5.0;
  double rewardedSeconds = 15.0;
  // Windowed runs: an interstitial stays on screen after its length until the
  // player closes it. Headless, every advert ends by itself after its length.
  bool waitForClose = false;
  // The network's placement table for this game's account: these placements
  // hold rewarded adverts, every other placement interstitials.
  std::vector<std::string> rewardedPlacements = {"rewardedVideo", "RewardKim", "RewardDon", "RewardTom"};
};

// The mode named by the word after `--ads` ("ready", "slow", "offline",
// "flaky"); nothing for any other word.
std::optional<AdMode> parseAdMode(std::string_view word);
// The word for a mode, as parseAdMode reads it.
std::string_view adModeName(AdMode mode);

} // namespace gg
