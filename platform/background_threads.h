#pragma once
// How much work the game may hand to threads of its own besides the frame
// loop's.
namespace gg {

// The threads the game may start for background work: the cores a phone
// has to spare beside the frame loop's (1 to 4), or none in a build without
// threads, whose background work is done between frames instead.
int backgroundThreads();

} // namespace gg
