#pragma once
// The scoreboard: switches its prepared objects on one after another and
// shows the best score and the last race's score, each read once, at its
// step, from the run's score statics. It writes nothing.
#include <string_view>

#include "platform/component.h"

namespace gg {

class Object;

class ScoreManager : public Behaviour<ScoreManager> {
public:
  static constexpr std::string_view Kind = "ScoreManager";

  // Every field is wired in the scene and starts inactive.
  Object* scoreboardText = nullptr; // scoreboard title
  Object* palm1 = nullptr;          // decoration
  Object* palm2 = nullptr;          // decoration
  Object* goBack = nullptr;         // the way back to the menu
  Object* highscoreTitle = nullptr; // caption of the best score
  Object* myHighscore = nullptr;    // carries a Text: the best score
  Object* lastGameText = nullptr;   // caption of the last race's score
  Object* lastGameScore = nullptr;  // carries a Text: the last race's score

protected:
  void start() override;

private:
  // One object a second from 1 s to 8 s: title, palms, best score (shown at
  // 5 s), last race (shown at 7 s), then goBack.
  Task<> ScoreOrder();
};

} // namespace gg
