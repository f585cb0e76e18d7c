/*
 * Builds a mission's level section by section ahead of the ninja and decides when the run ends.
 * StartMission resets the run's state, and LoadMissionList loads the section pools and places the
 * first sections; after that each section marker reached asks SpawnNextSection for more.
 * LateUpdate watches the goal and the ninja's death arrives through MissionRun; both lead to
 * EndMission, which offers a continue or passes the result to the screens. Much of the state is
 * static, so it outlives the scene object until StartMission or ResetProcessState clears it.
 * Section choice draws on one seeded generator, where the order of draws matters.
 */
#include "game/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Localization.h"
#include "engine/pool/ObjectPool.h"
#include "level/ContinueSpawn.h"
#include "level/LevelItem.h"
#include "level/MissionRun.h"
#include "level/RunState.h"
#include "level/SectionPlacement.h"
#include "player/Ninja.h"
#include "presentation/CameraFollow.h"
#include "progress/GameData.h"
#include "progress/PlayerMissionData.h"
#include "progress/PlayerStats.h"
#include "services/AnalyticsManager.h"
#include "services/MusicManager.h"
#include "services/SocialManager.h"
#include "services/SoundEffects.h"
#include "services/ZADidoruDoroDaridu.h"

namespace {
// Sections stand at this fixed height; of m_nextGroundPos only x is used when placing them.
constexpr float kSectionOffsetY = -1.0f;
// Far beyond any tutorial run, so no magnet or seeker pick-up falls due there.
constexpr float kTutorialPickupDistance = 9999999.0f;
// Radius around the ninja that is cleared of enemies after a continue.
constexpr float kCloseEnemyDistance = 2.5f;

// Draws from the global generator, so each run gives the seeded one a fresh start.
int GlobalSeed() { return engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()); }

// Tests one bit of the mask: with mask 0x100 an object on layer 8 matches, since 0x100 shifted
// right by 8 leaves 1.
bool OnLayer(const engine::GameObject& go, std::uint32_t mask) { return (mask >> go.layer()) & 1u; }

// Section names for the list of placed sections, each kept once for the whole process. A set
// node never moves, so the views handed out stay valid.
std::string_view KeptSectionName(std::string_view name) {
  // The transparent comparator lets find take the view as it is, so a string is built only for a
  // name not seen before.
  static std::set<std::string, std::less<>> names;
  auto it = names.find(name);
  if (it == names.end()) it = names.emplace(name).first;
  return *it;
}

// Room in the list of placed sections: a run of about an hour places this many.
constexpr size_t kPlacedSectionsRoom = 1024;

std::vector<SectionResource> LoadPool(const LevelGroup& group) {
  std::vector<SectionResource> pool;
  pool.reserve(group.levelList.size());
  // A section that cannot be loaded stays in the pool with empty bytes, so pool positions keep
  // matching levelList.
  for (const std::string& name : group.levelList) pool.push_back({name, LevelManager::LoadSectionResource(name)});
  return pool;
}
}  // namespace

void LevelManager::Deserialize(const engine::Fields& fields) {
  fields.Get("groundStartPoint", groundStartPoint);
  fields.Get("startSection", startSection);
  fields.Get("winSection", winSection);
  fields.GetLayerMask("m_cleanUpMask", m_cleanUpMask);
  fields.GetLayerMask("m_enemyMask", m_enemyMask);
  fields.Get("missionListPath", missionListPath);
  fields.Get("endlessListPath", endlessListPath);
}

namespace {
// The run as the level's objects, the ninja and the screens see it. It holds nothing: each request
// goes to the run's process-wide state or, where it needs the scene, to `instance`, so installing
// it once is enough and a run torn down leaves it harmless.
class LevelManagerRun final : public MissionRun {
 public:
  void SectionMarkerReached(engine::GameObject& marker) override { LevelManager::SpawnNextSection(marker); }
  bool IsRunNinja(const engine::GameObject& object) const override {
    return LevelManager::instance && object.id() == LevelManager::instance->ninjaObject;
  }
  void StandInReachedGoal() override { LevelManager::TriggerNinjaWin(); }
  void NinjaLost() override {
    if (LevelManager::instance) LevelManager::instance->EndMission(false);
  }
  bool TakeMagnetPickup() override { return LevelManager::PlaceMagnetPickup(); }
  bool TakeSeekerPickup() override { return LevelManager::PlaceSeekerPickup(); }
  void LanternPopped() override {
    // Outside the tutorial a popped lantern is not reported, even if a callback is still set.
    if (RunState::tutorialMode && LevelManager::onTutorialLanternPopped) LevelManager::onTutorialLanternPopped();
  }
  int TravelDistance() const override { return LevelManager::GetTravelDistance(); }
  int InfiltrationDistance(float goal) const override { return LevelManager::GetInfiltrationDistance(goal); }
  MissionData Mission() const override { return LevelManager::GetMissionData(); }
  void LeaveLevel() override { LevelManager::EndLevel(); }
  void DeclineContinue() override { LevelManager::NoContinue(); }
  void ContinueRun() override {
    if (LevelManager::instance) LevelManager::instance->StartMissionFromContinue();
  }
};
LevelManagerRun s_run;

// Stands in while no screens are installed, so Current always has an object to return and callers
// need no null check.
RunScreens s_noScreens;
RunScreens* s_screens = &s_noScreens;
}  // namespace

RunScreens& RunScreens::Current() { return *s_screens; }
// Only the pointer is kept. Whoever installs screens must install null before destroying them.
void RunScreens::Install(RunScreens* screens) { s_screens = screens ? screens : &s_noScreens; }

// Static state survives a change of scene, so each static field of the run has to be put back
// here. A new one left out would carry its value over into the next start.
void LevelManager::ResetProcessState() {
  instance = nullptr;
  RunScreens::Install(nullptr);
  MissionRun::Install(nullptr);
  missionIndex = 0;
  lockedMissionCount = 0;
  onTutorialDeath = nullptr;
  onTutorialLanternPopped = nullptr;
  useVeryEasy = false;
  seededRandom = engine::RandomGenerator{1};
  nextSectionOverride = nullptr;
  nextSectionOverrideX = 0.0f;
  m_nextMagnetDistance = m_nextSeekerDistance = 0.0f;
  m_continueUsed = 0;
  m_offerContinue = true;
  m_missionEnded = m_startEndSequence = m_endLoaded = m_ninjaWon = false;
  m_infiltrationDistance = m_endSequenceWidth = 0.0f;
  m_currentMissionSectionCount = m_nextMissionSectionCount = 0;
  m_nextGroundPos = {0.0f, 0.0f};
  for (auto* pool : {&sectionDataVeryEasy, &sectionDataEasy, &sectionDataMedium, &specialSectionDataVeryEasy,
                     &specialSectionDataEasy, &specialSectionDataMedium})
    pool->clear();
  startSectionData = winSectionStartData = winSectionData = SectionResource{};
  s_mission = MissionData{};
  s_placedItems.clear();
  m_placedSections.clear();
  RunState::ClearCounters();
  RunState::tutorialMode = false;
}

void LevelManager::Awake() {
  // The first object to wake stays the instance; a later one does not replace it.
  if (!instance) instance = this;
  MissionRun::Install(&s_run);
}

void LevelManager::OnDestroy() {
  // Only the instance clears the pointer, so destroying a duplicate leaves the working one in
  // place.
  if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- the run

void LevelManager::StartMission(MissionData missionData) {
  RunState::tutorialMode = false;
  // A run outside the tutorial has every move, whichever way the tutorial was left.
  Ninja::RestoreTutorialMoves();
  RunState::ClearCounters();
  m_continueUsed = 0;
  m_infiltrationDistance = 0.0f;
  // Arms the goal test again, which LateUpdate switches off after a win.
  m_checkForWin = true;
  m_startEndSequence = m_endLoaded = m_missionEnded = false;
  m_offerContinue = true;
  m_ninjaWon = false;
  m_placedSections.clear();
  PlayerMissionData::ResetGoldCount();
  PlayerMissionData::ResetHealth();
  CameraFollow::SetCameraActive(true);
  MusicManager::PlayInGameMusic();
  m_missionData = std::move(missionData);
  // Comes last because it reads m_missionData and builds the level on the state reset above.
  LoadMissionList();
}

void LevelManager::LoadMissionList() {
  // This seed covers the first special-section count and the choice of the end section; the
  // sections themselves are drawn from secondSeed.
  InitRandom(GlobalSeed());
  s_mission = m_missionData;
  useVeryEasy = m_missionData.missionDifficulty == MissionDifficulty::VeryEasy;
  LoadSectionBytes();
  m_currentMissionSectionCount = 0;
  // Number of sections up to the next special one. With goalRandomMin 3 and goalRandomMax 6 it is
  // 3, 4 or 5, since the upper bound is excluded.
  m_nextMissionSectionCount = SeededRandom(m_missionData.goalRandomMin, m_missionData.goalRandomMax);

  // FreezeNinja may have switched the ninja's object off at the end of the last run, so it is made
  // active before it is reset.
  ActivateNinja();
  DeSpawnAllObjects();
  ResetNinja();
  CameraFollow::ForceUpdate(true);

  m_nextGroundPos = groundStartPoint;
  startSectionData = {startSection, LoadSectionResource(startSection)};
  winSectionData = {winSection, LoadSectionResource(winSection)};
  winSectionStartData = {};
  const auto& endGroup = m_missionData.levelGroupEndSequence.levelList;
  if (!endGroup.empty()) {
    const std::string& name = endGroup[static_cast<size_t>(SeededRandom(0, static_cast<int>(endGroup.size())))];
    winSectionStartData = {name, LoadSectionResource(name)};
  }
  // One seed used twice: for predicting the length and again for building the level. Both then
  // draw the same sections, provided they make the same draws in the same order.
  const int secondSeed = GlobalSeed();
  if (m_missionData.missionType == MissionType::Infiltration) {
    m_endSequenceWidth = SectionPlacement::ReadWidth(winSectionStartData);
    InitRandom(secondSeed);
    PredictInfiltrationLength();
  } else {
    m_endSequenceWidth = 0.0f;
  }
  // Has to follow ResetNinja, because the distances are counted from where the ninja now stands.
  SetNextMagnetDistance();
  SetNextSeekerDistance();

  PrepareSections();
  // The prediction has used up part of the sequence, so the generator goes back to its start
  // before real sections are drawn.
  InitRandom(secondSeed);
  AddNewSection(&startSectionData);
  // With the start section, up to five sections stand before the run begins; later ones come from
  // SpawnNextSection.
  for (int i = 0; i < 4; ++i) AddNewSection();
}

// Adds up the widths the level will have without placing anything. With sections 20 wide and an
// end section of 30, the first five give 100 and the end makes 130. For a goal of 170 the loop
// goes on to 150, 170 and 190 and stops there, as 170 does not yet exceed the goal.
void LevelManager::PredictInfiltrationLength() {
  m_infiltrationDistance = 0.0f;
  m_infiltrationDistance += SimulateAddNewSectionGetWidth(&startSectionData);
  for (int i = 0; i < 4; ++i) m_infiltrationDistance += SimulateAddNewSectionGetWidth();
  m_infiltrationDistance += m_endSequenceWidth;
  while (m_infiltrationDistance <= static_cast<float>(m_missionData.goal)) {
    // The negated test below also stops on a width that is not a number, which a plain comparison
    // with zero would let through.
    const float width = SimulateAddNewSectionGetWidth();
    // Sections without width (missing or faulty data, empty pools) would never reach the goal.
    if (!(width > 0.0f)) {
      engine::Log::Errorf("mission '{}': drawn section has no width; the predicted level length stops at {}",
                          m_missionData.titleKey, m_infiltrationDistance);
      break;
    }
    m_infiltrationDistance += width;
  }
}

void LevelManager::LateUpdate() {
  if (!m_checkForWin || !GoalReached()) return;
  // Switched off before EndMission, so a goal that stays reached is acted on once.
  m_checkForWin = false;
  EndMission(true);
}

// The counts are compared with >=, so passing the goal by several in one frame still wins.
// Infiltration asks whether the ninja has arrived, and an endless run has no goal to reach.
bool LevelManager::GoalReached() const {
  const int goal = m_missionData.goal;
  switch (m_missionData.missionType) {
    case MissionType::Espionage:
      return RunState::Scrolls() >= goal;
    case MissionType::Sabotage:
      return RunState::CrushedBridges() >= goal;
    case MissionType::Infiltration:
      return NinjaDidWin();
    case MissionType::Assassination:
      return RunState::SoldiersKilled() >= goal;
    case MissionType::Wandering:
      return RunState::Shrines() >= goal;
    case MissionType::Endless:
      return false;
  }
  return false;
}

void LevelManager::EndMission(bool win) {
  // The first ending counts: a death after the win, or a second hit, changes nothing.
  // StartMissionFromContinue clears the flag so the continued run can end again.
  if (m_missionEnded) return;
  m_missionEnded = true;
  MusicManager::StopMusic();
  // A tutorial run neither wins nor loses: its section is set up again.
  if (RunState::tutorialMode) {
    // m_missionEnded stays set until ResetForTutorial clears it, so one death is reported once.
    if (onTutorialDeath) onTutorialDeath();
    return;
  }
  // A win finishes at once, and so does a death after the continue has been used.
  if (win || !m_offerContinue) {
    FinishEndMission(win);
    return;
  }
  // The first death of the run: the game freezes with the continue offer on screen.
  RunScreens::Current().ShowContinuePopup();
}

void LevelManager::NoContinue() {
  // Goes directly to FinishEndMission, because EndMission would return at once: the death has
  // already set m_missionEnded.
  if (instance) instance->FinishEndMission(false);
}

void LevelManager::FinishEndMission(bool win) {
  ++m_runsFinished;
  // The collected gold reaches the player's account here, whether the run was won or lost. A
  // continue does not reset it, so gold from before the death is included.
  PlayerStats::PlayerGoldIncrement(PlayerMissionData::Gold());
  const int distance = GetTravelDistance();
  AnalyticsManager::MissionComplete(missionIndex, std::string(MissionTypeName(m_missionData.missionType)), win,
                                    static_cast<float>(distance), PlayerMissionData::Gold(), RunState::SoldiersKilled(),
                                    lockedMissionCount);
  // Clamped before the cast, as a negative count would turn into a huge unsigned number.
  ZADidoruDoroDaridu::SubmitEvent(GameData::EVENT_ENEMIES_KILLED,
                                  static_cast<std::uint32_t>(std::max(0, RunState::SoldiersKilled())));
  if (distance > 0) ZADidoruDoroDaridu::SubmitEvent(GameData::EVENT_DISTANCE_RAN, static_cast<std::uint32_t>(distance));
  const bool endless = m_missionData.missionType == MissionType::Endless;
  if (endless)
    ZADidoruDoroDaridu::SubmitEvent(GameData::EVENT_MISSION_ENDLESS, 1);
  else
    ZADidoruDoroDaridu::SubmitEvent(win ? GameData::EVENT_MISSION_WON : GameData::EVENT_MISSION_LOST, 1);
  bool newHighScore = false;
  if (endless) {
    // Read before the new score is submitted; afterwards the run could be compared with itself.
    // With a best of 1200, a run of 1500 is a new high score and one of exactly 1200 is not.
    const int best = PlayerStats::EndlessHighScore();
    PlayerStats::EndlessHighScoreSubmit(distance);
    SocialManager::ReportHighScore(GameData::LEADERBOARD_ID, distance);
    newHighScore = best < distance;
  }
  if (win || newHighScore)
    SoundEffects::PlaySoundFX(SoundEffects::soundList.winFanfare);
  else
    SoundEffects::PlayNinjaLost();
  // The screens come last, when gold, events and high score are already settled.
  if (win)
    RunScreens::Current().GameOverWon();
  else
    RunScreens::Current().GameOverLost(newHighScore);
}

void LevelManager::StartMissionFromContinue() {
  RunState::tutorialMode = false;
  m_continueUsed += 1;
  ZADidoruDoroDaridu::SubmitEvent(GameData::EVENT_CONTINUE_USED, 1);
  // One continue per run: the next death goes straight to the result.
  m_offerContinue = false;
  m_missionEnded = false;
  // Only health is restored; the counters, the gold and the placed sections carry on from before
  // the death.
  PlayerMissionData::ResetHealth();
  engine::GameObject* ninjaGo = NinjaObject();
  const engine::Vec2 from = ninjaGo ? ninjaGo->transform().position() : groundStartPoint;
  engine::GameObject* spawn = FindContinueSpawn(from);
  if (!spawn) engine::Log::Error("continue: no ContinueSpawn at or ahead of the ninja; it stays where it is");
  const engine::Vec2 at = spawn ? spawn->transform().position() : from;
  CameraFollow::SetCameraActive(true);
  MusicManager::PlayInGameMusic();
  ResetNinjaFromContinue(at);
  // The position is read again after the ninja has moved, so the enemies cleared are those around
  // its new place.
  RemoveCloseEnemies(ninjaGo ? ninjaGo->transform().position() : at, kCloseEnemyDistance);
  CameraFollow::ForceUpdate(true);
  RunScreens::Current().HideContinuePopup();
}

// Picks the nearest enabled spawn that is not behind the given point. From x = 50 with spawns at
// 45, 58 and 70 on the same height, 45 is skipped and 58 wins. Returns null when none qualifies,
// and the caller then leaves the ninja where it is.
engine::GameObject* LevelManager::FindContinueSpawn(engine::Vec2 from) const {
  // Walks the active objects rather than the component list, which does not yet hold the
  // components of objects spawned in this frame.
  std::vector<engine::GameObject*> objects;
  world().AllObjects(objects, false);
  engine::GameObject* best = nullptr;
  float bestDistance = 0.0f;
  for (engine::GameObject* go : objects) {
    ContinueSpawn* s = go->GetComponent<ContinueSpawn>();
    if (!s || !s->enabled()) continue;
    const engine::Vec2 p = s->transform().position();
    if (p.x < from.x) continue;
    const float d = engine::Vec2::Distance(p, from);
    if (!best || d < bestDistance) {
      best = &s->gameObject();
      bestDistance = d;
    }
  }
  return best;
}

void LevelManager::RemoveCloseEnemies(engine::Vec2 position, float distance) {
  std::vector<engine::GameObject*> objects;
  world().AllObjects(objects, false);
  // Collected first and despawned afterwards, so no object changes while the list is being walked.
  // An enemy at exactly the given distance stays.
  std::vector<LevelItem*> close;
  for (engine::GameObject* go : objects) {
    if (!OnLayer(*go, m_enemyMask)) continue;
    LevelItem* item = go->GetComponent<LevelItem>();
    if (item && engine::Vec2::Distance(go->transform().position(), position) < distance) close.push_back(item);
  }
  for (LevelItem* item : close) LevelItem::Despawn(item);
}

void LevelManager::ResetForTutorial() {
  // Set before the pick-up distances, because NextPickupDistance reads it to put them out of
  // reach.
  RunState::tutorialMode = true;
  m_missionEnded = false;
  ActivateNinja();
  DeSpawnAllObjects();
  ResetNinja();
  SetNextMagnetDistance();
  SetNextSeekerDistance();
}

void LevelManager::DeSpawnAllObjects() {
  // The list is a member and is sized for all object slots, so its memory is reused from one
  // clean-up to the next.
  std::vector<engine::GameObject*>& objects = m_despawnList;
  objects.clear();
  objects.reserve(world().objectSlots());
  world().AllObjects(objects, false);
  // The first pass only detaches children from their items. Despawning in the same pass could take
  // a child away together with its parent before its own turn came.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    if (OnLayer(**it, m_cleanUpMask))
      if (auto* item = (*it)->GetComponent<LevelItem>()) item->DeParentChildren();

  // Fetched anew, since the first pass may have changed which objects are active and how they are
  // ordered.
  objects.clear();
  world().AllObjects(objects, false);
  engine::ObjectPool* pool = engine::ObjectPool::instance();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    engine::GameObject* go = *it;
    if (!OnLayer(*go, m_cleanUpMask)) continue;
    if (auto* item = go->GetComponent<LevelItem>()) {
      LevelItem::Despawn(item);
    } else if (pool && pool->IsSpawned(go)) {
      // Only what the pool handed out goes back; parts of a template instance that share a
      // clean-up layer stay with their owner.
      pool->Despawn(go);
    }
  }
}

void LevelManager::EndLevel() {
  if (!instance) return;
  instance->DeSpawnAllObjects();
  instance->FreezeNinja();
}

// Returns the copy taken by LoadMissionList, so it answers even when no level object exists.
MissionData LevelManager::GetMissionData() { return s_mission; }

int LevelManager::GetTravelDistance() {
  if (instance && instance->ninja) return Ninja::Distance();
  // A plain body standing in for the ninja (tests, level previews): the same measure.
  engine::GameObject* go = instance ? instance->NinjaObject() : nullptr;
  if (!go) return 0;
  const float x = go->transform().position().x;
  // Written this way round, the test also returns 0 for a position that is not a number.
  if (!(x > 0.0f)) return 0;
  // Ten distance units per world unit, with the fraction dropped: x = 12.34 gives 123. The cap
  // below keeps a very large value from overflowing the conversion to int.
  const double d = static_cast<double>(x) * 10.0;
  return d >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(d);
}

int LevelManager::GetInfiltrationDistance(float goal) {
  // Scales progress to the goal shown to the player. With a predicted length of 420 and a goal of
  // 400, a ninja at x = 210 has travelled 2100, and 2100 / 4200 * 400 gives 200. At x = 500 the
  // result would be 476, so it is capped at 400.
  const float cap = std::trunc(goal);
  const double p = std::trunc(static_cast<double>(GetTravelDistance()) /
                              (static_cast<double>(m_infiltrationDistance) * 10.0) * goal);
  // Before the level length is known the quotient is not a number; no progress is shown then.
  if (std::isnan(p)) return 0;
  // The minimum is taken before the cast, so an infinite quotient never reaches the conversion to
  // int.
  return static_cast<int>(std::min(p, static_cast<double>(cap)));
}

// ---------------------------------------------------------------- pick-up distances

namespace {
// Gives the total travel distance at which the next pick-up is due. At 300 travelled, a draw of
// 620 gives 920; without an item it is due at once. The global generator is used on purpose of
// separation: a draw from the seeded one would shift the order of sections.
float NextPickupDistance(const std::optional<UpgradableItem>& item) {
  float d = RunState::tutorialMode
                ? kTutorialPickupDistance
                : static_cast<float>(item ? engine::Random::Range(item->minFreqDist, item->maxFreqDist) : 0);
  return d + static_cast<float>(LevelManager::GetTravelDistance());
}
}  // namespace

void LevelManager::SetNextMagnetDistance() {
  m_nextMagnetDistance = NextPickupDistance(PlayerStats::PickupMagnetUpgradableItem());
}

void LevelManager::SetNextSeekerDistance() {
  m_nextSeekerDistance = NextPickupDistance(PlayerStats::PickupSeekerUpgradableItem());
}

// Asking also takes: a true answer schedules the next magnet, so call it only when the pick-up
// will really be placed. If 920 is due, 919 travelled gives false and 920 gives true.
bool LevelManager::PlaceMagnetPickup() {
  if (m_nextMagnetDistance > static_cast<float>(GetTravelDistance())) return false;
  SetNextMagnetDistance();
  return true;
}

// Works like the magnet's but keeps its own distance, so the two fall due independently.
bool LevelManager::PlaceSeekerPickup() {
  if (m_nextSeekerDistance > static_cast<float>(GetTravelDistance())) return false;
  SetNextSeekerDistance();
  return true;
}

// ---------------------------------------------------------------- streaming

std::vector<std::uint8_t> LevelManager::LoadSectionResource(std::string_view name) {
  auto bytes = engine::Resources::LoadBytes("LevelData/" + std::string(name));
  // Empty bytes stand for a section that could not be loaded; PreviewSection tests for exactly
  // that.
  return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
}

void LevelManager::LoadSectionBytes() {
  // Replacing the pools ends the life of the previous mission's sections, so pointers into them
  // must not be kept across missions.
  sectionDataVeryEasy = LoadPool(m_missionData.levelGroupVeryEasy);
  sectionDataEasy = LoadPool(m_missionData.levelGroupEasy);
  sectionDataMedium = LoadPool(m_missionData.levelGroupMedium);
  specialSectionDataVeryEasy = LoadPool(m_missionData.levelGroupMissionVeryEasy);
  specialSectionDataEasy = LoadPool(m_missionData.levelGroupMissionEasy);
  specialSectionDataMedium = LoadPool(m_missionData.levelGroupMissionMedium);
}

// Does the preparation before the run, so that placing sections during play has less to do. The
// item list is emptied for each section, so it needs room for the largest one and not for the sum:
// sections of 40, 65 and 52 items reserve 65.
void LevelManager::PrepareSections() {
  size_t mostItems = 0;
  auto prepare = [&](const SectionResource& section) {
    mostItems = std::max(mostItems, static_cast<size_t>(SectionPlacement::Prepare(section)));
    KeptSectionName(section.name);
  };
  for (const auto* pool : {&sectionDataVeryEasy, &sectionDataEasy, &sectionDataMedium, &specialSectionDataVeryEasy,
                           &specialSectionDataEasy, &specialSectionDataMedium})
    for (const SectionResource& section : *pool) prepare(section);
  for (const SectionResource* section : {&startSectionData, &winSectionStartData, &winSectionData}) prepare(*section);
  s_placedItems.reserve(mostItems);
  m_placedSections.reserve(kPlacedSectionsRoom);
}

bool LevelManager::UseSpecialSections(MissionType type) {
  // Infiltration must stay excluded: the extra draw for a special section would put the level out
  // of step with its predicted length.
  return type != MissionType::Infiltration && type != MissionType::Endless;
}

// r runs from 0 to 99. With a difficultySlider of 0.25, values 0 to 24 choose the medium pool and
// 25 to 99 the easy one; a very easy mission ignores both.
const std::vector<SectionResource>& LevelManager::RegularPool(int r) {
  if (useVeryEasy) return sectionDataVeryEasy;
  return static_cast<float>(r) / 100.0f < s_mission.difficultySlider ? sectionDataMedium : sectionDataEasy;
}

void LevelManager::AddNewSection(const SectionResource* section) {
  bool special = false;
  if (UseSpecialSections(s_mission.missionType)) {
    m_currentMissionSectionCount += 1;
    // With a count of 3, the third section is special and counting starts again from 0 with a
    // newly drawn number.
    if (m_currentMissionSectionCount >= m_nextMissionSectionCount) {
      m_nextMissionSectionCount = SeededRandom(s_mission.goalRandomMin, s_mission.goalRandomMax);
      m_currentMissionSectionCount = 0;
      special = true;
    }
  }
  // Drawn even when the section is already given, because SimulateAddNewSectionGetWidth does the
  // same and both must use up equal parts of the sequence.
  const int r = SeededRandom(0, 100);
  // A section passed in comes first, then the override, and only then a random one.
  if (!section) section = TakeSectionOverride();
  if (!section) {
    const bool medium = static_cast<float>(r) / 100.0f < s_mission.difficultySlider;
    const std::vector<SectionResource>* pool = nullptr;
    const char* poolName = "";
    if (special) {
      pool = useVeryEasy ? &specialSectionDataVeryEasy : (medium ? &specialSectionDataMedium : &specialSectionDataEasy);
      poolName =
          useVeryEasy ? "levelGroupMissionVeryEasy" : (medium ? "levelGroupMissionMedium" : "levelGroupMissionEasy");
    } else {
      pool = &RegularPool(r);
      poolName = useVeryEasy ? "levelGroupVeryEasy" : (medium ? "levelGroupMedium" : "levelGroupEasy");
    }
    if (pool->empty()) {
      engine::Log::DataError("mission '" + s_mission.titleKey + "'", poolName, "is empty; no section placed");
      // Leaves m_nextGroundPos unchanged, so the next section placed closes up without a gap.
      return;
    }
    section = &(*pool)[static_cast<size_t>(SeededRandom(0, static_cast<int>(pool->size())))];
  }

  // Holds the items of one section only, so Link below connects nothing across sections.
  s_placedItems.clear();
  const SectionPlacement::Result placed =
      SectionPlacement::Place(*section, {m_nextGroundPos.x, kSectionOffsetY}, s_placedItems);
  // The kept name is stored and not a view of section->name, which goes away when the pools are
  // reloaded.
  m_placedSections.push_back(KeptSectionName(section->name));
  m_nextGroundPos.x += placed.width;
  // Reports that the end fits now: with a goal of 400 and an end section 30 wide, the flag is set
  // once the ground reaches 370. Nothing is placed yet; SpawnNextSection does that at the next
  // marker.
  if (s_mission.missionType == MissionType::Infiltration &&
      m_nextGroundPos.x + m_endSequenceWidth >= static_cast<float>(s_mission.goal))
    m_startEndSequence = true;
  SectionPlacement::Link(s_placedItems);
}

const SectionResource* LevelManager::TakeSectionOverride() {
  const SectionResource* section = nextSectionOverride;
  if (section) {
    // Cleared when taken, so an override serves for one section and drawing resumes after it.
    nextSectionOverride = nullptr;
    nextSectionOverrideX = m_nextGroundPos.x;
  }
  return section;
}

// Mirrors the draws of AddNewSection for a mission without special sections: first r, then the
// pool position. A draw added to one must be added to the other, or the predicted length no longer
// fits the level.
float LevelManager::SimulateAddNewSectionGetWidth(const SectionResource* section) {
  const int r = SeededRandom(0, 100);
  if (!section) section = TakeSectionOverride();
  if (!section) {
    const std::vector<SectionResource>& pool = RegularPool(r);
    if (pool.empty()) return 0.0f;
    section = &pool[static_cast<size_t>(SeededRandom(0, static_cast<int>(pool.size())))];
  }
  return SectionPlacement::ReadWidth(*section);
}

void LevelManager::SpawnNextSection(engine::GameObject& spawnGround) {
  // The marker goes back to the pool first and is not touched afterwards, so the sections placed
  // below may already reuse it.
  if (auto* pool = engine::ObjectPool::instance()) pool->Despawn(&spawnGround);
  if (!m_startEndSequence) {
    AddNewSection();
  } else if (!m_endLoaded) {
    // The end sequence and the win section are placed together. After that m_endLoaded makes
    // further markers add nothing, and the level stops growing.
    AddNewSection(&winSectionStartData);
    AddNewSection(&winSectionData);
    m_endLoaded = true;
  }
}

// A negative seed wraps to a large unsigned one, which is well defined, so the whole int range can
// be used.
void LevelManager::InitRandom(int seed) { seededRandom.Seed(static_cast<std::uint32_t>(seed)); }

// The upper bound is excluded; callers pass a pool's size and use the result as an index, so the
// pool must not be empty.
int LevelManager::SeededRandom(int min, int max) { return seededRandom.Range(min, max); }

// ---------------------------------------------------------------- the ninja's part

engine::GameObject* LevelManager::NinjaObject() const {
  // The ninja component has priority; the object id serves a plain body without one.
  if (ninja) return &ninja->gameObject();
  return ninjaObject.valid() ? world().Get(ninjaObject) : nullptr;
}

void LevelManager::ActivateNinja() {
  if (engine::GameObject* go = NinjaObject()) go->SetActive(true);
}

void LevelManager::ResetNinja() {
  if (ninja) ninja->ResetNinja();
}

void LevelManager::ResetNinjaFromContinue(engine::Vec2 position) {
  if (ninja)
    ninja->ResetNinjaFromContinue(position);
  else if (engine::GameObject* go = NinjaObject())
    go->transform().SetPosition(position);
}

void LevelManager::FreezeNinja() {
  if (ninja)
    ninja->FreezeNinja();
  else if (engine::GameObject* go = NinjaObject())
    go->SetActive(false);
}

// The second flag lets a run without a real ninja be won; StartMission clears it.
bool LevelManager::NinjaDidWin() { return Ninja::DidWin() || m_ninjaWon; }

// ---------------------------------------------------------------- command line and tools

bool LevelManager::StartMissionByIndex(int catalogueIndex) {
  MissionList list = MissionList::Load(missionListPath);
  if (list.missions.empty()) {
    engine::Log::DataError(missionListPath, "missions", "the story catalogue has no records; no mission started");
    return false;
  }
  missionIndex = catalogueIndex;
  // GetMissionAtIndex turns the catalogue index into a list position, and missionIndex keeps the
  // index as it was passed in. The list has to be non-empty, which is checked above.
  StartMission(list.missions[static_cast<size_t>(list.GetMissionAtIndex(catalogueIndex))]);
  return true;
}

bool LevelManager::StartEndless() {
  MissionList list = MissionList::Load(endlessListPath);
  if (list.missions.empty()) {
    engine::Log::DataError(endlessListPath, "missions", "the endless catalogue has no records; no run started");
    return false;
  }
  // An endless run has no place in the story catalogue; -1 keeps it apart from the story's
  // indexes.
  missionIndex = -1;
  StartMission(list.missions[0]);
  return true;
}

// Clears the level and places one section alone at the ground's start. The clearing happens first,
// so the old level is gone even when the name cannot be loaded. Returns the width, or nothing if
// the data is missing or placing it failed.
std::optional<float> LevelManager::PreviewSection(std::string_view name) {
  DeSpawnAllObjects();
  SectionResource section{std::string(name), LoadSectionResource(name)};
  if (section.bytes.empty()) return std::nullopt;
  s_placedItems.clear();
  m_nextGroundPos = groundStartPoint;
  const SectionPlacement::Result placed =
      SectionPlacement::Place(section.bytes, section.name, {m_nextGroundPos.x, kSectionOffsetY}, s_placedItems);
  m_nextGroundPos.x += placed.width;
  SectionPlacement::Link(s_placedItems);
  if (!placed.ok) return std::nullopt;
  return placed.width;
}

nlohmann::json LevelManager::Report() {
  // Reads static state only, so it can be called without a level object; the distance is then 0.
  return nlohmann::json{
      {"missionType", std::string(MissionTypeName(s_mission.missionType))},
      {"goal", s_mission.goal},
      {"scrolls", RunState::Scrolls()},
      {"crushedBridges", RunState::CrushedBridges()},
      {"soldiersKilled", RunState::SoldiersKilled()},
      {"shrines", RunState::Shrines()},
      {"distance", GetTravelDistance()},
      {"infiltrationDistance", m_infiltrationDistance},
      {"continueUsed", m_continueUsed},
      {"missionEnded", m_missionEnded},
      {"tutorialMode", RunState::tutorialMode},
      {"nextGroundX", m_nextGroundPos.x},
      {"endSequenceStarted", m_startEndSequence},
      {"endLoaded", m_endLoaded},
      {"sectionsPlaced", m_placedSections.size()},
      {"sections", m_placedSections},
  };
}
