#include "credits/credits_scene.h"

#include <cstddef>
#include <string>

#include "credits/credit_manager.h"
#include "credits/score_manager.h"
#include "platform/render/image.h"
#include "platform/render/palette.h"
#include "platform/render/panel.h"
#include "platform/scene.h"
#include "platform/ui/rect.h"
#include "shell/menu_manager.h"
#include "shell/ui_build.h"

namespace gg {

namespace {

// The two columns, as offsets of their centres from the middle of the screen.
constexpr float kCreditsX = -470.0f;
constexpr float kScoresX = 470.0f;

// One label of the roll or of the scoreboard; exactly one of the two fields
// is set.
struct LabelRow {
  const char* name;
  float x, y;
  float width, height;
  const char* text;
  float size;
  glm::vec4 colour;
  Object* CreditManager::*credit = nullptr;
  Object* ScoreManager::*score = nullptr;
};

constexpr LabelRow kLabels[] = {
    {"credit1", kCreditsX, -440, 820, 90, "Made by", 72, palette::yellow, &CreditManager::credit1},
    {"credit1Text", kCreditsX, -360, 820, 70, "The Gas Giants team", 56, palette::white, &CreditManager::credit1Text},
    {"credit2", kCreditsX, -275, 820, 90, "Built with", 72, palette::yellow, &CreditManager::credit2},
    {"scoreboardText", kScoresX, -420, 820, 110, "SCOREBOARD", 84, palette::yellow, nullptr,
     &ScoreManager::scoreboardText},
    {"highscoreTitle", kScoresX, -290, 820, 80, "Best score", 56, palette::white, nullptr,
     &ScoreManager::highscoreTitle},
    {"lastGameText", kScoresX, -50, 820, 80, "Last race", 56, palette::white, nullptr, &ScoreManager::lastGameText},
};

// The libraries the game is built on, each with its licence.
constexpr const char* kLibraries[] = {
    "SDL2 - zlib",
    "SDL2_ttf - zlib",
    "FreeType, via SDL2_ttf - FTL / GPLv2",
    "Comic Neue font - SIL OFL 1.1",
    "Bullet Physics - zlib",
    "SQLite - public domain",
    "glm - MIT",
    "OpenGL / Mesa - MIT",
    "GoogleTest - BSD-3-Clause",
    "Google Benchmark - Apache-2.0",
};
// A row holds a line of letters at the label floor, outline included.
constexpr float kLibraryRow = 54.0f;
constexpr float kLibrariesTop = -225.0f; // from the middle of the screen

// A score: a big number on its own panel, filled in by the scoreboard.
struct ScoreRow {
  const char* name;
  float y;
  Object* ScoreManager::*field;
};

constexpr ScoreRow kScores[] = {
    {"myHighscore", -185, &ScoreManager::myHighscore},
    {"lastGameScore", 55, &ScoreManager::lastGameScore},
};

// A palm tree drawn from flat shapes: a trunk on a mound of sand, fronds
// and two coconuts, all inside its rect.
ImageSettings palmTree() {
  const glm::vec4 bark{0.55f, 0.34f, 0.16f, 1.0f};
  const glm::vec4 sand{0.98f, 0.86f, 0.55f, 1.0f};
  return {{
      {.shape = ImageShape::RoundedBox, .offset = {0.0f, 0.12f}, .size = {0.14f, 0.6f}, .fill = bark},
      {.shape = ImageShape::Disc, .offset = {0.0f, 0.41f}, .size = {0.9f, 0.16f}, .fill = sand},
      {.shape = ImageShape::Starburst, .offset = {0.0f, -0.2f}, .size = {0.95f, 0.5f}, .fill = palette::green,
       .points = 8, .innerRatio = 0.35f},
      {.shape = ImageShape::Disc, .offset = {-0.06f, -0.12f}, .size = {0.1f, 0.07f}, .fill = bark},
      {.shape = ImageShape::Disc, .offset = {0.06f, -0.12f}, .size = {0.1f, 0.07f}, .fill = bark},
  }};
}

// The palms stand in the bottom right corner, under the scoreboard and well
// away from the way back.
Object& addPalm(Scene& scene, const char* name, float fromRight) {
  Object& palm = scene.create(name);
  palm.add<UiRect>(UiRectSettings{.anchor = {1, 1}, .offset = {-fromRight, -200}, .size = {240, 340}});
  palm.add<Image>(palmTree());
  return palm;
}

// The second credit's text: one line per library, on a panel.
Object& addLibraries(Scene& scene) {
  Object& list = scene.create("credit2Text");
  const float height = kLibraryRow * float(std::size(kLibraries)) + 30.0f;
  list.add<UiRect>(UiRectSettings{.offset = {kCreditsX, kLibrariesTop + height / 2}, .size = {860, height}});
  list.add<Panel>(PanelSettings{.fill = palette::purple});
  for (size_t i = 0; i < std::size(kLibraries); ++i)
    addLabel(scene, "library[" + std::to_string(i) + "]", &list,
             {.anchor = {0.5f, 0.0f}, .offset = {0, 15 + kLibraryRow * (float(i) + 0.5f)}, .size = {820, kLibraryRow}},
             {.text = kLibraries[i], .size = kLabelFloor});
  return list;
}

} // namespace

void buildCredits(Scene& scene) {
  MenuManager& menu = addMenuManager(scene);
  // This scene carries no GlobalScore: the scoreboard shows the score
  // statics as the last race left them. A reload from the save here would
  // bring back the previous race's score after a race without any, and
  // would drop a mystery-box bonus that no zone score stored after it.
  auto& roll = scene.create("creditManager").add<CreditManager>();
  auto& board = scene.create("scoreManager").add<ScoreManager>();

  for (const LabelRow& row : kLabels) {
    Object& label = addLabel(scene, row.name, nullptr, {.offset = {row.x, row.y}, .size = {row.width, row.height}},
                             {.text = row.text, .size = row.size, .colour = row.colour});
    if (row.credit) roll.*row.credit = &label;
    if (row.score) board.*row.score = &label;
  }
  roll.credit2Text = &addLibraries(scene);

  for (const ScoreRow& row : kScores) {
    Object& number = addLabel(scene, row.name, nullptr, {.offset = {kScoresX, row.y}, .size = {520, 130}},
                              {.text = "", .size = 96.0f});
    number.add<Panel>(PanelSettings{.fill = palette::orange});
    board.*row.field = &number;
  }

  // The palms and the way back are shared by the roll and the scoreboard.
  Object& palm1 = addPalm(scene, "palm1", 420);
  Object& palm2 = addPalm(scene, "palm2", 150);
  Object& goBack =
      addButton(scene, "goBack", nullptr, {.anchor = {0.5f, 1.0f}, .offset = {0, -100}, .size = {440, 140}},
                "Back to menu", menu, "LoadMainMenu");
  roll.palm1 = board.palm1 = &palm1;
  roll.palm2 = board.palm2 = &palm2;
  roll.goBack = board.goBack = &goBack;

  // Both sequences switch these on one by one, so each starts hidden.
  for (Object* shown : {roll.credit1, roll.credit1Text, roll.credit2, roll.credit2Text, board.scoreboardText,
                        board.highscoreTitle, board.myHighscore, board.lastGameText, board.lastGameScore, &palm1,
                        &palm2, &goBack})
    shown->setActive(false);

  addLoadingOverlay(scene, menu);
}

} // namespace gg
