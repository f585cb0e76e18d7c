// The upgrade screen's parts on their own: the purchase flip-book, the lightning backdrop's
// timing (on the canvas and in the world), and the width of the shuriken list.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "app/RegisterAll.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/ShurikenManager.h"
#include "progress/PlayerStats.h"
#include "storage/ObfuscatedFile.h"
#include "support/TempDir.h"
#include "ui/LoadShurikenButtons.h"
#include "ui/ShurikenButton.h"
#include "ui/UpgradeAnimation.h"
#include "ui/UpgradePanelBackground.h"
#include "ui/WinUpgradePanelBackground.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Builds a component the way a template would: its settings are read before it joins the object,
// so they are in place when AddComponent runs. The object takes ownership, and the returned
// pointer is only borrowed.
template <typename T>
T* AddFrom(engine::GameObject* go, const nlohmann::json& data) {
  auto c = std::make_unique<T>();
  engine::Templates::Deserialize(*c, engine::Fields(data, "test"));
  return static_cast<T*>(go->AddComponent(std::move(c)));
}

class UpgradeScreenPartsTest : public ::testing::Test {
 protected:
  // The time scale is static and one test sets it to zero, so it is reset on both sides of a test
  // to keep the freeze from leaking into the next one.
  void SetUp() override { engine::Time::Reset(); }
  void TearDown() override {
    world.Clear();
    engine::Time::Reset();
  }
  engine::World world;
};

TEST_F(UpgradeScreenPartsTest, TheFlipBookRunsOnceOnRealTimeThenCallsBackAndHides) {
  engine::GameObject* go = world.CreateGameObject("Anim");
  go->AddComponent<engine::Image>();
  nlohmann::json frames = nlohmann::json::array();
  for (int i = 0; i < 6; ++i) frames.push_back("ui/upgrade_anim_" + std::to_string(i));
  auto* anim = AddFrom<UpgradeAnimation>(go, {{"animationImages", frames}, {"framesPerSecond", 15}});
  world.Frame(kFrame, false);
  engine::Time::timeScale = 0.0f;  // menus are frozen; the animation still runs

  int calls = 0, framesTaken = 0;
  anim->PlayAnimation([&] { ++calls; });
  // At 60 steps a second the expected 0.4 s is 24 frames; the cap of 100 only stops the loop from
  // hanging if the animation never ends.
  while (anim->isPlaying && framesTaken < 100) {
    world.Frame(kFrame, false);
    ++framesTaken;
  }
  // Six images at 15 a second: the last is passed after six frame periods (0.4 s).
  EXPECT_NEAR(framesTaken * kFrame, 6.0f / 15.0f, 3 * kFrame);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(go->activeSelf());
  // The index rests on the last image instead of running on to 6 or wrapping to 0.
  EXPECT_EQ(anim->frame(), 5);
  EXPECT_EQ(anim->image->sprite(), engine::Sprites::Get("ui/upgrade_anim_5"));

  // Played again with no callback, it finishes and stays where it is.
  go->SetActive(true);
  anim->PlayAnimation(nullptr);
  // Forty frames are about 0.67 s, well past the 0.4 s one run needs, and the time scale is still
  // zero here.
  for (int i = 0; i < 40; ++i) world.Frame(kFrame, false);
  EXPECT_FALSE(anim->isPlaying);
  EXPECT_TRUE(go->activeSelf());
  // Still one call: the callback of the first run must not be kept for the second.
  EXPECT_EQ(calls, 1);
}

TEST_F(UpgradeScreenPartsTest, AFlashHoldsOnlyForWhatIsLeftOfItsHoldTimeAfterTheWait) {
  struct Case {
    float wait, hold;
    float expectedSeconds;  // how long the lit frame stays up
  };
  // The hold counts down from the moment it is drawn: a wait longer than the hold leaves one
  // frame of flash, a shorter one leaves the difference.
  for (const Case c : {Case{0.5f, 0.2f, kFrame}, Case{0.1f, 0.5f, 0.4f}, Case{0.3f, 0.3f, kFrame}}) {
    // Each case gets its own world, so no backdrop or flash count carries over from the case
    // before.
    engine::World w;
    engine::GameObject* go = w.CreateGameObject("Backdrop");
    auto* image = go->AddComponent<engine::Image>();
    // Minimum and maximum are equal, so the random ranges shrink to one known wait and one known
    // hold.
    auto* bg = AddFrom<UpgradePanelBackground>(
        go, {{"backgroundTexture", "ui_backgrounds/upgrade_bg"},
             {"lightningTexture", {"ui_backgrounds/upgrade_bg_flash_0", "ui_backgrounds/upgrade_bg_flash_1"}},
             {"nextFlashMin", c.wait},
             {"nextFlashMax", c.wait},
             {"flashTimeMin", c.hold},
             {"flashTimeMax", c.hold}});
    const engine::Sprite* calm = engine::Sprites::Get("ui_backgrounds/upgrade_bg");
    int lit = 0;
    // The start of the second flash shows that the first is complete. The limit of 120 frames is
    // two seconds, longer than two waits and a hold in each case.
    for (int i = 0; i < 120 && bg->flashCount() < 2; ++i) {
      w.Frame(kFrame, false);
      // Either lightning picture may come up, so a lit frame is recognised by not being the calm
      // one. This also leaves out the calm frames between the two flashes.
      if (bg->flashCount() == 1 && image->sprite() != calm) ++lit;
    }
    EXPECT_EQ(bg->flashCount(), 2) << c.wait << " " << c.hold;
    // The tolerance of one and a half frames absorbs rounding: for 0.4 s, or 24 frames, it accepts
    // 23 to 25.
    EXPECT_NEAR(lit * kFrame, c.expectedSeconds, 1.5f * kFrame) << c.wait << " " << c.hold;
    w.Clear();
  }
}

TEST_F(UpgradeScreenPartsTest, TheWorldBackdropFlashesOnItsSpriteRenderer) {
  engine::GameObject* go = world.CreateGameObject("WorldBackdrop");
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  AddFrom<WinUpgradePanelBackground>(go, {{"backgroundTexture", "ui_backgrounds/upgrade_bg"},
                                          {"lightningTexture", {"ui_backgrounds/upgrade_bg_flash_2"}},
                                          {"nextFlashMin", 0.05f},
                                          {"nextFlashMax", 0.05f},
                                          {"flashTimeMin", 0.5f},
                                          {"flashTimeMax", 0.5f}});
  // One frame is about 0.017 s, still inside the 0.05 s wait, so the calm picture is up. Six more
  // bring the total to about 0.117 s, past the wait and long before the 0.5 s hold runs out.
  world.Frame(kFrame, false);
  EXPECT_EQ(renderer->sprite(), engine::Sprites::Get("ui_backgrounds/upgrade_bg"));
  for (int i = 0; i < 6; ++i) world.Frame(kFrame, false);
  EXPECT_EQ(renderer->sprite(), engine::Sprites::Get("ui_backgrounds/upgrade_bg_flash_2"));
}

class ShurikenListWidthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    RegisterAllComponents();
    // The file is a member so that it outlives PlayerStats, which is shut down in TearDown before
    // the members are destroyed.
    file = std::make_unique<ObfuscatedFile>("progress", saves.path());
    PlayerStats::Init(*file);
  }
  void TearDown() override {
    // The buttons go first, while the managers they were built from still exist.
    world.Clear();
    ShurikenManager::Shutdown();
    PlayerStats::Shutdown();
    engine::Log::SetQuiet(false);
  }
  // Declared before the file because members are destroyed in reverse order, so the file goes
  // before its directory.
  testsupport::TempDir saves;
  std::unique_ptr<ObfuscatedFile> file;
  engine::World world;
};

TEST_F(ShurikenListWidthTest, TenDesignsWithPaddingsOfTwentyMakeAListThreeHundredAndEightyWide) {
  ShurikenList catalogue;
  for (int id = 0; id < 10; ++id)
    catalogue.shurikens.push_back({"Animations/shuriken_star", "shuriken/trail_star", false, id});
  ShurikenManager::InitializeWith(catalogue);
  ShurikenManager::UnlockNewShuriken(6);

  engine::GameObject* viewport = world.CreateGameObject("Viewport");
  viewport->AddComponent<engine::RectTransform>();
  engine::GameObject* listObject = world.CreateGameObject("List", &viewport->transform());
  // The starting width of 50 is deliberately not the expected one, so the check below can only
  // pass if the list resized itself; the height of 34 has to survive.
  listObject->AddComponent<engine::RectTransform>()->SetSizeDelta({50, 34});
  AddFrom<engine::HorizontalLayoutGroup>(listObject, {{"padding", {{"left", 20}, {"right", 20}}}, {"spacing", 4}});
  auto* list = AddFrom<LoadShurikenButtons>(listObject, {{"shurikenButtonPrefab", "UI/ShurikenButton"}});
  list->UpdateShurikenList();

  ASSERT_EQ(list->buttonList.size(), 10u);
  // The paddings take 40 of the 380, which leaves 340, or 34 for each of the ten designs.
  EXPECT_EQ(listObject->GetComponent<engine::RectTransform>()->sizeDelta(), (engine::Vec2{380, 34}));
  // Design 0 is open without any unlock call here, and 6 was unlocked above; the other eight must
  // be locked.
  for (const ShurikenButton* b : list->buttonList)
    EXPECT_EQ(b->locked(), b->m_shurikenData.id != 0 && b->m_shurikenData.id != 6) << b->m_shurikenData.id;
  // Built once: asking again refreshes the locks and adds no buttons.
  ShurikenManager::UnlockNewShuriken(7);
  list->UpdateShurikenList();
  EXPECT_EQ(list->buttonList.size(), 10u);
  // The children are counted as well as the list, so a button object created but not listed would
  // be noticed.
  EXPECT_EQ(listObject->transform().childCount(), 10);
  EXPECT_FALSE(list->buttonList[7]->locked());
  EXPECT_EQ(list->selectedButton, list->buttonList[0]);
}

}  // namespace
