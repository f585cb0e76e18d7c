// The hint over a blocked ninja, in the real scene: a run of the first mission with a real
// section of crates laid in front of the ninja. The hint waits a second, names the keys or
// buttons of the device in use (and a rebinding), makes no sound, and goes when the ninja moves.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/LevelManager.h"
#include "level/SectionPlacement.h"
#include "player/Ninja.h"
#include "player/NinjaInput.h"
#include "services/AudioTrace.h"
#include "support/SceneFixture.h"
#include "ui/BlockerHint.h"
#include "ui/GamePanel.h"

namespace {

class BlockerHintTest : public testsupport::SceneFixture {
 protected:
  void SetUp() override {
    engine::Localization::Init("en");
    LoadScene();
    renderer = std::make_unique<engine::Renderer>(*world);
    ASSERT_TRUE(renderer->Open(engine::RenderDevice::Backend::Offscreen, 1280, 720));
    engine::Preferences::SetInt(GameManager::FIRST_GAME_KEY, 1);  // no control choice on top
    const MissionData first = gm->missionList.missions[static_cast<size_t>(gm->missionList.GetMissionAtIndex(0))];
    gm->MainMenuToShowIntro(0, first, 0, 0);
    gm->gamePanel->StartPlayingButton();
    engine::Transform* t = gm->gamePanel->transform().Find("BlockerHint");
    ASSERT_NE(t, nullptr);
    hint = t->gameObject().GetComponent<BlockerHint>();
    ASSERT_NE(hint, nullptr);
    ninja = Ninja::_instance;
    ASSERT_NE(ninja, nullptr);
    AudioTrace::Enable(true);
    AudioTrace::Clear();
  }
  void TearDown() override {
    AudioTrace::Enable(false);
    renderer.reset();
    SceneFixture::TearDown();
  }
  /// A picture for people to look at, in the build's screenshots folder.
  void Shot(const std::string& name) {
    const auto d = std::filesystem::path(TOBIKAGE_BINARY_DIR) / "screenshots" / "hud";
    std::filesystem::create_directories(d);
    EXPECT_TRUE(renderer->SavePNG((d / name).string()));
  }
  /// Lays the crates' section so that its first crate stands `ahead` units before the ninja.
  void LayCrates(float ahead) {
    const std::vector<std::uint8_t> bytes = LevelManager::LoadSectionResource("VeryEasyCrates");
    ASSERT_FALSE(bytes.empty());
    std::vector<LevelItem*> items;
    const float crateX = 4.0f;  // the first crate's x in the section
    ASSERT_TRUE(SectionPlacement::Place(bytes, "VeryEasyCrates",
                                        {ninja->transform().position().x + ahead - crateX, -1.0f}, items)
                    .ok);
    SectionPlacement::Link(items);
  }
  /// Frames until the ninja stands blocked; the number of frames it took, or -1.
  int FramesUntilBlocked(int limit) {
    for (int i = 0; i < limit; ++i) {
      if (BlockerHint::NinjaBlocked(*ninja)) return i;
      Frame();
      EXPECT_FALSE(hint->showing()) << "frame " << i << " before the ninja was blocked";
    }
    return -1;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  std::unique_ptr<engine::Renderer> renderer;
  BlockerHint* hint = nullptr;
  Ninja* ninja = nullptr;
};

TEST_F(BlockerHintTest, ShowsOverTheBlockedNinjaAfterASecondWithTheDevicesKeysAndGoesWhenItMovesOn) {
  Frames(90);  // the intro fall: Idle, but not blocked
  EXPECT_FALSE(hint->showing());
  LayCrates(1.0f);
  ASSERT_GE(FramesUntilBlocked(120), 0) << "the crate should stop the ninja";
  const size_t soundsBefore = AudioTrace::entries().size();
  Frames(50);
  EXPECT_FALSE(hint->showing()) << "not before a second";
  Frames(15);
  ASSERT_TRUE(hint->showing());
  // Nothing pressed for play yet: the keys beside the gesture's words, on a machine with keys.
  EXPECT_EQ(hint->text(), "Jump or throw!\nUp: jump · Right: throw");
  Shot("blocker_hint_nothing_pressed.png");
  EXPECT_EQ(AudioTrace::entries().size(), soundsBefore) << "the hint makes no sound";

  // Over the ninja's head, wherever the camera has it.
  const engine::Camera* camera = engine::Camera::main();
  const engine::Vec2 feet = camera->WorldToScreenPoint(ninja->transform().position());
  const engine::Rect r = hint->gameObject().GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_NEAR(r.x + r.w / 2, feet.x, 2.0f);
  EXPECT_NEAR(r.y - feet.y, 0.3f * camera->pixelsPerWorldUnit(), 2.0f) << "its bottom just over the head";

  // A key that does nothing still makes the keyboard the device: the hint names its keys.
  Frame([] { engine::Input::FeedKey(SDL_SCANCODE_F5, true); });
  Frame([] { engine::Input::FeedKey(SDL_SCANCODE_F5, false); });
  EXPECT_EQ(hint->text(), "Jump or throw!\nUp: jump · Right: throw");
  Shot("blocker_hint_keys.png");
  ASSERT_EQ(gm->ninjaInput->Rebind(InputAction::Jump, false, 0, "K"), NinjaInput::RebindResult::Done);
  Frame();
  EXPECT_EQ(hint->text(), "Jump or throw!\nK: jump · Right: throw");
  Frame([] { engine::Input::FeedButton(0, SDL_CONTROLLER_BUTTON_Y, true); });
  Frame([] { engine::Input::FeedButton(0, SDL_CONTROLLER_BUTTON_Y, false); });
  EXPECT_EQ(hint->text(), "Jump or throw!\nA: jump · X: throw");
  EXPECT_TRUE(hint->showing());

  // A jump over the crate: the hint goes as soon as the ninja moves.
  Frame([] { engine::Input::FeedButton(0, SDL_CONTROLLER_BUTTON_A, true); });
  int frames = 0;
  while (hint->showing() && frames < 10) {
    Frame();
    ++frames;
  }
  EXPECT_FALSE(hint->showing());
  EXPECT_LE(frames, 3);
  EXPECT_NE(ninja->state(), NinjaState::Idle);
}

TEST_F(BlockerHintTest, GermanAndFrenchTextsAndNoHintWhileThePauseScreenFreezesTheRun) {
  Frames(90);
  LayCrates(1.0f);
  ASSERT_GE(FramesUntilBlocked(120), 0);
  Frame([] { engine::Input::FeedKey(SDL_SCANCODE_F5, true); });
  for (const auto& [lang, text] :
       std::vector<std::pair<const char*, const char*>>{{"de", "Springen oder werfen!\n↑: springen · →: werfen"},
                                                        {"fr", "Saute ou lance !\n↑ : sauter · → : lancer"}}) {
    engine::Localization::Init(lang);
    NinjaInput::_instance->ResetBindings();  // any change of the bindings rewrites the text
    Frames(70);
    EXPECT_EQ(hint->text(), text) << lang;
    Shot(std::string("blocker_hint_") + lang + ".png");
  }
  Back();  // the pause screen
  Frame();
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  EXPECT_FALSE(hint->showing());
}

}  // namespace

namespace {

TEST_F(BlockerHintTest, NoHintOnceTheRunIsWon) {
  Frames(90);
  LayCrates(1.0f);
  ASSERT_GE(FramesUntilBlocked(120), 0);
  Frames(70);
  ASSERT_TRUE(hint->showing());
  ninja->TriggerWinFlag();  // the ninja may stand still through its win
  Frame();
  EXPECT_FALSE(hint->showing());
}

}  // namespace
