#pragma once
// The sounds the player starred, in the order they were starred, kept in the
// save's settings table: setting "star<i>" holds sound i's place in that
// order (1 for the first star), 0 when it is not starred.
#include <vector>

namespace gg {

class Store;

class Favourites {
public:
  // One page's worth: the favourites page has ten keys.
  static constexpr int kMost = 10;

  // The stars saved in `store` for a board of `sounds` sounds; a damaged
  // star row counts as no star.
  void load(Store& store, int sounds);
  // Stars sound `index`, or takes its star off, and saves that. A star past
  // kMost is refused: false then.
  bool toggle(Store& store, int index);

  bool starred(int index) const;
  // The starred sounds, first starred first.
  const std::vector<int>& inOrder() const { return order_; }

private:
  std::vector<int> order_;
  int lastPlace_ = 0; // the highest place given so far, so a new star goes last
};

} // namespace gg
