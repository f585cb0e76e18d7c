// One mission slot of the main menu: the mission waiting in it, or, while the slot is locked,
// a live countdown to its unlock and the offer to unlock it now by watching a video.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/MissionData.h"
#include "storage/DateTime.h"
#include "ui/VideoPlayAnimation.h"

class ActiveMissionData;
class MissionButton;

/// What a mission button asks of the menu it stands in (MainPanel is one): the button finds it
/// among the components of its parents.
class MissionButtonMenu {
 public:
  /// Whether a rewarded video could be shown, sampled each time the menu fills its buttons.
  static inline bool videoAdAvailable = false;

  virtual ~MissionButtonMenu() = default;
  /// The player chose the button's mission.
  virtual void PlayMission(MissionButton* /*missionButton*/) {}
};

/// Template fields: "easyColor", "mediumColor", "hardColor"; paths below this object:
/// "button" (default: this object), "missionTitle", "missionDesc", "missionNumber",
/// "missionDifficulty" (may be absent), "availableTimeText", "availableText", "lockedText",
/// "videoUnlockButton", "missionIcons" (list, indexed by mission type value). Messages:
/// "PlayMission" (to the menu), "WatchVideo".
class MissionButton : public engine::Component {
 public:
  /// The remaining time as the button draws it: whole components of the span (hours 0-23,
  /// days dropped), or available once the span is negative.
  struct Countdown {
    bool available = false;
    int hours = 0, minutes = 0, seconds = 0;
  };
  static Countdown CountdownOf(std::int64_t remainingTicks);
  /// "AVAILABLE_TIME_HOURS" ({0} hours, {1} minutes) while there are hours, else
  /// "AVAILABLE_TIME_MINUTES" ({0} minutes, {1} seconds), else "AVAILABLE_TIME_SECONDS"; a
  /// zero trailing unit takes the "_WHOLE_" form ("2 h", "5 min").
  static std::string CountdownText(const Countdown& c);
  /// "MISSION_XP_DIFFICULTY" ("{0} xp {1}"): the experience in its shortest form (25, 12.5) and the difficulty's name.
  static std::string DifficultyLine(const MissionData& mission);

  engine::Color easyColor{0.55f, 0.85f, 0.45f, 1.0f};
  engine::Color mediumColor{0.95f, 0.75f, 0.3f, 1.0f};
  engine::Color hardColor{0.95f, 0.4f, 0.35f, 1.0f};
  bool isLocked = false;

  void Deserialize(const engine::Fields& fields) override;
  void Update() override;
  void OnMessage(std::string_view message) override;

  void SetButton(ActiveMissionData& activeMissionData, const MissionData& data, int buttonIndex);
  void SetAvailableTimer();
  void SetUnavailable();
  void SetUnlockTimeToZero();
  void WatchVideo();
  void WatchVideoCallback(bool success, bool loaded);

  const MissionData& missionData() const { return m_missionData; }
  ActiveMissionData* activeMissionData() const { return m_activeMissionData; }
  int missionButtonIndex() const { return m_missionButtonIndex; }
  /// The countdown text last drawn (empty while available).
  std::string availableTimeText() const;

 private:
  void SetShown(engine::Component* c, bool shown);

  engine::SceneRef<engine::Button> button{this, "button"};
  engine::SceneRef<engine::Text> missionTitle{this, "missionTitle"};
  engine::SceneRef<engine::Text> missionDesc{this, "missionDesc"};
  engine::SceneRef<engine::Text> missionNumber{this, "missionNumber"};
  engine::SceneRef<engine::Text> missionDifficulty{this, "missionDifficulty"};
  engine::SceneRef<engine::Text> m_availableTimeText{this, "availableTimeText"};
  engine::SceneRef<engine::Text> m_availableText{this, "availableText"};
  engine::SceneRef<engine::Text> m_lockedText{this, "lockedText"};
  engine::SceneRef<VideoPlayAnimation> m_videoUnlockButton{this, "videoUnlockButton"};
  engine::SceneRefList<engine::Image> missionIcons{this, "missionIcons"};

  int m_missionButtonIndex = 0;
  MissionData m_missionData;
  DateTime m_availableTime;
  ActiveMissionData* m_activeMissionData = nullptr;
  int lastSpanHours = -1, lastSpanMinutes = -1, lastSpanSeconds = -1;
};
