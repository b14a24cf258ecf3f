// The settings panel over the main menu: what it saves, what it changes in
// the sound, what the back key does with it, and how it is laid out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scene_table.h"
#include "platform/audio.h"
#include "platform/audio_source.h"
#include "platform/drift.h"
#include "platform/object.h"
#include "platform/ui/text.h"
#include "platform/render/palette.h"
#include "platform/sdl/press_tracker.h"
#include "platform/sdl/window.h"
#include "platform/ui/button.h"
#include "shell/scene_index.h"
#include "shell/settings/player_settings.h"
#include "tests/harness.h"
#include "tests/render/picture_checks.h"
#include "tests/render/png_reader.h"
#include "tests/screen_check.h"
#include "tests/store/scratch_folder.h"

namespace gg {
namespace {

// Presses controls by object path in scenes run by the test harness and checks what follows in the
// store, the sound levels, the text sizes, the scenery and the buzzes. A setting that must hold
// from the first frame is written to the store before the launch, while the panel tests launch
// first and then open the panel with the gear. The assertion in press() returns from press()
// alone, so after a failed press the calling test carries on and its later checks may fail too.
void press(test::Harness& h, const char* name) { ASSERT_TRUE(h.object(name).get<Button>()->press()) << name; }

// One row of the table: what goes into the store, what must come out, and whether a diagnostic
// line is due. Fields not named in `want` keep the defaults of PlayerSettings, so a row spells out
// just what differs.
struct SavedCase {
  const char* name;
  std::vector<std::pair<const char*, int32_t>> saved;
  PlayerSettings want;
  bool damagedLine;
};

// The last row holds two values out of range, 250 and -1, next to a good one. Both bad values must
// come back as defaults while largerText stays 1, so one damaged entry does not cost its
// neighbours.
const SavedCase kSavedCases[] = {
    {"NothingSavedIsTheDefaults", {}, {}, false},
    {"SavedValuesAreRead", {{"musicVolume", 30}, {"captions", 1}, {"haptics", 0}},
     {.musicVolume = 30, .captions = 1, .haptics = 0}, false},
    {"OutOfRangeFallsBackToTheDefault", {{"effectsVolume", 250}, {"muteAll", -1}, {"largerText", 1}},
     {.largerText = 1}, true},
};

class SavedSettings : public testing::TestWithParam<SavedCase> {};

TEST_P(SavedSettings, ReadEachRowOrItsDefault) {
  test::Harness h{gameScenes()};
  // No scene is launched here: the store is filled and then read straight through loadSettings.
  for (const auto& [name, value] : GetParam().saved) h.store.writeSetting(name, value);
  PlayerSettings got;
  // Loading and reporting both run inside the capture, so a line written by either is counted.
  const auto lines = test::diagnosticsDuring([&] {
    got = loadSettings(h.store);
    reportDamagedSettings(h.store);
  });
  // The table's member pointers drive the comparison, so a setting added to settingRows() is
  // checked without a change here.
  for (const SettingRow& row : settingRows()) EXPECT_EQ(got.*row.field, GetParam().want.*row.field) << row.name;
  // The count is exact: the row with two damaged values must still give one line, not two.
  EXPECT_EQ(lines.size(), GetParam().damagedLine ? 1u : 0u);
}

// The row's name becomes the test's name, so it must be unique and hold only letters, digits or
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Settings, SavedSettings, testing::ValuesIn(kSavedCases),
                         [](const testing::TestParamInfo<SavedCase>& c) { return std::string(c.param.name); });

TEST(SettingsPanel, VolumesAndMuteReachTheSoundsThatStartAfterwards) {
  test::Harness h{gameScenes()};
  h.launch(scenes::MainMenu);
  press(h, "settingsGear");
  // A press moves a level by ten points: four presses take the music from 100 to 60, a gain of
  // 0.6, and one takes the effects to 90.
  for (int i = 0; i < 4; ++i) press(h, "settings/panel/lowerMusic");
  press(h, "settings/panel/lowerEffects");
  EXPECT_FLOAT_EQ(h.audio.levels().gain(SoundKind::music), 0.6f);
  EXPECT_FLOAT_EQ(h.audio.levels().gain(SoundKind::effect), 0.9f);
  // The store keeps whole percents while the mixer's gain is a fraction, so the same level reads
  // 60 here and 0.6 above.
  EXPECT_EQ(h.store.readSetting("musicVolume"), 60);
  // Muting has to bring both kinds to exactly zero, whatever their own levels are.
  press(h, "settings/panel/switchMuteAll");
  EXPECT_EQ(h.audio.levels().gain(SoundKind::music), 0.0f);
  EXPECT_EQ(h.audio.levels().gain(SoundKind::effect), 0.0f);
  // The bars stop at silence and at the game's own level.
  press(h, "settings/panel/switchMuteAll");
  // The effects stand at 90, so the first press reaches 100 and the other eleven must change
  // nothing.
  for (int i = 0; i < 12; ++i) press(h, "settings/panel/raiseEffects");
  EXPECT_EQ(h.store.readSetting("effectsVolume"), 100);
  // From 60, six presses reach 0 and six more must not push the stored value below it.
  for (int i = 0; i < 12; ++i) press(h, "settings/panel/lowerMusic");
  EXPECT_EQ(h.store.readSetting("musicVolume"), 0);
  // The menu's music source must count as music, or the music level would not govern it.
  EXPECT_EQ(h.object("musicDJ").get<AudioSource>()->soundKind(), SoundKind::music);
}

TEST(SettingsPanel, TheBackKeyClosesItAndOnlyIt) {
  test::Harness h{gameScenes()};
  h.launch(scenes::MainMenu);
  EXPECT_EQ(backControl(h.scene()), nullptr) << "the menu itself has no back control";
  press(h, "settingsGear");
  // The lookup must now find the panel's own key. Pressing what it returns stands in for the back
  // key.
  Button* back = backControl(h.scene());
  ASSERT_EQ(back, h.object("settings/panel/back").get<Button>());
  back->press();
  // Closing switches the panel off but keeps the object, which can still be looked up by name.
  EXPECT_FALSE(h.object("settings").activeInScene());
  EXPECT_EQ(backControl(h.scene()), nullptr);
}

TEST(SettingsPanel, TheGearShowsFromTheStartAndThePanelTakesTheTapsOverTheMenu) {
  test::Harness h{gameScenes()};
  h.launch(scenes::MainMenu);
  EXPECT_TRUE(h.object("settingsGear").activeInScene());
  // Eleven seconds at 60 frames a second pass the end of the menu's ten-second reveal, so quitGame
  // is on screen and could take the tap.
  h.frames(11 * 60);
  press(h, "settingsGear");
  const Layout layout({1920, 1080});
  // The root object "settings" is itself a button lying over the menu, so a tap at the centre of
  // quitGame lands on it and cannot quit the game.
  EXPECT_EQ(layout.buttonAt(h.scene(), layout.rectOf(h.object("quitGame")).centre()),
            h.object("settings").get<Button>());
  // That covering button must still give way to the panel's own keys, or it would swallow the taps
  // meant for the switches.
  EXPECT_EQ(layout.buttonAt(h.scene(), layout.rectOf(h.object("settings/panel/switchCaptions")).centre()),
            h.object("settings/panel/switchCaptions").get<Button>());
}

TEST(SettingsPanel, ItsWordsFitAndItsKeysKeepClearAtEveryLandscapeShape) {
  test::Harness h{gameScenes()};
  h.launch(scenes::MainMenu);
  press(h, "settingsGear");
  for (glm::ivec2 window : test::kLandscapeWindows) {
    SCOPED_TRACE(test::describe(window));
    // One open panel serves every window shape: the layout is worked out from the scene and the
    // window size, with no relaunch in between.
    const Layout layout(window);
    const auto spilt = test::unreadableLabels(h.scene(), layout);
    EXPECT_TRUE(spilt.empty()) << "labels a player cannot read:" << test::joined(spilt);
    // Only the panel's own keys count: the menu beneath is shaded off.
    const auto crowded = test::crowdedWithin(h.scene(), layout, "settings/panel", {"settings/panel/title"});
    EXPECT_TRUE(crowded.empty()) << "parts crowd each other:" << test::joined(crowded);
  }
}

TEST(SettingsPicture, ThePanelShowsItsBarsAndSwitches) {
  constexpr glm::ivec2 kPicture{960, 540};
  // The window is opened first, so a build that cannot draw off screen skips before any scene is
  // launched.
  const auto window = Window::open({.size = kPicture, .offscreen = true});
  if (!window) GTEST_SKIP() << "no off-screen drawing in this build";
  test::Harness h{gameScenes()};
  h.launch(scenes::MainMenu);
  press(h, "settingsGear");
  // One press takes the music from 100 to 90, so the picture is of a panel that has been used.
  press(h, "settings/panel/lowerMusic");
  h.frames(1);
  // No advert card is drawn. The cast gives the null pointer its type.
  window->draw(h.scene(), static_cast<const AdvertCard*>(nullptr));
  const auto png = test::picturePath("gg_settings.png");
  ASSERT_TRUE(window->saveScreenshot(png));
  const auto picture = test::readStoredPng(png);
  // The pixel counts below are absolute, so they mean something only at this picture size.
  ASSERT_EQ(picture.size, kPicture);
  // At half size: the purple panel, five pink switches of about 270 x 55,
  // the red close key and the two green bars.
  EXPECT_GT(test::pixelsNear(picture.rgba, palette::purple), 300 * 200) << "the panel is missing";
  // Five switches of 270 x 55 cover about 74250 pixels and the floor is 35000, which leaves room
  // for their lettering and edges.
  EXPECT_GT(test::pixelsNear(picture.rgba, palette::pink), 5 * 200 * 35) << "the switches are missing";
  EXPECT_GT(test::pixelsNear(picture.rgba, palette::red), 200 * 35) << "the close key is missing";
  EXPECT_GT(test::pixelsNear(picture.rgba, palette::green), 2 * 150 * 20) << "the volume bars are missing";
}

} // namespace
} // namespace gg

namespace gg {
namespace {

TEST(LargerText, EveryScenesLabelsGrowAStepAndStillFit) {
  for (int scene = 0; scene < scenes::Count; ++scene) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    test::Harness plain{gameScenes()};
    plain.launch(scene);
    test::Harness larger{gameScenes()};
    // Written before the launch, so the scene is built with larger text from the start. The plain
    // harness has a store of its own and keeps the default.
    larger.store.writeSetting("largerText", 1);
    larger.launch(scene);
    larger.frames(12 * 60); // past every reveal
    // Counts the labels that grew. One is enough for a scene to pass, so texts that keep their
    // size are allowed.
    int grown = 0;
    // Objects are paired by index, which relies on both launches building the same scene in the
    // same order.
    for (std::size_t i = 0; i < plain.scene().objects().size(); ++i) {
      const Text* before = plain.scene().objects()[i]->get<Text>();
      const Text* after = larger.scene().objects()[i]->get<Text>();
      if (before && after && after->settings().size > before->settings().size) ++grown;
    }
    EXPECT_GT(grown, 0);
    for (glm::ivec2 window : test::kLandscapeWindows) {
      const auto spilt = test::unreadableLabels(larger.scene(), Layout(window));
      EXPECT_TRUE(spilt.empty()) << test::describe(window) << ": labels a player cannot read:" << test::joined(spilt);
    }
  }
}

TEST(LargerText, TheSwitchResizesTheScreenItIsSwitchedOnAtOnce) {
  test::Harness h{gameScenes()};
  h.launch(scenes::MainMenu);
  h.frames(2);
  press(h, "settingsGear");
  // These references stay on the live components, so the sizes read after the switch show that the
  // texts were changed in place.
  const Text& title = *h.object("settings/panel/title").get<Text>();
  const Text& entry = *h.object("playGame").get<Text>();
  // The sizes are copied before the press, since the references will show the new ones.
  const float titleSize = title.settings().size, entrySize = entry.settings().size;
  press(h, "settings/panel/switchLargerText");
  EXPECT_FLOAT_EQ(title.settings().size, titleSize * kLargerTextStep) << "the panel itself";
  EXPECT_FLOAT_EQ(entry.settings().size, entrySize * kLargerTextStep) << "the menu beneath";
  for (glm::ivec2 window : test::kLandscapeWindows) {
    const auto unread = test::unreadableLabels(h.scene(), Layout(window));
    EXPECT_TRUE(unread.empty()) << test::describe(window) << ":" << test::joined(unread);
  }
  // Switching off must bring back the first sizes. A step applied on top of the current size at
  // each switch would fail here.
  press(h, "settings/panel/switchLargerText");
  EXPECT_FLOAT_EQ(title.settings().size, titleSize);
  EXPECT_FLOAT_EQ(entry.settings().size, entrySize);
}

TEST(ReducedMotion, TheMenuScenerySlowsDown) {
  test::Harness h{gameScenes()};
  h.store.writeSetting("reducedMotion", 1);
  h.launch(scenes::MainMenu);
  test::Harness plain{gameScenes()};
  plain.launch(scenes::MainMenu);
  const Drift* slow = h.object("gasGiant").get<Drift>();
  const Drift* usual = plain.object("gasGiant").get<Drift>();
  // The speed is a rate and must be divided, while the bob is a duration and must be multiplied.
  // With a factor of 2, 10 degrees a second would become 5 and a bob of 4 seconds would take 8.
  EXPECT_FLOAT_EQ(slow->settings.degreesPerSecond * kReducedMotionSlowing, usual->settings.degreesPerSecond);
  EXPECT_FLOAT_EQ(slow->settings.bobSeconds, usual->settings.bobSeconds * kReducedMotionSlowing);
}

} // namespace
} // namespace gg

namespace gg {
namespace {

TEST(Haptics, EachFartBuzzesWithTheSettingOnAndNoneWithItOff) {
  for (const int haptics : {1, 0}) {
    SCOPED_TRACE(haptics ? "on" : "off");
    test::Harness h{gameScenes()};
    h.store.writeSetting("haptics", haptics);
    h.launch(scenes::Soundboard);
    h.frames(2); // the board's start plays no sound
    // Two keys of the page and the random key, each followed by a frame of its own, make three
    // separate plays and so three buzzes.
    for (const char* key : {"page1/sound1", "page1/sound2", "randomFart"}) {
      press(h, key);
      h.frames(1);
    }
    EXPECT_EQ(h.haptics.buzzes(), haptics ? 3 : 0);
  }
}

TEST(Haptics, TheMenuMusicIsNoFart) {
  test::Harness h{gameScenes()};
  h.launch(scenes::MainMenu);
  // One second of the menu, whose music source is of the music kind, must pass without a buzz. No
  // haptics setting is written, so the default applies.
  h.frames(60);
  EXPECT_EQ(h.haptics.buzzes(), 0);
}

} // namespace
} // namespace gg

namespace gg {
namespace {

TEST(ReducedMotion, TheRaceCameraStaysStillThroughAFartsShake) {
  for (const int reduced : {0, 1}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    test::Harness h{gameScenes()};
    h.store.writeSetting("reducedMotion", reduced);
    h.launch(scenes::Race);
    h.frames(2);
    Object& camera = h.object("raceCamera");
    // The resting place is copied once the scene has run two frames, and every later position is
    // measured from it.
    const glm::vec3 rest = camera.localPosition();
    h.object("cameraShaker").setActive(true);
    float furthest = 0.0f;
    // The largest distance over half a second is kept, because a shaking camera can pass through
    // its resting place on a single frame.
    for (int f = 0; f < 30; ++f) {
      h.frames(1);
      furthest = std::max(furthest, glm::length(camera.localPosition() - rest));
    }
    // Reduced motion allows no movement at all, hence the exact zero. Full motion must show a
    // visible shake, or the reduced case would prove nothing.
    if (reduced) EXPECT_EQ(furthest, 0.0f);
    else EXPECT_GT(furthest, 0.01f);
  }
}

} // namespace
} // namespace gg
