/*
 * Turns the store's trouble text into a notice: a change of text may start one, and frames without
 * a change only run its time down.
 */
#include "platform/save_notice.h"

namespace gg {

std::string_view SaveNotice::update(std::string_view trouble, double seconds) {
  if (trouble != lastTrouble_) {
    // A cause told before starts no new notice and owes no "Saved".
    if (!trouble.empty() && told_.emplace(trouble).second) {
      showing_ = &settings_.cannotSave;
      shownFor_ = 0.0;
      owedSaved_ = true;
    } else if (trouble.empty() && owedSaved_) {
      showing_ = &settings_.savedAgain;
      shownFor_ = 0.0;
      owedSaved_ = false;
    }
    lastTrouble_ = trouble;
    return showing_ ? std::string_view(*showing_) : std::string_view();
  }
  if (showing_ == nullptr) return {};
  shownFor_ += seconds;
  if (shownFor_ >= settings_.showSeconds) showing_ = nullptr;
  return showing_ ? std::string_view(*showing_) : std::string_view();
}

} // namespace gg
