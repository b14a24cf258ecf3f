// The handler names the scenes bind and scripts call, spelled out in full:
// a family's rows must keep every name its numbered handlers had.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prank/attack_manager.h"
#include "select/character_selection.h"
#include "select/rewarded_process.h"

namespace gg {
namespace {

// Collects the names from a component's handler table, so that the test can compare them with
// lists written out by hand. The names are copied into strings in the order of the table.
template <class T> std::vector<std::string> namesOf() {
  std::vector<std::string> names;
  for (const Handler<T>& handler : T::handlers()) names.emplace_back(handler.name);
  return names;
}

// Scenes and scripts refer to handlers by these strings, so a name that changes here breaks
// callers the compiler cannot check.
TEST(HandlerNames, EveryNumberedHandlerKeepsItsName) {
  struct Case {
    const char* kind;
    std::vector<std::string> names;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"AttackManager", namesOf<AttackManager>(),
       {"Selected10Secs", "Selected20Secs", "Selected30Secs", "Selected1Minute", "Selected2Minutes",
        "Selected3Minutes", "PleaseWait", "PlayPowaFart", "PlayNum3", "PlayNum4", "PlayNum5", "PlayNum6", "PlayNum7",
        "PlayNum8", "PlayNum9", "PlayNum10", "ShuffleFarts", "ShowAd", "ShowAd2", "ShowAd3", "ShowAd4", "ShowAd5",
        "ShowAd6"}},
      {"CharacterSelection", namesOf<CharacterSelection>(),
       {"SelecterJim", "SelecterBob", "SelecterKim", "SelecterDon", "SelecterTom", "PlayJim", "PlayBob", "PlayKim",
        "PlayDon", "PlayTom", "ShuffleFartsJim", "ShuffleFartsBob", "ShuffleFartsKim", "ShuffleFartsDon",
        "ShuffleFartsTom", "Jim", "Bob", "Kim", "Don", "Tom"}},
      {"RewardedProcess", namesOf<RewardedProcess>(),
       {"CheckBobUnlock", "CheckKimUnlock", "CheckDonUnlock", "CheckTomUnlock", "BobUnlock", "KimUnlock", "DonUnlock",
        "TomUnlock", "BobYes", "KimYes", "DonYes", "TomYes", "ShowAd", "ShowAd2", "ShowAd3", "ShowAd4", "NoClicked"}},
  };
  // Comparing the vectors checks spelling, number and order together. A handler that is added or
  // moved in a table therefore needs the same change, at the same place, in the list above.
  for (const Case& c : cases) EXPECT_EQ(c.names, c.want) << c.kind;
}

} // namespace
} // namespace gg
