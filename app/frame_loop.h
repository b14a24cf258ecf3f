#pragma once
// Who calls the game's frames: a loop of our own where the program owns its
// thread, the page's animation frames in a browser.
#include <functional>

namespace gg {

// Calls `frame` once per frame for as long as it returns true, then returns
// what `finish` returns. In a browser the page calls `frame` at each of its
// animation frames and this never returns: the page lives on after main(),
// so `frame` and `finish` must own what they use.
int runFrameLoop(std::function<bool()> frame, std::function<int()> finish);

} // namespace gg
