// The walks through the game's screens that both the layout and the contrast scenarios take:
// each journey is a data folder to start from, the input, and the frames at which a named screen
// must be on top. The menus walk starts from the rich player below; the contrast scenario adds
// other players' runs to it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Preferences.h"
#include "game/GameManager.h"
#include "progress/ChestAwardType.h"
#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "scenarios/mission/ScenarioSupport.h"
#include "services/SocialManager.h"
#include "storage/DateTime.h"

namespace screenjourneys {

struct Check {
  long long frame;
  std::string name;
  std::string top;  // the panel expected on top of the stack ("" = the stack is empty)
};

struct Journey {
  const char* name;
  std::function<void(const std::filesystem::path& data)> seed;
  /// The input, without the checks.
  std::string script;
  std::vector<Check> checks;
  std::vector<std::string> args;
  /// The input at the phone's size, where it must differ ("" = the same).
  std::string phoneScript = {};
};

inline std::string At(long long frame, const std::string& what) { return scenario::At(frame, what); }

inline void Prefs(const std::filesystem::path& data, bool firstGameDone, bool signedIn) {
  engine::Preferences::Open(data / "preferences.json");
  if (firstGameDone) engine::Preferences::SetInt(GameManager::FIRST_GAME_KEY, 1);
  if (signedIn) engine::Preferences::SetInt(SocialManager::SOCIAL_SIGNED_IN_KEY, 1);
  engine::Preferences::Save();
  engine::Preferences::Close();
}

/// A signed-in player of the highest level with plenty of everything, the longest mission
/// texts of each type in the slots, every chest slot full (the first ready, the second
/// counting), a rating question due, and the first-game control choice still to come.
inline void SeedRichPlayer(const std::filesystem::path& data) {
  std::filesystem::create_directories(data);
  {
    scenario::SavedProgress progress(data);
    DataStorage::SetTutorialPlayed();
    const int slots[] = {209, 222, 202, 203, 204};  // Espionage, Infiltration, Assassination, Sabotage, Wandering
    for (int i = 0; i < 5; ++i) PlayerStats::UpdateActiveMissionData(i, slots[i], DateTime::Now());
    PlayerStats::PlayerGoldIncrement(1234567);
    PlayerStats::PlayerGemsIncrement(99999);
    PlayerStats::ExperiencePointsIncrement(5000);
    PlayerStats::SetMissionsThisVersion(4);
    const ChestAwardType chests[] = {CHEST_TUTORIAL, CHEST_LEVEL_2, CHEST_LEVEL_1, CHEST_LEVEL_2};
    for (int i = 0; i < 4; ++i) PlayerStats::UpdateChestData(i, chests[i], false);
    PlayerStats::StartChestTimer(0);
    PlayerStats::GetChestData(0).SetChestAvailableTime(DateTime::Now().AddMinutes(-1));
    PlayerStats::StartChestTimer(1);
    ASSERT_TRUE(DataStorage::Save());
  }
  Prefs(data, false, true);
}

/// The menus from the title on, through every menu screen, each mission type's intro card,
/// HUD and pause, the endless run's, and the ready chest, for the player `seed` writes.
inline Journey Menus(std::function<void(const std::filesystem::path& data)> seed) {
  Journey j{"menus", std::move(seed), "", {}, {}};
  std::string& s = j.script;
  auto& c = j.checks;
  c.push_back({290, "title", "IntroPanel"});
  s += At(300, "back");
  c.push_back({320, "quitQuestion", "AskToQuitPanel"});
  s += At(330, "click QuitNoButton") + At(340, "click PlayButton");
  c.push_back({370, "freeGift", "FreeGiftBeforeRatePanel"});
  s += At(380, "click Scene/Canvas/FreeGiftBeforeRatePanel/Frame/Button0");
  c.push_back({410, "rateQuestion", "AskToRatePanel"});
  s += At(420, "back");
  c.push_back({440, "menu", "MainPanel"});
  s += At(450, "click SettingsButton");
  c.push_back({480, "settings", "SettingsPanel"});
  s += At(490, "back") + At(500, "click StoreButton");
  c.push_back({530, "storeCoins", "StorePanel"});
  s += At(540, "click GemTab");
  c.push_back({570, "storeGems", "StorePanel"});
  s += At(580, "back") + At(590, "click Chest1");
  c.push_back({620, "chestGemQuestion", "AskGemsToOpenChestPanel"});
  s += At(630, "click KeepWaitingButton") + At(640, "click UpgradeButton");
  c.push_back({680, "upgrades", "UpgradePanel"});
  s += At(690, "click ShurikenHelp");
  c.push_back({720, "powerUpInfo", "PowerUpInfoPanel"});
  // The menu's shuriken button opens the same screen, its shuriken row in view.
  s += At(730, "back") + At(740, "back") + At(760, "click ShurikenButton");
  c.push_back({790, "shurikens", "UpgradePanel"});
  s += At(800, "back") + At(810, "click LeaderboardButton");
  c.push_back({840, "leaderboard", "LeaderboardPanel"});
  s += At(850, "back") + At(860, "click AchievementsButton");
  c.push_back({890, "achievements", "AchievementsPanel"});
  s += At(900, "back");
  // Each mission type's intro card, its HUD and the pause over it; every chest slot is full, so
  // each story mission first asks whether to play without a chest.
  const char* types[] = {"Espionage", "Infiltration", "Assassination", "Sabotage", "Wandering"};
  long long f = 910;
  for (int i = 0; i < 5; ++i, f += 200) {
    s += At(f, "click Mission" + std::to_string(i));
    c.push_back({f + 30, std::string("noChest") + types[i], "NoChestMessagePanel"});
    s += At(f + 40, "click Scene/Canvas/NoChestMessagePanel/Frame/Button0");
    if (i == 0) {
      c.push_back({f + 70, "firstGameControls", "FirstGameControlsPanel"});
      s += At(f + 80, "back");
    }
    c.push_back({f + 100, std::string("intro") + types[i], "GamePanel"});
    s += At(f + 110, "click StartButton");
    c.push_back({f + 150, std::string("hud") + types[i], "GamePanel"});
    s += At(f + 160, "back");
    c.push_back({f + 180, std::string("pause") + types[i], "PausePanel"});
    s += At(f + 190, "click QuitMissionButton");
  }
  s += At(f, "click Endless");
  c.push_back({f + 40, "introEndless", "GamePanel"});
  s += At(f + 50, "click StartButton");
  c.push_back({f + 90, "hudEndless", "GamePanel"});
  s += At(f + 100, "back") + At(f + 110, "click QuitMissionButton");
  // The ready chest last: its shuriken leads on to the upgrade screen.
  s += At(f + 130, "click Chest0");
  c.push_back({f + 250, "openChest", "OpenChestPanel"});
  return j;
}

// A run left alone from the intro card: the continue offer, its countdown, and the failed
// screen after the next pit (scenario::fall), then the upgrade screen that follows a run.
inline Journey Fall() {
  Journey j{"fall",
            [](const std::filesystem::path& d) { scenario::WriteSave(d, {.gems = 3}); },
            scenario::fall::Start(),
            {},
            scenario::fall::kArgs};
  using namespace scenario::fall;
  j.script += At(kAccept, "click YesContinueButton") + At(kLeave, "click NextButton");
  j.checks = {{100, "hudRunning", "GamePanel"},
              {kOffer + 5, "continueOffer", "GamePanel"},
              {kAccept + 30, "countdown", "GamePanel"},
              {kLeave - 5, "failed", ""},
              {kLeave + 40, "upgradesAfterRun", "UpgradePanel"}};
  return j;
}

// The won mission (scenario::won) on a save one mission short of a level: the win screen with
// its level-up control, then the level-up screen.
inline Journey Won() {
  Journey j{"won",
            [](const std::filesystem::path& d) { scenario::WriteSave(d, {.experience = 55, .jumpControl = 1}); },
            scenario::won::Script(),
            {},
            scenario::won::kArgs};
  j.script += At(scenario::won::kLeave, "click LevelUpButton");
  // The swipes were made on a 720-pixel-high window; on the phone's 360 pixels the same
  // fractions are half as long in centimetres, too short for a swipe, so they start lower and
  // travel twice as far.
  j.phoneScript = j.script;
  for (auto [from, to] : {std::pair<std::string, std::string>{"0.2500000 0.5000000", "0.2500000 0.6000000"},
                          {"0.2500000 0.2375328", "0.2500000 0.0750656"}})
    for (size_t at = j.phoneScript.find(from); at != std::string::npos; at = j.phoneScript.find(from, at))
      j.phoneScript.replace(at, from.size(), to);
  j.checks = {{scenario::won::kScreenSettled, "won", ""}, {scenario::won::kLeave + 150, "levelUp", "LevelUpPanel"}};
  return j;
}

// The endless run left alone, its continue declined: the endless result screen.
inline Journey Endless() {
  Journey j{"endless",
            [](const std::filesystem::path& d) { scenario::WriteSave(d, {.experience = 100}); },
            scenario::endless::Declined(),
            {},
            scenario::endless::kArgs};
  j.checks = {{scenario::endless::kScreenSettled, "endlessResult", ""}};
  return j;
}

}  // namespace screenjourneys
