#pragma once
// The notice a player sees when the game cannot save: a phone player never
// sees standard error or a browser's console.
#include <set>
#include <string>
#include <string_view>

namespace gg {

struct SaveNoticeSettings {
  std::string cannotSave = "Progress can't be saved right now";
  std::string savedAgain = "Saved";
  double showSeconds = 4.0; // how long each notice stays on screen
};

// Decides, frame by frame, which notice shows: "Progress can't be saved right
// now" when the store meets a cause of trouble it had not met yet this run,
// and "Saved" once saving works again after a notice.
class SaveNotice {
public:
  explicit SaveNotice(SaveNoticeSettings settings = {}) : settings_(std::move(settings)) {}

  // Takes the store's trouble this frame (empty: saving works) after
  // `seconds` of real time; returns the notice to show now, empty for none.
  std::string_view update(std::string_view trouble, double seconds);

private:
  SaveNoticeSettings settings_;
  std::set<std::string, std::less<>> told_; // the causes already shown
  std::string lastTrouble_;
  bool owedSaved_ = false; // "Saved" is shown when the trouble told of ends
  const std::string* showing_ = nullptr;
  double shownFor_ = 0.0;
};

} // namespace gg
