// The notice a player sees about saving: once for each cause of trouble,
// then "Saved" when saving works again, each for a few seconds.
#include "platform/save_notice.h"

#include <gtest/gtest.h>

#include <string>

namespace gg {
namespace {

TEST(SaveNotice, TellsEachCauseOnceAndThenThatSavingWorks) {
  const SaveNoticeSettings settings;
  const std::string cannot = settings.cannotSave, saved = settings.savedAgain;
  // The store's trouble from one second to the next, and what shows then.
  const struct {
    const char* trouble;
    std::string shows;
  } seconds[] = {
      {"", ""},
      {"the disk is full", cannot},
      {"the disk is full", cannot},
      {"the disk is full", cannot},
      {"the disk is full", cannot},
      {"the disk is full", ""}, // four seconds on screen
      {"", saved},
      {"", saved},
      {"", saved},
      {"", saved},
      {"", ""},
      {"the disk is full", ""}, // told already
      {"", ""},
      {"another copy of the game holds the save", cannot},
      {"", saved},
  };
  SaveNotice notice(settings);
  int second = 0;
  for (const auto& at : seconds) {
    EXPECT_EQ(notice.update(at.trouble, 1.0), at.shows) << "second " << second;
    ++second;
  }
}

} // namespace
} // namespace gg
