// The settings screen of the real scene: the stored scheme applied when it opens, the sound and
// music switches with their marks, a panel without the optional parts, and the gift's texts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Templates.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "player/NinjaInput.h"
#include "services/MusicManager.h"
#include "services/SoundEffects.h"
#include "support/SceneFixture.h"
#include "ui/AskToRatePanel.h"
#include "ui/SettingsPanel.h"
#include "ui/SettingsSwipeButton.h"

namespace {

// The tests load the scene, open its settings panel or build a bare one, and judge the result from
// outside: stored preferences, the mute state, the input's scheme and which named child objects
// are active. Preferences and mute state are reached through static calls and so are shared by
// whatever runs in the process. LoadScene has to come before Open, because Open and Part both work
// through the loaded scene's gm.
class SettingsPanelTest : public testsupport::SceneFixture {
 protected:
  // Fixes the language before a scene loads, so the gift's label and the text formatted for
  // comparison come from the same language.
  void SetUp() override { engine::Localization::Init("en"); }
  void Open() {
    gm->MainMenuToSettings();
    Frame();
    Frame();  // the scheme is applied one frame after opening
  }
  // Gives null when the path is missing below Frame. The callers use the result at once, so the
  // paths they pass must exist in the scene's panel.
  engine::GameObject* Part(const std::string& path) const {
    engine::Transform* t = gm->settingsPanel->transform().Find("Frame/" + path);
    return t ? &t->gameObject() : nullptr;
  }
  bool SwipeActive(const char* name) const { return Part(name)->GetComponent<SettingsSwipeButton>()->isActive(); }
};

TEST_F(SettingsPanelTest, OpeningAppliesTheStoredSchemeAndStoresItAgain) {
  struct Case {
    int stored;  // -1: no key
    bool left, right;
    SwipeDetectScreen scheme;
    int written;
  };
  // A missing key and the unknown value 7 both fall back to the left scheme and are written back
  // as 0. With 2 neither side button is active.
  const Case cases[] = {{-1, true, false, SwipeDetectScreen::Left, 0},
                        {1, false, true, SwipeDetectScreen::Right, 1},
                        {2, false, false, SwipeDetectScreen::All, 2},
                        {7, true, false, SwipeDetectScreen::Left, 0}};
  for (const Case& c : cases) {
    LoadScene();
    // Stored after start-up, as by another panel, so only the opening applies it.
    if (c.stored < 0)
      engine::Preferences::DeleteKey("SWIPETYPE");
    else
      engine::Preferences::SetInt("SWIPETYPE", c.stored);
    Open();
    EXPECT_EQ(SwipeActive("LeftSwipe"), c.left) << c.stored;
    EXPECT_EQ(SwipeActive("RightSwipe"), c.right) << c.stored;
    EXPECT_EQ(gm->ninjaInput->swipeDetectScreen, c.scheme) << c.stored;
    // The default of -1 tells a key that was not written from a stored 0.
    EXPECT_EQ(engine::Preferences::GetInt("SWIPETYPE", -1), c.written) << c.stored;
    // Each case needs a fresh scene. The test framework calls TearDown once more after the body,
    // so it has to bear a second call.
    TearDown();
  }
}

TEST_F(SettingsPanelTest, MusicAndSoundSwitchesFlipAndTheirMarksFollow) {
  LoadScene();
  Open();
  for (const char* which : {"MusicButton", "SoundButton"}) {
    const bool music = std::string(which) == "MusicButton";
    auto muted = [&] { return music ? MusicManager::IsMusicMuted() : SoundEffects::IsSoundMuted(); };
    auto on = [&] { return Part(std::string(which) + "/On")->activeSelf(); };
    auto off = [&] { return Part(std::string(which) + "/Off")->activeSelf(); };
    // Read rather than assumed: the checks then hold from either state, and the second toggle puts
    // it back.
    const bool before = muted();
    EXPECT_EQ(on(), !before);
    gm->settingsPanel->OnMessage(music ? "ToggleMusic" : "ToggleSound");
    EXPECT_EQ(muted(), !before) << which;
    EXPECT_EQ(on(), before);
    EXPECT_EQ(off(), !before);
    gm->settingsPanel->OnMessage(music ? "ToggleMusic" : "ToggleSound");
    EXPECT_EQ(muted(), before) << which;
    EXPECT_EQ(on(), !before);
    EXPECT_EQ(off(), before);
  }
}

TEST_F(SettingsPanelTest, APanelWithoutTheOptionalPartsSkipsTheirDisplays) {
  LoadScene();
  const nlohmann::json bare = {{"name", "BareSettings"},
                               {"components", {{{"type", "RectTransform"}}, {{"type", "SettingsPanel"}}}}};
  auto* go = engine::Templates::InstantiateJson(*world, bare, "test", gm->settingsPanel->transform().parent());
  ASSERT_NE(go, nullptr);
  auto* panel = go->GetComponent<SettingsPanel>();
  Frame();
  Frame();
  // The paired toggles undo themselves. SetRightSwipe is the last scheme message, hence the 1
  // expected below.
  for (const char* m : {"ToggleMusic", "ToggleMusic", "ToggleSound", "ToggleSound", "SetSwipeToJump", "SetTapToJump",
                        "SetRightSwipe", "ToggleCameraShake", "ToggleCameraShake", "ResetBindings"})
    panel->OnMessage(m);
  EXPECT_EQ(engine::Preferences::GetInt("SWIPETYPE"), 1);
  EXPECT_FALSE(panel->rebinding());
}

TEST_F(SettingsPanelTest, TheFreeGiftShowsTwoInItsMessageAndItsGemLabel) {
  LoadScene();
  gm->ShowFreeGiftBeforeRatePanel();
  Frame();
  engine::Transform& root = gm->freeGiftBeforeRatePanel->transform();
  std::vector<engine::Text*> texts;
  root.gameObject().GetComponentsInChildren(texts);
  // Gathered over every text, so neither the order of the children nor other labels matter.
  bool message = false, gems = false;
  for (engine::Text* t : texts) {
    message = message || t->text() == engine::Localization::Format("FREE_GIFT_MESSAGE", 2);
    gems = gems || t->text() == "2";
  }
  EXPECT_TRUE(message);
  EXPECT_TRUE(gems);
}

}  // namespace
