/*
 * Turns the argument list into Options or a message about the first thing wrong. parseOptions
 * walks the arguments once, and rules that tie two options together wait until the walk is over,
 * so the order on the command line does not matter. An option given twice keeps its last value.
 */
#include "app/options.h"

#include "platform/adverts/ad_settings.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace gg {

const char* const kUsage =
    "usage: gasgiants [--headless] [--script FILE|-] [--seed N] [--data-dir DIR] [--frames N]\n"
    "                 [--ads ready|slow|offline|flaky] [--screenshots DIR] [--export-sounds DIR]\n";

// from_chars stops at the first character that does not fit, so the end is compared too: "12x" is
// refused, as are empty text and numbers too large for T.
template <class T> static bool parseNumber(std::string_view text, T& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

std::variant<Options, std::string> parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument whatever it looks like and moves `i` past it: "--script --headless"
    // names a file called "--headless".
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--script") {
      if (!value(options.script) || options.script.empty()) return "--script needs a file (or - for standard input)";
    } else if (arg == "--seed") {
      uint64_t seed = 0;
      if (!value(text) || !parseNumber(text, seed)) return "--seed needs a whole number";
      options.seed = seed;
    } else if (arg == "--data-dir") {
      if (!value(options.dataDir) || options.dataDir.empty()) return "--data-dir needs a folder";
    } else if (arg == "--frames") {
      // Negative is refused because -1 in Options means no limit; 0 is accepted and plays no
      // frame.
      if (!value(text) || !parseNumber(text, options.frames) || options.frames < 0)
        return "--frames needs a whole number of frames";
    } else if (arg == "--ads") {
      // Only checks the word; the text is kept and parsed again when the adverts are opened.
      if (!value(options.ads) || !parseAdMode(options.ads)) return "--ads needs one of ready, slow, offline, flaky";
    } else if (arg == "--export-sounds") {
      if (!value(options.exportSounds) || options.exportSounds.empty()) return "--export-sounds needs a folder";
    } else if (arg == "--screenshots") {
      if (!value(options.screenshots) || options.screenshots.empty()) return "--screenshots needs a folder";
    } else {
      return "unknown option " + std::string(arg);
    }
  }
  if (!options.script.empty()) options.headless = true;
  if (!options.screenshots.empty() && options.script.empty()) return "--screenshots goes with --script";
  return options;
}

} // namespace gg
