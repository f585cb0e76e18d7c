// Whole missions played by the real executable, headless, through its scripted input: "play" on
// the title screen, a mission button, the intro card's start control, swipes and taps while
// running, clicks on the continue offer and the result screens. Each run is fixed (the seed,
// the save it starts from, a script with known frames), so every moment below comes at the same
// frame each time; each scenario checks the report and the save the next start loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Localization.h"
#include "progress/GameData.h"
#include "progress/PlayerStats.h"
#include "scenarios/mission/ScenarioSupport.h"
#include "storage/DateTime.h"

namespace {
using scenario::At;
using scenario::FirstAudio;
using scenario::SavedProgress;
using testsupport::GameRun;
using testsupport::StackOf;
using Stack = std::vector<std::string>;

// Gives the command only. It has to go through At, which puts the frame in front of it, before the
// script can use it.
std::string Shot(const std::string& name) { return "screenshot " + scenario::ShotPath("mission", name); }

namespace won = scenario::won;
namespace fall = scenario::fall;
namespace endless = scenario::endless;

// Play starts each run from a fresh copy of the prepared save, so two Play calls in one test share
// nothing but their script. A later moment is reached by replaying the whole run with more input,
// and only Continue builds on the save an earlier run left.
class MissionScenario : public scenario::ScenarioTest {};

// Plays the same won run twice: once stopped on the win screen to read the report, once leaving
// that screen to read the save.
TEST_F(MissionScenario, AWonStoryMissionBanksItsGoldPaysExperienceAChestAndTheNextMission) {
  // The committed script swipes to jump. With the default tap control the same input would play
  // another run.
  Prepare({.jumpControl = 1});
  // Script lines need not be in frame order: the picture at 1200 is added behind the committed
  // input, which goes on to the goal at about 2405.
  const std::string script = won::Script() + At(1200, Shot("hud_run.png")) + At(won::kScreenSettled, Shot("win.png"));
  GameRun run = Play(script, won::kScreenSettled + 1, won::kArgs);
  const auto& result = run.report["result"];
  // An ASSERT, because everything below reads the fields and frames of a won run and would only
  // add noise after a different end.
  ASSERT_EQ(result["outcome"], "won") << "regenerate won_infiltration.txt if the sections changed: " << result.dump();
  EXPECT_EQ(result["missionIndex"], 1);
  EXPECT_EQ(result["missionButtonIndex"], 1) << "the run was started from the second slot's button";
  EXPECT_EQ(result["missionType"], "Infiltration");
  EXPECT_EQ(run.report["timeScale"], 1.0) << "the win sequence runs the game again for the ninja's animation";
  EXPECT_EQ(result["overlayAnimation"], "win_ninja");
  // Guards the constant itself: if the screen came later than 2590, the checks below and the click
  // at 2600 would meet a screen that is not ready.
  EXPECT_LE(result["resultShownFrame"].get<long long>(), won::kScreenSettled);

  // The amount is read from the report instead of being written here, then followed to the screen,
  // the player and the save. The prepared player has no gold, so the banked total must equal the
  // run's own.
  const int gold = result["gold"].get<int>();
  EXPECT_GT(gold, 0) << "the run passes gold";
  const auto& screen = result["screen"];
  EXPECT_EQ(screen["missionSummary"], "Distance 1000 / 1000") << "the goal in both places";
  EXPECT_EQ(screen["coinSummary"], std::to_string(gold));
  EXPECT_EQ(screen["xpSummary"], "10");
  EXPECT_EQ(screen["chestText"], "1");
  EXPECT_TRUE(screen["nextShown"].get<bool>());
  EXPECT_FALSE(screen["levelUpShown"].get<bool>()) << "10 experience from 0 stays at level 0";

  const auto& player = run.report["player"];
  EXPECT_EQ(player["gold"], gold) << "the run's gold is banked";
  EXPECT_EQ(player["experience"], 10);
  EXPECT_EQ(player["gems"], 0);
  EXPECT_EQ(player["chests"][0]["type"], "CHEST_TUTORIAL") << "record 1 is below 4: the tutorial chest";
  EXPECT_FALSE(player["chests"][0]["timerOn"].get<bool>());
  EXPECT_EQ(player["chests"][1]["type"], "CHEST_EMPTY");
  // The prepared save stands at 4, as the lost run further down shows, so one win moves it to 5.
  EXPECT_EQ(player["currentMission"], 5);
  EXPECT_EQ(player["missionSlots"][1]["missionIndex"], 5) << "the next catalogue mission goes into the won slot";
  EXPECT_EQ(player["missionSlots"][0]["missionIndex"], 0);
  EXPECT_EQ(player["missionsThisVersion"], 1);

  // The sounds of the run and its end, in order.
  const long long jump = FirstAudio(run, "effect", "play", "Sounds/jump");
  const long long fanfare = FirstAudio(run, "effect", "play", "Sounds/winFanfare");
  EXPECT_GT(jump, 60);
  EXPECT_GT(fanfare, jump);
  // The search begins at the fanfare's frame and takes any clip, so equality means a stop on that
  // very frame. With a later stop it would return a larger number, and with none -1.
  EXPECT_EQ(FirstAudio(run, "music", "stop", "", fanfare), fanfare) << "the music stops as the mission ends";
  EXPECT_EQ(FirstAudio(run, "effect", "play", "Sounds/ninjaLost"), -1);

  // Leaving the win screen saves: the next start loads all of it.
  GameRun left = Play(script + At(won::kLeave, "click NextButton"), won::kLeave + 10, won::kArgs);
  EXPECT_EQ(StackOf(left), Stack{"UpgradePanel"});
  EXPECT_EQ(left.report["timeScale"], 0.0);
  // The click is pressed at 2600 and acts on its release one frame later, hence 2601. Searching
  // from kLeave skips any menu music played before the mission.
  EXPECT_EQ(FirstAudio(left, "music", "play", "Sounds/music_menu", won::kLeave), won::kLeave + 1);
  // Reads the files of the last run, since Play replaced the folder before it. The PlayerStats
  // calls below answer from this loaded save, so the object must stay in scope until the last of
  // them.
  SavedProgress saved(data());
  EXPECT_EQ(PlayerStats::PlayerGold(), gold);
  EXPECT_EQ(PlayerStats::ExperiencePoints(), 10);
  EXPECT_EQ(PlayerStats::GetChestData(0).ChestType(), CHEST_TUTORIAL);
  EXPECT_EQ(PlayerStats::GetChestData(1).ChestType(), CHEST_EMPTY);
  EXPECT_EQ(PlayerStats::CurrentMission(), 5);
  const ActiveMissionData& slot = PlayerStats::GetActiveMissionData(1);
  EXPECT_EQ(slot.MissionIndex(), 5);
  // Compared with the real clock of the test process, so the check holds only while the unlock
  // time has not yet passed.
  EXPECT_GT(slot.MissionAvailableTime().Ticks(), DateTime::Now().Ticks()) << "the new mission waits its unlock time";
}

TEST_F(MissionScenario, AWinThatCrossesALevelPays10GemsAndShowsTheLevelUpScreen) {
  // 55 points and the mission's 10 cross the 60 of level 1.
  Prepare({.experience = 55, .jumpControl = 1});
  const std::string levelUp =
      won::Script() + At(won::kScreenSettled, Shot("win_level_up.png")) + At(won::kLeave, "click LevelUpButton");
  // The click at 2600 is released at 2601, the picture is taken at 2602 and the run lasts 2603
  // frames, which catches the level-up screen while its intro still plays.
  GameRun run = Play(levelUp + At(won::kLeave + 2, Shot("level_up_intro.png")), won::kLeave + 3, won::kArgs);
  ASSERT_EQ(run.report["result"]["outcome"], "won") << run.report["result"].dump();
  EXPECT_TRUE(run.report["result"]["screen"]["levelUpShown"].get<bool>());
  EXPECT_FALSE(run.report["result"]["screen"]["nextShown"].get<bool>())
      << "the level-up control takes the next's place";
  EXPECT_EQ(StackOf(run), Stack{"LevelUpPanel"});
  EXPECT_EQ(run.report["player"]["level"], 1);
  EXPECT_EQ(run.report["player"]["experience"], 65);
  // The prepared player has no gems, so the whole balance is the reward.
  EXPECT_EQ(run.report["player"]["gems"], GameData::LEVEL_UP_GEM_REWARD);
  EXPECT_EQ(FirstAudio(run, "effect", "play", "Sounds/levelUp"), won::kLeave + 1);

  // The collect control shows once the intro animation ends; it leaves for the upgrade screen
  // (not every upgrade is bought) and saves.
  const long long collect = won::kLeave + 120;
  // Replays the mission from the start: the picture at 2710, the collect click at 2720, the end
  // after 2730 frames.
  GameRun collected = Play(levelUp + At(collect - 10, Shot("level_up.png")) + At(collect, "click CollectButton"),
                           collect + 10, won::kArgs);
  EXPECT_EQ(StackOf(collected), Stack{"UpgradePanel"}) << collected.output;
  SavedProgress saved(data());
  EXPECT_EQ(PlayerStats::GetExperienceLevel(), 1);
  EXPECT_EQ(PlayerStats::PlayerGems(), GameData::LEVEL_UP_GEM_REWARD);
}

TEST_F(MissionScenario, WithEveryUpgradeBoughtTheLevelUpScreenLeavesForTheMainMenu) {
  // Same experience, seed and input frames as the test before; only the bought upgrades differ, so
  // they alone account for the other destination.
  Prepare({.experience = 55, .jumpControl = 1, .allUpgrades = true});
  const long long collect = won::kLeave + 120;
  GameRun run = Play(won::Script() + At(won::kLeave, "click LevelUpButton") + At(collect, "click CollectButton"),
                     collect + 10, won::kArgs);
  EXPECT_EQ(StackOf(run), Stack{"MainPanel"}) << run.report["result"].dump();
  EXPECT_EQ(run.report["player"]["level"], 1);
  SavedProgress saved(data());
  EXPECT_EQ(PlayerStats::GetExperienceLevel(), 1) << "leaving saved";
}

TEST_F(MissionScenario, AFirstDeathOffersTheContinueForThreeGemsAndASecondEndsOnTheFailedScreen) {
  // Exactly the price of one continue, so paying must leave 0.
  Prepare({.gems = 3});
  const std::string offer = fall::Start() + At(fall::kOffer + 5, Shot("continue_offer.png"));
  GameRun offered = Play(offer, fall::kOffer + 6, fall::kArgs);
  const auto& first = offered.report["result"];
  // Must match to the frame: the answer at 600 and every later moment in this test are counted
  // from an offer at 591.
  ASSERT_EQ(first["continueOfferFrame"], fall::kOffer) << scenario::kFramesMoved << first.dump();
  EXPECT_EQ(first["outcome"], "continueOffered");
  EXPECT_EQ(offered.report["timeScale"], 0.0) << "frozen under the offer";
  EXPECT_EQ(first["hearts"], 0);
  EXPECT_EQ(offered.report["player"]["gems"], 3) << "nothing is spent before the answer";
  // Kept to compare with the final gold, which shows that the continue does not reset what the run
  // had collected.
  const int goldAtDeath = first["gold"].get<int>();
  // Searched from frame 0, so this also proves that the music was not stopped earlier in the run.
  EXPECT_EQ(FirstAudio(offered, "music", "stop", ""), fall::kOffer) << "the music stops under the offer";

  // Accepted: 3 gems paid; 3, 2, 1 on real time with the game frozen; then the run goes on.
  const std::string accepted =
      offer + At(fall::kAccept, "click YesContinueButton") + At(fall::kAccept + 90, Shot("countdown.png"));
  // The release at 601 starts the count: "3" until 661, "2" until 721, "1" until 781. Stopping
  // after 691 frames lands in the middle of the "2".
  GameRun counting = Play(accepted, fall::kAccept + 91, fall::kArgs);
  EXPECT_EQ(counting.report["player"]["gems"], 0);
  EXPECT_EQ(counting.report["result"]["continueUsed"], 1);
  EXPECT_EQ(counting.report["result"]["countdown"], 2) << "one real second after the answer";
  EXPECT_EQ(counting.report["timeScale"], 0.0) << "the countdown runs while the game is frozen";
  EXPECT_EQ(StackOf(counting), Stack{"GamePanel"});

  // 800 frames, a little past the end of the countdown at 781 and well before the next pit.
  GameRun resumed = Play(accepted, fall::kAccept + 200, fall::kArgs);
  EXPECT_EQ(resumed.report["timeScale"], 1.0);
  EXPECT_EQ(resumed.report["result"]["outcome"], "running");
  EXPECT_EQ(resumed.report["result"]["countdown"], 0) << "the countdown view hides itself";
  EXPECT_GT(resumed.report["result"]["hearts"].get<int>(), 0);
  // The countdown sound on 2, on 1 and at the end, a real second apart; the music back on.
  const long long two = FirstAudio(resumed, "effect", "play", "Sounds/countDown");
  EXPECT_EQ(two, fall::kAccept + 1 + 60);
  // Each search starts one frame after the sound already found, or it would return that one again:
  // 661, then 721, then 781.
  EXPECT_EQ(FirstAudio(resumed, "effect", "play", "Sounds/countDown", two + 1), two + 60);
  EXPECT_EQ(FirstAudio(resumed, "effect", "play", "Sounds/countDown", two + 61), two + 120);
  // Starting at the accept leaves out the music of the run's beginning. It returns at 601, with
  // the payment, not when the countdown ends.
  EXPECT_EQ(FirstAudio(resumed, "music", "play", "Sounds/music_ingame", fall::kAccept), fall::kAccept + 1);

  // Unattended again: the next pit ends the run at once, with no second offer.
  GameRun failed = Play(accepted + At(fall::kLeave - 10, Shot("failed.png")), fall::kLeave - 9, fall::kArgs);
  const auto& result = failed.report["result"];
  ASSERT_EQ(result["outcome"], "lost") << scenario::kFramesMoved << result.dump();
  EXPECT_EQ(result["continueOfferFrame"], fall::kOffer) << "one continue per run";
  EXPECT_EQ(result["overlayAnimation"], "lose_ninja");
  EXPECT_TRUE(result["screen"]["nextShown"].get<bool>());
  const int gold = result["gold"].get<int>();
  EXPECT_GT(gold, 0) << "the continued run passes gold";
  EXPECT_GE(gold, goldAtDeath) << "a continue keeps the run's gold";
  EXPECT_EQ(result["screen"]["coinSummary"], std::to_string(gold));
  // Only the ends of the text are checked, because the distance reached depends on the level's
  // sections.
  const std::string summary = result["screen"]["missionSummary"];
  EXPECT_TRUE(summary.starts_with("Distance ") && summary.ends_with(" / 1000")) << "the progress reached: " << summary;
  EXPECT_EQ(failed.report["player"]["gold"], gold) << "a lost run's gold is banked";
  EXPECT_EQ(failed.report["player"]["experience"], 0) << "a lost mission pays no experience";
  // This is the first such sound of the whole run, so the first death, which led to the offer, did
  // not play it.
  EXPECT_GT(FirstAudio(failed, "effect", "play", "Sounds/ninjaLost"), fall::kAccept);
  EXPECT_EQ(FirstAudio(failed, "effect", "play", "Sounds/winFanfare"), -1);

  GameRun left = Play(accepted + At(fall::kLeave, "click NextButton"), fall::kLeave + 10, fall::kArgs);
  EXPECT_EQ(StackOf(left), Stack{"UpgradePanel"});
  SavedProgress saved(data());
  EXPECT_EQ(PlayerStats::PlayerGold(), gold);
  EXPECT_EQ(PlayerStats::PlayerGems(), 0);
  EXPECT_EQ(PlayerStats::GetChestData(0).ChestType(), CHEST_EMPTY) << "no chest for a lost mission";
  // Still the prepared value: a loss does not move on to the next catalogue mission.
  EXPECT_EQ(PlayerStats::CurrentMission(), 4);
  EXPECT_EQ(PlayerStats::GetActiveMissionData(1).MissionIndex(), 1) << "a lost mission keeps its slot";
}

TEST_F(MissionScenario, AnEndlessRunThatBeatsTheBestShowsTheWinSequenceAndOneThatDoesNotTheLose) {
  // The endless button opens at level 1.
  Prepare({.experience = 100});
  // The continue is turned down at 720, so the first pit settles the distance.
  const std::string declined = endless::Declined();
  GameRun best = Play(declined + At(endless::kScreenSettled, Shot("endless_best.png")), endless::kScreenSettled + 1,
                      endless::kArgs);
  const auto& result = best.report["result"];
  ASSERT_EQ(result["outcome"], "endless") << scenario::kFramesMoved << result.dump();
  EXPECT_EQ(result["continueOfferFrame"], endless::kOffer);
  EXPECT_EQ(result["missionIndex"], -1);
  const int distance = result["distance"].get<int>();
  // The prepared save has no endless run behind it, so a distance above 0 is what makes this one a
  // new best.
  ASSERT_GT(distance, 0);
  EXPECT_EQ(best.report["player"]["endlessHighScore"], distance);
  EXPECT_EQ(result["overlayAnimation"], "win_ninja") << "a new best plays the win sequence";
  EXPECT_TRUE(result["screen"]["nextShown"].get<bool>());
  // The game has its own process, so the test must load the texts itself before it can build the
  // expected ones.
  engine::Localization::Init("en");
  EXPECT_EQ(result["screen"]["bestScoreText"], engine::Localization::Get("NEW_HIGH_SCORE"));
  EXPECT_EQ(result["screen"]["endlessScoreText"], engine::Localization::Format("INGAME_ENDLESS_DESC", distance));
  EXPECT_EQ(result["screen"]["coinSummary"], std::to_string(result["gold"].get<int>()));
  EXPECT_EQ(best.report["player"]["gold"], result["gold"]);
  EXPECT_GT(FirstAudio(best, "effect", "play", "Sounds/winFanfare"), endless::kDecline);
  EXPECT_EQ(FirstAudio(best, "effect", "play", "Sounds/ninjaLost"), -1);
  // An endless run counts here too, though it has no catalogue mission.
  EXPECT_EQ(best.report["player"]["missionsThisVersion"], 1);

  GameRun left = Play(declined + At(endless::kScreenSettled + 10, "click NextButton"), endless::kScreenSettled + 20,
                      endless::kArgs);
  EXPECT_EQ(StackOf(left), Stack{"UpgradePanel"});
  {
    // The inner scope closes the save before the next run, so the test no longer holds it open
    // when the game starts on the same folder.
    SavedProgress saved(data());
    EXPECT_EQ(PlayerStats::EndlessHighScore(), distance);
  }

  // The same run again on the save it left: the same distance is no new best.
  GameRun again = Continue(declined + At(endless::kScreenSettled, Shot("endless.png")), endless::kScreenSettled + 1,
                           endless::kArgs);
  const auto& second = again.report["result"];
  ASSERT_EQ(second["outcome"], "endless") << second.dump();
  // Needed for the checks below to mean anything: only an exact tie shows that a best has to be
  // beaten, not just reached.
  EXPECT_EQ(second["distance"], distance);
  EXPECT_EQ(second["overlayAnimation"], "lose_ninja");
  EXPECT_EQ(second["screen"]["bestScoreText"], engine::Localization::Format("BEST_HIGH_SCORE", distance));
  EXPECT_TRUE(second["screen"]["nextShown"].get<bool>());
  EXPECT_EQ(again.report["player"]["endlessHighScore"], distance);
  EXPECT_GT(FirstAudio(again, "effect", "play", "Sounds/ninjaLost"), endless::kDecline);
  EXPECT_EQ(FirstAudio(again, "effect", "play", "Sounds/winFanfare"), -1);
}

}  // namespace
