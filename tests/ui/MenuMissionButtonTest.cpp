// Main menu slots: the countdown texts, locking and unlocking on the clock, the video unlock
// (watched and skipped), the endless label hop and the review prompt.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/PlayerStats.h"
#include "services/AdsService.h"
#include "services/InHouseAdsService.h"
#include "storage/DateTime.h"
#include "storage/ObfuscatedFile.h"
#include "support/TempDir.h"
#include "ui/EndlessButton.h"
#include "ui/MainPanel.h"
#include "ui/MissionButton.h"
#include "ui/VideoPlayAnimation.h"

namespace {

// The tests drive a menu slot with a clock set by hand, so a countdown of hours is checked without
// waiting. Plain tests feed numbers to static helpers, while the fixture builds a small slot in
// its own world and wires a MissionButton to it from JSON. A fixture test locks the slot through
// its PlayerStats record, moves the clock, runs one frame and reads the button's state. The clock,
// preferences, ads service and PlayerStats are shared by the whole process, so TearDown has to
// undo them. The endless label has a separate world and needs none of them.
constexpr std::int64_t kSecond = DateTime::TicksPerSecond;

TEST(MenuCountdownTest, ComponentsAndTexts) {
  engine::Localization::Init("en");
  struct Case {
    std::int64_t remaining;
    bool available;
    int h, m, s;
    const char* text;
  };
  // Remaining time is in ticks and the sign decides: zero or more is still locked, below zero is
  // available. For 65 * 60 s the parts are 1, 5 and 0, and the text names hours and minutes. For
  // 25 h the hours part is 25 - 24 = 1, and the zero minutes are left out of the text.
  const Case cases[] = {
      {(65 * 60) * kSecond, false, 1, 5, 0, "1 h 5 min"},
      {(59 * 60 + 30) * kSecond, false, 0, 59, 30, "59 min 30 s"},
      {25 * 3600 * kSecond, false, 1, 0, 0, "1 h"},  // the hours component: days dropped
      {kSecond / 2, false, 0, 0, 0, "0 s"},          // the last second still counts down
      {0, false, 0, 0, 0, "0 s"},                    // the unlock instant itself
      {-1, true, 0, 0, 0, nullptr},                  // any time past it
  };
  for (const Case& c : cases) {
    const MissionButton::Countdown d = MissionButton::CountdownOf(c.remaining);
    EXPECT_EQ(d.available, c.available) << c.remaining;
    // An available slot has no countdown text, and its row holds a null pointer there, so the row
    // must stop before the text comparison.
    if (c.available) continue;
    EXPECT_EQ(d.hours, c.h) << c.remaining;
    EXPECT_EQ(d.minutes, c.m) << c.remaining;
    EXPECT_EQ(d.seconds, c.s) << c.remaining;
    EXPECT_EQ(MissionButton::CountdownText(d), c.text);
  }
}

TEST(MenuCountdownTest, DifficultyLineUsesTheShortestNumber) {
  engine::Localization::Init("en");
  MissionData m;
  m.experience = 12.5f;
  m.missionDifficulty = MissionDifficulty::Hard;
  EXPECT_EQ(MissionButton::DifficultyLine(m), "12.5 xp HARD");
  m.experience = 25.0f;
  m.missionDifficulty = MissionDifficulty::VeryEasy;
  EXPECT_EQ(MissionButton::DifficultyLine(m), "25 xp VERY EASY");
  engine::Localization::Init("fr");
  EXPECT_EQ(MissionButton::DifficultyLine(m), "25 xp TRÈS FACILE");
  engine::Localization::Init("en");
}

TEST(MenuCountdownTest, ExperienceTextShowsTheLevelsSpanAndNoNegativeSpanAtTheTop) {
  engine::Localization::Init("en");
  // Both numbers are counted from the level's own start: 150 - 100 = 50 gained of 300 - 100 = 200.
  // At the top the next threshold is 0, and the same sum would give 0 - 3200, so the total is
  // shown instead.
  EXPECT_EQ(MainPanel::ExperienceValueText(150, 100, 300), "50 / 200 xp");
  EXPECT_EQ(MainPanel::ExperienceValueText(5000, 3200, 0), "5000 xp (top level)");  // no next threshold
}

class MenuMissionButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Localization::Init("en");
    engine::Time::Reset();
    file = std::make_unique<ObfuscatedFile>("progress", saves.path());
    PlayerStats::Init(*file);
    engine::Preferences::Open(saves / "prefs.json");
    DateTime::SetNowOverride(now);
    AdsService::SetCurrent(&ads);

    root = world.CreateGameObject("Slot");
    // The slot stays inactive while its children and its button are put together, and is switched
    // on as the last step of SetUp.
    root->SetActive(false);
    for (const char* name : {"Title", "Desc", "Number", "Difficulty", "Time", "AvailableIn", "Locked"}) {
      engine::GameObject* c = world.CreateGameObject(name);
      c->transform().SetParent(&root->transform(), false);
      c->AddComponent<engine::Text>();
    }
    engine::GameObject* video = world.CreateGameObject("Video");
    video->transform().SetParent(&root->transform(), false);
    video->AddComponent<engine::Button>();
    video->AddComponent<VideoPlayAnimation>();
    root->AddComponent<engine::Button>();
    // The raw pointer is kept for the tests, and nothing owns the button until AddComponent below
    // takes it in a unique_ptr. The fields are filled in between, so the button joins the slot
    // already wired.
    button = std::make_unique<MissionButton>().release();
    // The values are names of the children made above. Renaming a child means changing its entry
    // here too.
    const nlohmann::json data = {{"missionTitle", "Title"},     {"missionDesc", "Desc"},
                                 {"missionNumber", "Number"},   {"missionDifficulty", "Difficulty"},
                                 {"availableTimeText", "Time"}, {"availableText", "AvailableIn"},
                                 {"lockedText", "Locked"},      {"videoUnlockButton", "Video"}};
    engine::Templates::Deserialize(*button, engine::Fields(data, "UI/MainPanel.json"));
    root->AddComponent(std::unique_ptr<engine::Component>(button));
    root->SetActive(true);
  }
  void TearDown() override {
    // The service is a member of this fixture, so the global pointer to it is cleared before the
    // member is destroyed. PlayerStats is likewise shut down while its file still exists.
    AdsService::SetCurrent(nullptr);
    DateTime::SetNowOverride(std::nullopt);
    engine::Preferences::Close();
    PlayerStats::Shutdown();
    engine::Log::SetQuiet(false);
  }
  // Writes slot 2's record with mission 7 and a deadline counted from the fixed start time, not
  // from the moved clock, then hands the record to the button. A negative value would give a
  // deadline already past.
  void LockSlotFor(std::int64_t ticks) {
    PlayerStats::UpdateActiveMissionData(2, 7, DateTime(now.Ticks() + ticks));
    MissionData mission;
    mission.missionType = MissionType::Sabotage;
    button->SetButton(PlayerStats::GetActiveMissionData(2), mission, 2);
  }
  // The offset is absolute: each call counts from the start time, so two calls do not add up. The
  // frame afterwards lets the button see the new clock.
  void SetClock(std::int64_t ticksAfterStart) {
    DateTime::SetNowOverride(DateTime(now.Ticks() + ticksAfterStart));
    world.Frame(1.0f / 60.0f, false);
  }
  bool Clickable() const { return root->GetComponent<engine::Button>()->interactable(); }

  testsupport::TempDir saves;
  std::unique_ptr<ObfuscatedFile> file;
  // A fixed start keeps the deadlines the same on any day the tests run.
  const DateTime now = *DateTime::FromCivil(2026, 3, 14, 12, 0, 0);
  // The ad runs for 3 seconds, advanced by Tick and not by the world's frames.
  InHouseAdsService ads{3.0f};
  engine::World world;
  engine::GameObject* root = nullptr;
  MissionButton* button = nullptr;
};

TEST_F(MenuMissionButtonTest, LockedSlotCountsDownAndOpensByItselfAtItsTime) {
  LockSlotFor(65 * 60 * kSecond);
  EXPECT_TRUE(button->isLocked);
  EXPECT_FALSE(Clickable());
  EXPECT_EQ(button->availableTimeText(), "1 h 5 min");
  // Passes whether the lookup finds no title or finds an inactive one.
  EXPECT_FALSE(world.Find("Title") && world.Find("Title")->activeSelf());

  // 3900 s less 330 s leaves 3570 s, which is 59 min 30 s. Below an hour the text switches to
  // minutes and seconds.
  SetClock((5 * 60 + 30) * kSecond);  // 59 min 30 s left
  EXPECT_EQ(button->availableTimeText(), "59 min 30 s");
  SetClock(65 * 60 * kSecond);  // the unlock instant: still locked, 0 left
  EXPECT_TRUE(button->isLocked);
  // One tick past the deadline is the smallest step that makes the remaining time negative, and
  // the frame alone opens the slot, with no new SetButton.
  SetClock(65 * 60 * kSecond + 1);
  EXPECT_FALSE(button->isLocked);
  EXPECT_TRUE(Clickable());
  EXPECT_TRUE(root->transform().Find("Title")->gameObject().activeSelf());
  EXPECT_FALSE(root->transform().Find("Video")->gameObject().activeSelf());
}

TEST_F(MenuMissionButtonTest, AWatchedVideoUnlocksAndASkippedOneDoesNot) {
  MainPanel::videoAdAvailable = true;
  LockSlotFor(3 * 3600 * kSecond);
  const int watched = PlayerStats::VideoAdsWatched();

  button->OnMessage("WatchVideo");
  ASSERT_TRUE(ads.showing());
  // One of the three seconds has passed, so the skip comes before the ad is complete and must
  // neither unlock nor count.
  ads.Tick(1.0f);
  ads.Skip();
  SetClock(kSecond);
  EXPECT_TRUE(button->isLocked);
  EXPECT_EQ(PlayerStats::VideoAdsWatched(), watched);

  button->OnMessage("WatchVideo");
  ads.Tick(3.0f);
  EXPECT_FALSE(ads.showing());
  // The lock was set for three hours and the clock stands at two seconds, so only the finished
  // video can have opened the slot.
  SetClock(2 * kSecond);
  EXPECT_FALSE(button->isLocked);
  // Compared with the count taken before both viewings, so the skipped one adds nothing.
  EXPECT_EQ(PlayerStats::VideoAdsWatched(), watched + 1);
  // The slot record keeps the new time (saved with the progress) and its mission.
  EXPECT_LE(PlayerStats::GetActiveMissionData(2).MissionAvailableTime(), DateTime::Now());
  EXPECT_EQ(PlayerStats::GetActiveMissionData(2).MissionIndex(), 7);
}

TEST_F(MenuMissionButtonTest, WithNoVideoReadyTheUnlockControlIsNotClickable) {
  MainPanel::videoAdAvailable = false;
  LockSlotFor(60 * kSecond);
  auto* video = root->transform().Find("Video")->gameObject().GetComponent<engine::Button>();
  EXPECT_FALSE(video->interactable());
  MainPanel::videoAdAvailable = true;
  // No frame runs between the flag's change and the check, so SetButton itself has to read the
  // flag. The flag is static and outlives the fixture, which is why tests that depend on it set it
  // first.
  LockSlotFor(120 * kSecond);
  EXPECT_TRUE(video->interactable());
}

TEST_F(MenuMissionButtonTest, ReviewPromptAfterFourMissionsOnce) {
  PlayerStats::SetMissionsThisVersion(3);
  EXPECT_FALSE(MainPanel::AskForReviewIfDue());
  PlayerStats::SetMissionsThisVersion(4);
  EXPECT_TRUE(MainPanel::AskForReviewIfDue());
  EXPECT_EQ(engine::Preferences::GetString("reviewAsk"), "1.0.8");
  // Asking uses up the count and stores the version, so either one alone would hold back an
  // immediate second prompt. The 9 set next rules out the count as the reason.
  EXPECT_EQ(PlayerStats::MissionsThisVersion(), 0);
  PlayerStats::SetMissionsThisVersion(9);
  EXPECT_FALSE(MainPanel::AskForReviewIfDue());
  engine::Preferences::SetString("reviewAsk", "1.0.7");  // an answer of another version
  // The count is not set again: the refusal above left the 9 in place, and the differing version
  // is enough to ask.
  EXPECT_TRUE(MainPanel::AskForReviewIfDue());
}

TEST(MenuEndlessButtonTest, LabelHopsUntilScoredAndRestsAfter) {
  engine::World world;
  engine::GameObject* root = world.CreateGameObject("Endless");
  root->SetActive(false);
  engine::GameObject* label = world.CreateGameObject("Label");
  label->transform().SetParent(&root->transform(), false);
  auto* rect = label->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Button>();
  auto* endless = std::make_unique<EndlessButton>().release();
  engine::Templates::Deserialize(*endless,
                                 engine::Fields(nlohmann::json{{"endlessText", "Label"}}, "UI/MainPanel.json"));
  root->AddComponent(std::unique_ptr<engine::Component>(endless));
  root->SetActive(true);

  endless->SetAvailable(false, 0);
  EXPECT_FALSE(root->GetComponent<engine::Button>()->interactable());
  EXPECT_FALSE(endless->bounceText());

  endless->SetAvailable(true, 0);
  EXPECT_TRUE(endless->bounceText());
  float top = 0.0f;
  // A hop lasts 2 * 30 / 117.6, about 0.51 s, so these 60 frames cover a full rise and fall and
  // the start of another. The label must not sink below its resting line on landing.
  for (int i = 0; i < 60; ++i) {
    endless->Hop(1.0f / 60.0f);
    top = std::max(top, rect->anchoredPosition().y);
    EXPECT_GE(rect->anchoredPosition().y, 0.0f);
  }
  // Peak height is speed squared over twice the gravity: 900 / 235.2 = 3.83. The margin allows for
  // the error of stepping in sixtieths of a second.
  EXPECT_NEAR(top, 30.0f * 30.0f / (2.0f * 117.6f), 0.3f);  // about 3.8 units
  const engine::Vec2 before = rect->anchoredPosition();
  endless->Hop(0.2f);  // a long frame is skipped
  EXPECT_EQ(rect->anchoredPosition(), before);

  endless->SetAvailable(true, 420);
  EXPECT_FALSE(endless->bounceText());
  // The score can arrive in mid-hop, so the label must be put back at its origin and not merely
  // stopped.
  EXPECT_EQ(rect->anchoredPosition(), (engine::Vec2{0.0f, 0.0f}));
}

}  // namespace
