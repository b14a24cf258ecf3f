/*
 * Shuffles a bank in place in one pass, with one draw and one swap per entry.
 */
#include "shell/fart_bank.h"

#include <cstddef>

#include "platform/random.h"

namespace gg {

void shuffleBank(std::vector<Object*>& bank, Random& random, Object*& temp) {
  const int count = int(bank.size());
  for (int i = 0; i < count; ++i) {
    const int j = random.range(0, count);
    temp = bank[std::size_t(j)];
    bank[std::size_t(j)] = bank[std::size_t(i)];
    // Leaves temp pointing at the entry now in position i.
    bank[std::size_t(i)] = temp;
  }
}

} // namespace gg
