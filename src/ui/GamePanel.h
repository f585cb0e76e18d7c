// The HUD of a run: the mission title or endless banner, the mission intro card, the live goal
// line, the run's gold, the hearts that blink and drop, and the continue offer and countdown.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Text.h"
#include "progress/MissionData.h"
#include "ui/ContinueCountdownPanel.h"
#include "ui/ContinuePopup.h"
#include "ui/GameMissionIntroPanel.h"
#include "ui/InGameLifeHeart.h"
#include "ui/UIPanel.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class GamePanel : public UIPanel {
 public:
  /// Template fields name descendants of the panel: "goldText", "missionTitle",
  /// "endlessTitleImage", "missionDesc", "healthImage" (list, left to right), the six intro
  /// cards "introPanelEspionage" ... "introPanelEndless", "continuePanel",
  /// "continueCountdownPanel"; "heartDropPrefab" is the template of a falling heart (it must
  /// carry a Rigidbody2D). "heartDropForce" is the force given to it (default (-50, 150)).
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  /// Refreshes the displays on every frame whose number is a multiple of 10.
  void Update() override;
  /// Sent to the background during play: pauses the run.
  void OnApplicationPause(bool paused) override;
  /// Hidden (a full-screen change, the pause's resume): a blink in progress ends with every
  /// heart drawn, since its routine stops with the panel.
  void OnDisable() override;
  /// The intro cards' start control sends "StartPlayingButton"; the pause control "PauseButton".
  void OnMessage(std::string_view message) override;

  /// Back key: starts the run while an intro card shows in a frozen game, else declines the
  /// continue offer while it shows, else pauses. Always answers.
  bool BackButtonPressed() override;

  /// Prepares the HUD for the mission LevelManager has just started; the intro card shows.
  void UISetup();
  /// Hides every intro card and the continue views; the game runs (time scale 1).
  void StartPlayingButton();
  /// The same as StartPlayingButton (the command line's direct start presses it).
  void StartMission() { StartPlayingButton(); }
  void ShowContinuePopup();
  void HideContinuePopup();
  /// Activates the countdown view and starts its 3-2-1 on real time.
  void StartContinueCountdown();
  /// The pause screen goes over the HUD: the continue countdown holds where it is and a heart
  /// blink ends with the hearts drawn, so nothing moves on under the pause.
  void HoldForPause();
  /// Back from the pause screen, the HUD just pushed again: returns to what was paused. True
  /// when the run goes on at once; false while the intro card or the continue offer shows, or
  /// while the countdown (going on from the number it showed) has yet to end.
  bool ResumeFromPause();
  /// Blinks the active hearts three times (0.12 s off, 0.12 s on, game time); while a blink
  /// sequence runs this only restarts its count.
  void BlinkHearts();
  /// Rewrites the goal line, and the gold and hearts when their values changed.
  void RefreshDisplays();

  /// Hides the intro card while a screen stands over the HUD before the run (the first game's
  /// control choice, which is narrower than the view), and brings it back when that closes.
  void CoverIntroCard(bool covered);

  bool introShowing() const { return introPanelOn; }
  bool continueShowing() const;
  /// The number the continue countdown shows, 0 while its view is hidden.
  int countdownShown() const;
  bool heartsBlinking() const { return heartIsBlinking; }
  int heartBlinksLeft() const { return heartBlinkCount; }
  /// The goal line as last written.
  const std::string& goalLine() const { return m_goalLine; }
  /// A fixed line in place of the goal (the section editor's play-test, whose run has no goal a
  /// player could reach); empty gives the mission's goal line back.
  void SetFixedGoalLine(std::string line);
  /// Falling hearts dropped since the panel was created.
  int heartsDropped() const { return m_heartsDropped; }
  /// The frame on which the continue offer last showed; -1 before any.
  std::int64_t continueOfferFrame() const { return m_continueOfferFrame; }
  const std::vector<InGameLifeHeart*>& hearts() const { return healthImage; }
  GameMissionIntroPanel* IntroCardFor(MissionType type) const;

  /// The goal line of a mission with the given progress numbers (the win and failed screens
  /// share its wording): keys "INGAME_*_DESC" with {0} = `reached`, {1} = `goal`; Infiltration
  /// scales the goal by 10; Endless shows the travel distance only.
  static std::string GoalLine(const MissionData& mission, int reached);
  /// The same line written over `out` (its room kept).
  static void WriteGoalLine(std::string& out, const MissionData& mission, int reached);

 private:
  void HideIntroAndContinue();
  void ShowIntroCard();
  void DropHeart();
  engine::Routine HeartBlink();
  void ShowHeartImages(bool show);
  void EndHeartBlink();

  engine::SceneRef<engine::Text> goldText{this, "goldText", "Gold", engine::RefNeed::Required,
                                          engine::RefFrom::Descendant};
  engine::SceneRef<engine::Text> missionTitle{this, "missionTitle", "MissionTitle", engine::RefNeed::Required,
                                              engine::RefFrom::Descendant};
  engine::SceneRef<engine::GameObject> endlessTitleImage{this, "endlessTitleImage", "EndlessTitle"};
  engine::SceneRef<engine::Text> missionDesc{this, "missionDesc", "MissionDesc", engine::RefNeed::Required,
                                             engine::RefFrom::Descendant};
  engine::SceneRefList<InGameLifeHeart> m_hearts{this, "healthImage"};
  std::vector<InGameLifeHeart*> healthImage;  // the hearts found, left to right
  // Intro cards in MissionType order.
  std::array<engine::SceneRef<GameMissionIntroPanel>, 6> m_introCards{
      {{this, "introPanelEspionage", "IntroEspionage"},
       {this, "introPanelSabotage", "IntroSabotage"},
       {this, "introPanelInfiltration", "IntroInfiltration"},
       {this, "introPanelAssassination", "IntroAssassination"},
       {this, "introPanelWandering", "IntroWandering"},
       {this, "introPanelEndless", "IntroEndless"}}};
  engine::SceneRef<ContinuePopup> continuePanel{this, "continuePanel", "ContinuePopup"};
  engine::SceneRef<ContinueCountdownPanel> continueCountdownPanel{this, "continueCountdownPanel", "ContinueCountdown"};
  std::string heartDropPrefab = "HeartDrop";
  float m_dropForceX = -50.0f;
  float m_dropForceY = 150.0f;

  int goldCount = 0;
  int healthCount = 0;
  MissionData m_missionData;
  bool introPanelOn = false;
  int heartBlinkCount = 0;
  bool heartIsBlinking = false;
  engine::RoutineId heartCoroutine = 0;
  std::string m_goalLine;
  std::string m_fixedGoalLine;
  int m_heartsDropped = 0;
  std::int64_t m_continueOfferFrame = -1;
};
