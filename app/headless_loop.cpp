#include "app/headless_loop.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/backends.h"
#include "platform/adverts.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store.h"
#include "shell/run_statics.h"
#include "shell/scene_table.h"

namespace gg {

int runHeadless(const Options& options) {
  Random random(options.seed.value_or(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())));
  auto adverts = openAdverts(options.ads, random);
  if (!adverts) {
    std::fprintf(stderr, "gasgiants: --ads takes ready, slow, offline or flaky\n");
    return 2;
  }
  auto store = openSave(options.dataDir);
  auto audio = openAudio(true);
  Log log;
  Input input;
  resetRunStatics();
  Engine engine(Services{*store, random, log, *audio, *adverts, input}, gameScenes());
  engine.launch(0);

  using clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(16667);
  auto last = clock::now();
  engine.frame(0.0);
  for (long frames = 1; !engine.quitRequested() && (options.frames < 0 || frames < options.frames); ++frames) {
    std::this_thread::sleep_until(last + kFrame);
    const auto now = clock::now();
    engine.frame(std::chrono::duration<double>(now - last).count());
    last = now;
  }
  return 0;
}

} // namespace gg
