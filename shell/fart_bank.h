#pragma once
// A fart bank: a list of sound objects, each sounding one fart when it is
// activated, that its scene shuffles when it starts.
#include <vector>

namespace gg {

class Object;
class Random;

// Swaps each position in turn with one drawn from the whole bank, not only
// from the positions still to come, through the owner's swap slot `temp`.
// A bank of 0 or 1 entries stays as it is.
void shuffleBank(std::vector<Object*>& bank, Random& random, Object*& temp);

} // namespace gg
