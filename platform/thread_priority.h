#pragma once
// Background work that must not slow the game down: a thread that calls
// this gives way to the frame loop and the renderer whenever the processor
// is busy, and still runs at full speed on cores nobody else wants.
namespace gg {

// Lowers the calling thread's scheduling priority. Where the system has no
// priority per thread it does nothing.
void giveWayToTheFrameLoop();

} // namespace gg
