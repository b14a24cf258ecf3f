// Handler tables: families spelled from their patterns in order, each member
// running the family's operation with its own numbers, beside handlers of
// their own, all reached by name through the component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/handler_table.h"

namespace gg {
namespace {

// A made-up class with the kinds of family the game has: numbered from 1,
// numbered from 2, first unnumbered, a number times the characters' names,
// and one handler of its own.
class Farter : public Behaviour<Farter> {
public:
  static constexpr std::string_view Kind = "Farter";
  static std::span<const Handler<Farter>> handlers() {
    static const HandlerTable<Farter> table = [] {
      HandlerTable<Farter> t;
      t.add("Shuffle", &Farter::Shuffle)
          .family("PlayFarter{}{}", &Farter::playFarter, numbered(1, 20),
                  named({"Jim", "Bob", "Kim", "Don", "Tom"}))
          .family("Check{}Unlock", &Farter::checkUnlock, named({"Bob", "Kim", "Don", "Tom"}, 2))
          .family("NextPG{}", &Farter::turn, numbered(2, 10))
          .family("ShowAd{}", &Farter::showAd, numberedAfterFirst(6));
      return t;
    }();
    return table.handlers();
  }

  void Shuffle() { calls.push_back("shuffle"); }
  std::vector<std::string> calls;

private:
  void playFarter(int n, int character) { calls.push_back("fart " + std::to_string(n) + " " + std::to_string(character)); }
  void checkUnlock(int character) { calls.push_back("unlock " + std::to_string(character)); }
  void turn(int page) { calls.push_back("page " + std::to_string(page)); }
  void showAd(int number) { calls.push_back("ad " + std::to_string(number)); }
};

TEST(HandlerTable, EachNameRunsItsFamilysOperationWithItsOwnNumbers) {
  Farter farter;
  const struct {
    const char* name;
    const char* call;
  } cases[] = {
      {"Shuffle", "shuffle"},          {"PlayFarter1Jim", "fart 1 1"}, {"PlayFarter7Kim", "fart 7 3"},
      {"PlayFarter20Tom", "fart 20 5"}, {"CheckBobUnlock", "unlock 2"}, {"CheckTomUnlock", "unlock 5"},
      {"NextPG2", "page 2"},           {"NextPG10", "page 10"},        {"ShowAd", "ad 1"},
      {"ShowAd6", "ad 6"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(farter.hasHandler(c.name)) << c.name;
    ASSERT_TRUE(farter.invoke(c.name)) << c.name;
    EXPECT_EQ(farter.calls.back(), c.call) << c.name;
  }
  // Outside a family's numbers, and its first member spelled with a number.
  for (const char* name : {"PlayFarter0Jim", "PlayFarter21Jim", "CheckJimUnlock", "NextPG1", "NextPG11", "ShowAd1",
                           "ShowAd7", "PlayFarterJim", "shuffle"}) {
    EXPECT_FALSE(farter.hasHandler(name)) << name;
    EXPECT_FALSE(farter.invoke(name)) << name;
  }
  EXPECT_EQ(farter.calls.size(), std::size(cases));
}

TEST(HandlerTable, ListsEachFamilyInOrderTheFirstNumberOutermost) {
  std::vector<std::string> names;
  for (const Handler<Farter>& handler : Farter::handlers()) names.emplace_back(handler.name);
  ASSERT_EQ(names.size(), 1u + 100u + 4u + 9u + 6u);
  EXPECT_EQ(names[0], "Shuffle");
  EXPECT_EQ(names[1], "PlayFarter1Jim");
  EXPECT_EQ(names[2], "PlayFarter1Bob");
  EXPECT_EQ(names[6], "PlayFarter2Jim");
  EXPECT_EQ(names[100], "PlayFarter20Tom");
  EXPECT_EQ(names[101], "CheckBobUnlock");
  EXPECT_EQ(names[114], "ShowAd");
  EXPECT_EQ(names[115], "ShowAd2");
}

TEST(HandlerTable, SpellsAPatternPartByPart) {
  EXPECT_EQ(spellName("PlayP{}A{}", {"3", "7"}), "PlayP3A7");
  EXPECT_EQ(spellName("ShowAd{}", {""}), "ShowAd");
  EXPECT_EQ(spellName("{}Wins", {"Kim"}), "KimWins");
  EXPECT_EQ(spellName("QuitGame", {}), "QuitGame");
}

} // namespace
} // namespace gg
