// Owns the mission run: starts it from a mission record, streams the level's sections, counts
// what the player achieves, watches the goal, offers the continue and ends the run.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "level/SectionResource.h"
#include "progress/MissionData.h"
#include "progress/MissionList.h"

class Ninja;
class LevelItem;

/// What a mission run asks of the game's flow above it: the screens of its continue offer and
/// of its end. GameManager installs itself when it wakes; without it a do-nothing flow answers,
/// so a run played alone (a test, the section editor) changes no screen.
class RunScreens {
 public:
  virtual ~RunScreens() = default;

  /// The installed flow, or the do-nothing flow.
  static RunScreens& Current();
  /// Installs `screens` for every later call (null: the do-nothing flow). The caller keeps it
  /// alive while it is installed.
  static void Install(RunScreens* screens);

  /// The first death of a run: the game freezes under the continue offer.
  virtual void ShowContinuePopup() {}
  /// The continue was taken: play goes on.
  virtual void HideContinuePopup() {}
  virtual void GameOverWon() {}
  virtual void GameOverLost(bool /*endlesshighscore*/) {}
};

/// Scene component; the first one created is `instance`. The run's state is process-wide
/// (static) and is reset by StartMission only, so the end screens read the final values.
class LevelManager : public engine::Component {
 public:
  static inline LevelManager* instance = nullptr;

  // --- Scene data ---
  /// Where the first section begins (world units).
  engine::Vec2 groundStartPoint{0.0f, 0.0f};
  std::string startSection = "StartSection";
  std::string winSection = "WinSection";
  /// Layers of the objects that DeSpawnAllObjects removes.
  std::uint32_t m_cleanUpMask = 0;
  /// Layers of the enemies removed around the continue point.
  std::uint32_t m_enemyMask = 0;
  /// The story and endless catalogues (data assets), for the command-line starts.
  std::string missionListPath = "Missions/MissionList";
  std::string endlessListPath = "Missions/EndlessList";

  // --- Run time ---
  /// Set by LoadNinjaPrefab when the ninja is created; may be null (no ninja in the scene).
  Ninja* ninja = nullptr;
  /// The ninja's scene object: its x is the travel distance.
  engine::ObjectId ninjaObject;
  MissionData m_missionData;
  /// Whether the goal is still being watched.
  bool m_checkForWin = false;
  /// Catalogue index of the mission being played, -1 for the endless run.
  static inline int missionIndex = 0;
  /// Locked mission buttons when the run was launched (reported with the mission analytics).
  static inline int lockedMissionCount = 0;
  /// Called when the ninja dies in the tutorial (TutorialManager resets its section).
  static inline std::function<void()> onTutorialDeath;
  /// Called when a moving lantern breaks in the tutorial (TutorialManager: the shooting section
  /// need not be played again).
  static inline std::function<void()> onTutorialLanternPopped;
  /// The mission is VeryEasy: every section comes from the very-easy pools.
  static inline bool useVeryEasy = false;
  /// The run's seeded generator; every draw that decides the next section comes from it.
  static inline engine::RandomGenerator seededRandom{1};

  /// Every static of the run back to how the process starts (tests, between two of them).
  static void ResetProcessState();

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  /// Watches the goal after all per-frame work, so counters raised this frame count now.
  void LateUpdate() override;

  // --- The run ---
  void StartMission(MissionData missionData);
  void StartMissionFromContinue();
  /// Acts once per life; a second call in the same life is ignored.
  void EndMission(bool win);
  static void NoContinue();
  void ResetForTutorial();
  /// Returns every level object (layers of m_cleanUpMask) to the pool, unparenting first.
  void DeSpawnAllObjects();
  static void EndLevel();

  static MissionData GetMissionData();
  /// The ninja's x × 10, truncated; 0 while x is negative or without a ninja.
  static int GetTravelDistance();
  /// Progress of an Infiltration run scaled to `goal`, at most truncate(goal).
  static int GetInfiltrationDistance(float goal);
  static bool PlaceMagnetPickup();
  static bool PlaceSeekerPickup();

  // --- The run's state (its counters are in RunState) ---
  static float NextMagnetDistance() { return m_nextMagnetDistance; }
  static float NextSeekerDistance() { return m_nextSeekerDistance; }
  static float InfiltrationDistance() { return m_infiltrationDistance; }
  static int ContinueUsed() { return m_continueUsed; }
  static bool MissionEnded() { return m_missionEnded; }
  /// Runs whose end was settled (won, lost, or the endless run over) since the process
  /// started: the benchmark tells the frame that pays a run and sends its event by it.
  static long long RunsFinished() { return m_runsFinished; }
  static bool OfferContinue() { return m_offerContinue; }

  // --- Streaming ---
  /// The bytes of "LevelData/" + name; empty (with the fault logged) when missing.
  static std::vector<std::uint8_t> LoadSectionResource(std::string_view name);
  /// Places one section at the next free position: the given one, or one drawn from the
  /// mission's pools when null. Draws, in order: the cadence (when a special section falls
  /// due), r, and the entry index (when none is given).
  static void AddNewSection(const SectionResource* section = nullptr);
  /// A section the next placement that would draw one takes instead (the section editor's
  /// play-test puts the edited section right after the start section). Cleared when taken; the
  /// caller keeps it alive until then.
  static inline const SectionResource* nextSectionOverride = nullptr;
  /// Where the last override was placed (its origin's x).
  static inline float nextSectionOverrideX = 0.0f;
  /// Consumes the run's generator as AddNewSection does for an Infiltration mission and
  /// returns the width of the section that would be placed, placing nothing.
  static float SimulateAddNewSectionGetWidth(const SectionResource* section = nullptr);
  /// Called by the ground collector when it meets a section's spawn marker.
  static void SpawnNextSection(engine::GameObject& spawnGround);

  /// The run's seeded generator: the same seed gives the same level.
  static void InitRandom(int seed);
  static int SeededRandom(int min, int max);

  /// The win flag of a plain body standing in for the ninja (tests, previews): raised by
  /// WinGameTrigger when the ninja's object carries no Ninja; cleared at start.
  static void TriggerNinjaWin() { m_ninjaWon = true; }

  // --- Hooks for the command line and tools ---
  /// Starts the story mission at catalogue position `catalogueIndex` (mapped through
  /// GetMissionAtIndex). false when the catalogue has no records.
  bool StartMissionByIndex(int catalogueIndex);
  /// Starts the endless run (entry 0 of the endless catalogue).
  bool StartEndless();
  /// Removes every level object and places one section alone at groundStartPoint. Returns its
  /// width, or nullopt when it is missing or faulty.
  std::optional<float> PreviewSection(std::string_view name);
  /// The run's counters, distance and placed sections, for the report.
  static nlohmann::json Report();

  /// Names of the sections placed since the mission started, in order (views of names kept for
  /// the whole process, so placing a section copies none).
  static const std::vector<std::string_view>& PlacedSections() { return m_placedSections; }
  static float NextGroundX() { return m_nextGroundPos.x; }
  static bool EndSequenceStarted() { return m_startEndSequence; }
  static bool EndLoaded() { return m_endLoaded; }
  static float EndSequenceWidth() { return m_endSequenceWidth; }

 private:
  void LoadMissionList();
  void LoadSectionBytes();
  /// Makes room for placing any of the run's sections without allocating: the item list for the
  /// largest of them, their names kept, the list of placed names.
  static void PrepareSections();
  static bool UseSpecialSections(MissionType type);
  static void SetNextMagnetDistance();
  static void SetNextSeekerDistance();
  static const std::vector<SectionResource>& RegularPool(int r);
  /// The override section, if one is waiting, marked as placed at the next free position.
  static const SectionResource* TakeSectionOverride();
  void PredictInfiltrationLength();
  void FinishEndMission(bool win);
  /// DeSpawnAllObjects' list of the scene's objects, kept and reserved for every object there
  /// is: the pass at a run's start makes the room, the one at its end needs none.
  std::vector<engine::GameObject*> m_despawnList;
  engine::GameObject* FindContinueSpawn(engine::Vec2 from) const;
  void RemoveCloseEnemies(engine::Vec2 position, float distance);
  bool GoalReached() const;

  // The ninja's part of the run, behind a null check.
  engine::GameObject* NinjaObject() const;
  void ActivateNinja();
  void ResetNinja();
  void ResetNinjaFromContinue(engine::Vec2 position);
  void FreezeNinja();
  static bool NinjaDidWin();

  static inline float m_nextMagnetDistance = 0.0f;
  static inline float m_nextSeekerDistance = 0.0f;
  static inline int m_continueUsed = 0;
  static inline bool m_offerContinue = true;
  static inline bool m_missionEnded = false;
  static inline long long m_runsFinished = 0;
  static inline float m_infiltrationDistance = 0.0f;
  static inline float m_endSequenceWidth = 0.0f;
  static inline int m_currentMissionSectionCount = 0;
  static inline int m_nextMissionSectionCount = 0;
  static inline bool m_startEndSequence = false;
  static inline bool m_endLoaded = false;
  static inline bool m_ninjaWon = false;

  static inline engine::Vec2 m_nextGroundPos{0.0f, 0.0f};
  static inline std::vector<SectionResource> sectionDataVeryEasy;
  static inline std::vector<SectionResource> sectionDataEasy;
  static inline std::vector<SectionResource> sectionDataMedium;
  static inline std::vector<SectionResource> specialSectionDataVeryEasy;
  static inline std::vector<SectionResource> specialSectionDataEasy;
  static inline std::vector<SectionResource> specialSectionDataMedium;
  static inline SectionResource startSectionData;
  static inline SectionResource winSectionStartData;
  static inline SectionResource winSectionData;
  /// The mission record the streaming reads (type, slider, goal, cadence).
  static inline MissionData s_mission;
  static inline std::vector<LevelItem*> s_placedItems;
  static inline std::vector<std::string_view> m_placedSections;
};
