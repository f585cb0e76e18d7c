/*
 * Keeps the HUD in step with the run by polling: RefreshDisplays compares the goal line, gold and
 * health with what was last drawn and rewrites what changed. UISetup has to come first for each
 * mission, since it copies the mission from which the goal line and the intro card are written.
 * Which of the intro card, continue offer and countdown is showing decides what the back key, an
 * application pause and a resume do. A lost heart starts a blink routine, which EndHeartBlink cuts
 * short when the panel is hidden or another view takes over.
 */
#include "ui/GamePanel.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Localization.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/Text.h"
#include "level/MissionRun.h"
#include "level/RunState.h"
#include "player/Ninja.h"
#include "progress/MissionText.h"
#include "progress/PlayerMissionData.h"
#include "progress/PlayerStats.h"
#include "ui/ContinueCountdownPanel.h"
#include "ui/ContinuePopup.h"
#include "ui/GameMissionIntroPanel.h"
#include "ui/InGameLifeHeart.h"
#include "ui/ScreenFlow.h"

namespace {
// The hearts are hidden this long and then drawn this long, so one blink takes 0.24 s and a
// sequence of three 0.72 s.
constexpr float kBlinkSeconds = 0.12f;

}  // namespace

void GamePanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  fields.Get("heartDropPrefab", heartDropPrefab);
  engine::Vec2 force{m_dropForceX, m_dropForceY};
  if (fields.Get("heartDropForce", force)) {
    m_dropForceX = force.x;
    m_dropForceY = force.y;
  }
}

void GamePanel::Awake() {
  // Hearts that were not found are left out, so the other methods use the pointers in healthImage
  // without testing them.
  healthImage.clear();
  for (InGameLifeHeart* heart : m_hearts)
    if (heart) healthImage.push_back(heart);
}

void GamePanel::Update() {
  if (engine::Time::frameCount % 10 == 0) RefreshDisplays();
}

void GamePanel::OnApplicationPause(bool paused) {
  // Only the top panel reacts, so a run already covered by another panel is not paused a second
  // time.
  if (!paused || !ScreenFlow::Installed() || !IsTopPanel()) return;
  // The continue countdown runs on the real clock while the game is frozen: left unseen, it would
  // start the run behind the player's back, so it pauses like a running run. The intro card and
  // the continue offer wait for the player anyway.
  const bool running = engine::Time::timeScale != 0.0f || countdownShown() > 0;
  if (running && !continueShowing() && !introPanelOn) ScreenFlow::Current().PauseButton();
}

void GamePanel::OnDisable() { EndHeartBlink(); }

void GamePanel::OnMessage(std::string_view message) {
  if (message == "StartPlayingButton")
    StartPlayingButton();
  else if (message == "PauseButton" && ScreenFlow::Installed())
    ScreenFlow::Current().PauseButton();
}

bool GamePanel::BackButtonPressed() {
  if (introPanelOn && engine::Time::timeScale == 0.0f) {
    StartPlayingButton();
  } else if (continueShowing()) {
    if (continuePanel) continuePanel->NoContinue();
  } else if (ScreenFlow::Installed()) {
    ScreenFlow::Current().PauseButton();
  }
  return true;
}

bool GamePanel::continueShowing() const { return continuePanel && continuePanel->gameObject().activeInHierarchy(); }

int GamePanel::countdownShown() const {
  if (!continueCountdownPanel || !continueCountdownPanel->gameObject().activeInHierarchy()) return 0;
  return continueCountdownPanel->shownNumber();
}

// Uses the mission type as an index into the cards. A type beyond the last card, or a card that
// was not found, gives null, so callers have to test the result.
GameMissionIntroPanel* GamePanel::IntroCardFor(MissionType type) const {
  const auto i = static_cast<size_t>(type);
  return i < m_introCards.size() ? m_introCards[i].get() : nullptr;
}

void GamePanel::UISetup() {
  m_missionData = MissionRun::Current().Mission();
  const bool endless = m_missionData.missionType == MissionType::Endless;
  if (endlessTitleImage) endlessTitleImage->SetActive(endless);
  if (missionTitle) {
    missionTitle->gameObject().SetActive(!endless);
    if (!endless) missionTitle->SetText(MissionText::Title(m_missionData));
  }
  const int health = PlayerMissionData::Health();
  // With health 2 and three hearts, the first two are active and the third is not. This comes
  // before RefreshDisplays, which takes an active, full heart above the current health for one
  // just lost.
  for (size_t i = 0; i < healthImage.size(); ++i) healthImage[i]->gameObject().SetActive(static_cast<int>(i) < health);
  // The last mission may have been of another type, so its card is hidden before the new one
  // shows.
  HideIntroAndContinue();
  ShowIntroCard();
  RefreshDisplays();
  // A blink left over from the run before could otherwise leave hearts hidden at the start of this
  // one.
  EndHeartBlink();
}

void GamePanel::HideIntroAndContinue() {
  for (GameMissionIntroPanel* card : m_introCards)
    if (card) card->gameObject().SetActive(false);
  if (continuePanel) continuePanel->gameObject().SetActive(false);
  if (continueCountdownPanel) continueCountdownPanel->gameObject().SetActive(false);
  introPanelOn = false;
}

void GamePanel::ShowIntroCard() {
  GameMissionIntroPanel* card = IntroCardFor(m_missionData.missionType);
  const int goal = m_missionData.goal;
  std::string text;
  switch (m_missionData.missionType) {
    case MissionType::Espionage:
      text = engine::Localization::FormatCount("MISSION_ESPIONAGE_DESC", goal);
      break;
    case MissionType::Sabotage:
      text = engine::Localization::FormatCount("MISSION_SABOTAGE_DESC", goal);
      break;
    case MissionType::Infiltration:
      // Infiltration goals are kept in tens: a goal of 25 reads as 250, the same factor as in
      // WriteGoalLine.
      text = engine::Localization::FormatCount("MISSION_INFILTRATION_DESC", goal * 10);
      break;
    case MissionType::Assassination:
      text = engine::Localization::FormatCount("MISSION_ASSASSINATION_DESC", goal);
      break;
    case MissionType::Wandering:
      text = engine::Localization::FormatCount("MISSION_WANDERING_DESC", goal);
      break;
    case MissionType::Endless:
      text = engine::Localization::Format("BEST_HIGH_SCORE", PlayerStats::EndlessHighScore());
      break;
  }
  // Without a card introPanelOn stays false, so the back key, the application pause and the resume
  // do not wait for a card that nobody can see.
  if (!card) return;
  card->gameObject().SetActive(true);
  card->SetText(text);
  introPanelOn = true;
}

// Changes only the card's visibility. introPanelOn stays true while the card is covered, so the
// run still counts as waiting for its start.
void GamePanel::CoverIntroCard(bool covered) {
  if (!introPanelOn) return;
  if (GameMissionIntroPanel* card = IntroCardFor(m_missionData.missionType)) card->gameObject().SetActive(!covered);
}

void GamePanel::StartPlayingButton() {
  HideIntroAndContinue();
  engine::Time::timeScale = 1.0f;
}

void GamePanel::ShowContinuePopup() {
  if (!continuePanel) return;
  // Active first: the offer finds its price label when it wakes.
  continuePanel->gameObject().SetActive(true);
  continuePanel->SetupContinuePopup();
  m_continueOfferFrame = engine::Time::frameCount;
  // The offer freezes the run, and with it a blink begun by the last hit: the hearts would stay
  // hidden under the offer and the countdown after it.
  EndHeartBlink();
}

void GamePanel::HideContinuePopup() {
  if (continuePanel) continuePanel->gameObject().SetActive(false);
}

void GamePanel::StartContinueCountdown() {
  if (!continueCountdownPanel) {
    // Without the view the run must not stay frozen.
    engine::Time::timeScale = 1.0f;
    return;
  }
  continueCountdownPanel->gameObject().SetActive(true);
  continueCountdownPanel->StartCountdown();
  EndHeartBlink();
}

void GamePanel::HoldForPause() {
  if (continueCountdownPanel && continueCountdownPanel->gameObject().activeInHierarchy())
    continueCountdownPanel->Hold();
  EndHeartBlink();
}

bool GamePanel::ResumeFromPause() {
  // Both views wait for the player's choice, so coming back from the pause must not set the run
  // going.
  if (introPanelOn || continueShowing()) return false;
  if (countdownShown() > 0) {
    // A shown number above 0 already proves that the countdown panel exists.
    continueCountdownPanel->ResumeCountdown();
    return false;
  }
  return true;
}

// Builds a new string on each call; WriteGoalLine suits text that is rewritten often.
std::string GamePanel::GoalLine(const MissionData& mission, int reached) {
  std::string line;
  WriteGoalLine(line, mission, reached);
  return line;
}

// Zero is a real progress value, and only a negative one falls back to the live counter. For
// Espionage with a goal of 5, a `reached` of 0 writes 0 and 5, while -1 writes RunState's scroll
// count and 5.
void GamePanel::WriteGoalLine(std::string& out, const MissionData& mission, int reached) {
  using engine::Localization;
  const int goal = mission.goal;
  // reached < 0: the run's own counter.
  auto count = [reached](int counter) { return reached >= 0 ? reached : counter; };
  switch (mission.missionType) {
    case MissionType::Espionage:
      return Localization::FormatInto(out, "INGAME_ESPIONAGE_DESC", count(RunState::Scrolls()), goal);
    case MissionType::Sabotage:
      return Localization::FormatInto(out, "INGAME_SABOTAGE_DESC", count(RunState::CrushedBridges()), goal);
    case MissionType::Infiltration: {
      // A goal of 25 becomes a target of 250, used both to ask for the distance and as the second
      // number. A given `reached` is written as it is, without the factor.
      const float target = static_cast<float>(goal) * 10.0f;
      return Localization::FormatInto(out, "INGAME_INFILTRATION_DESC",
                                      count(MissionRun::Current().InfiltrationDistance(target)), target);
    }
    case MissionType::Assassination:
      return Localization::FormatInto(out, "INGAME_ASSASSINATION_DESC", count(RunState::SoldiersKilled()), goal);
    case MissionType::Wandering:
      return Localization::FormatInto(out, "INGAME_WANDERING_DESC", count(RunState::Shrines()), goal);
    case MissionType::Endless:
      return Localization::FormatInto(out, "INGAME_ENDLESS_DESC", count(MissionRun::Current().TravelDistance()));
  }
  // A type outside the cases gives an empty line instead of leaving the old text in the buffer.
  out.clear();
}

// Refreshes at once, so the new line does not wait for the next tenth frame.
void GamePanel::SetFixedGoalLine(std::string line) {
  m_fixedGoalLine = std::move(line);
  RefreshDisplays();
}

void GamePanel::RefreshDisplays() {
  // Written over the kept line, and copied into the label only when it changed: a counter's
  // refresh makes no new string.
  if (m_fixedGoalLine.empty())
    WriteGoalLine(m_goalLine, m_missionData, -1);
  else if (m_goalLine != m_fixedGoalLine)
    m_goalLine = m_fixedGoalLine;
  // Compared with the label's own text, so a label that was changed elsewhere is written again
  // too.
  if (missionDesc && missionDesc->text() != m_goalLine) missionDesc->SetText(m_goalLine);
  if (PlayerMissionData::Gold() != goldCount) {
    goldCount = PlayerMissionData::Gold();
    if (goldText) goldText->SetText(std::to_string(goldCount));
  }
  // When health falls from 3 to 2, hearts 0 and 1 are set full, while heart 2, still active and
  // full, drops and blinks before it is emptied. A gain refills hearts without either effect.
  if (PlayerMissionData::Health() != healthCount) {
    healthCount = PlayerMissionData::Health();
    for (size_t i = 0; i < healthImage.size(); ++i) {
      InGameLifeHeart* heart = healthImage[i];
      if (static_cast<int>(i) < healthCount) {
        heart->SetHeart(true);
        continue;
      }
      // Has to be tested before SetHeart(false) below, while the heart still shows its old state.
      // Two hearts lost in one refresh drop two hearts but share one blink sequence.
      if (heart->gameObject().activeSelf() && heart->IsHeartFull()) {
        DropHeart();
        BlinkHearts();
      }
      heart->SetHeart(false);
    }
  }
}

void GamePanel::DropHeart() {
  // Counted before the checks, so a loss is included even when no heart can be spawned.
  ++m_heartsDropped;
  engine::ObjectPool* pool = engine::ObjectPool::instance();
  if (!pool || heartDropPrefab.empty()) return;
  // The heart starts at the ninja's position in the level, not at the HUD's heart.
  engine::GameObject* drop = pool->Spawn(heartDropPrefab, Ninja::NinjaPosition());
  if (!drop) return;
  if (auto* body = drop->GetComponent<engine::Rigidbody2D>()) body->AddForce({m_dropForceX, m_dropForceY});
}

void GamePanel::BlinkHearts() {
  heartBlinkCount = 3;
  if (heartIsBlinking) return;
  StopRoutine(heartCoroutine);
  heartCoroutine = StartRoutine(HeartBlink());
}

// Skips inactive hearts, which lie above the health the mission began with.
void GamePanel::ShowHeartImages(bool show) {
  for (InGameLifeHeart* heart : healthImage)
    if (heart->gameObject().activeSelf()) heart->HideImage(!show);
}

// A stopped routine does not reach its own last lines, so its flag and count are reset here. Were
// heartIsBlinking left true, BlinkHearts would return early and no later hit would blink. The
// images are restored on inactive hearts too, so one activated later is not left hidden.
void GamePanel::EndHeartBlink() {
  StopRoutine(heartCoroutine);
  heartCoroutine = 0;
  heartIsBlinking = false;
  heartBlinkCount = 0;
  for (InGameLifeHeart* heart : healthImage) heart->HideImage(false);
}

engine::Routine GamePanel::HeartBlink() {
  heartIsBlinking = true;
  while (heartBlinkCount > 0) {
    ShowHeartImages(false);
    co_await engine::WaitForSeconds{kBlinkSeconds};
    ShowHeartImages(true);
    co_await engine::WaitForSeconds{kBlinkSeconds};
    // Counted at the end of the blink: a hit during it sets the count to 3 and this makes it 2, so
    // the blink in progress is the first of the new three.
    --heartBlinkCount;
  }
  ShowHeartImages(true);
  heartIsBlinking = false;
}
