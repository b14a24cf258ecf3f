/*
 * Turns advert modes into their command-line words and back through one table, so both directions
 * agree; matching is exact, and an unlisted word gives nothing, an unlisted mode "?".
 */
#include "platform/adverts/ad_settings.h"

#include <array>
#include <utility>

namespace gg {

static constexpr std::array<std::pair<std::string_view, AdMode>, 4> kModeNames{{
    {"ready", AdMode::Ready},
    {"slow", AdMode::Slow},
    {"offline", AdMode::Offline},
    {"flaky", AdMode::Flaky},
}};

std::optional<AdMode> parseAdMode(std::string_view word) {
  for (const auto& [name, mode] : kModeNames)
    if (name == word) return mode;
  return std::nullopt;
}

std::string_view adModeName(AdMode mode) {
  for (const auto& [name, known] : kModeNames)
    if (known == mode) return name;
  return "?";
}

} // namespace gg
