/*
 * Switches a mission slot between two looks, playable and counting down, by comparing a stored
 * unlock time with the clock. SetButton keeps the record's address, copies the mission and the
 * unlock time, and lets SetAvailableTimer pick the look; Update repeats that call while the button
 * is not interactable, so a lock ends by itself. A rewarded video moves the unlock time to now and
 * goes through the same call. Clicks arrive as messages, and playing is passed on to the
 * MissionButtonMenu among the parents.
 */
#include "ui/MissionButton.h"

#include <fmt/format.h>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/ActiveMissionData.h"
#include "progress/GameData.h"
#include "progress/MissionText.h"
#include "progress/PlayerStats.h"
#include "services/AnalyticsManager.h"
#include "services/HXRewardedAds.h"
#include "services/ZADidoruDoroDaridu.h"
#include "ui/TranslateText.h"
#include "ui/VideoPlayAnimation.h"

namespace {
// Accented letters too: "très facile" is "TRÈS FACILE".
std::string Upper(std::string s) { return TranslateText::Upper(std::move(s)); }
// Easy and a value that matches no case both reach the final return, so the caller gets a usable
// key either way.
const char* DifficultyKey(MissionDifficulty d) {
  switch (d) {
    case MissionDifficulty::Medium:
      return "MEDIUM";
    case MissionDifficulty::Hard:
      return "HARD";
    case MissionDifficulty::VeryEasy:
      return "VERYEASY";
    case MissionDifficulty::Easy:
      break;
  }
  return "EASY";
}
}  // namespace

// Splits the ticks, cut to whole seconds, into clock parts: 3,725 s give 1 h 2 min 5 s, and 90,000
// s (25 h) give 1 h. Exactly zero ticks is still locked, and a remainder below one second reads as
// 0 s.
MissionButton::Countdown MissionButton::CountdownOf(std::int64_t remainingTicks) {
  Countdown c;
  // Negative in whole minutes, as the span's total minutes read: any time past the unlock.
  if (remainingTicks < 0) {
    c.available = true;
    return c;
  }
  const std::int64_t totalSeconds = remainingTicks / DateTime::TicksPerSecond;
  c.hours = static_cast<int>((totalSeconds / 3600) % 24);
  c.minutes = static_cast<int>((totalSeconds / 60) % 60);
  c.seconds = static_cast<int>(totalSeconds % 60);
  return c;
}

// While there are hours the seconds are dropped: 1 h 2 min 5 s is written with 1 and 2. When all
// parts are zero the seconds form is used with 0.
std::string MissionButton::CountdownText(const Countdown& c) {
  // A zero leading unit is left out ("58 s", not "0 min 58 s"), and so is a zero trailing one
  // ("2 h", not "2 h 0 min").
  using engine::Localization;
  if (c.hours > 0)
    return c.minutes == 0 ? Localization::Format("AVAILABLE_TIME_WHOLE_HOURS", c.hours)
                          : Localization::Format("AVAILABLE_TIME_HOURS", c.hours, c.minutes);
  if (c.minutes > 0)
    return c.seconds == 0 ? Localization::Format("AVAILABLE_TIME_WHOLE_MINUTES", c.minutes)
                          : Localization::Format("AVAILABLE_TIME_MINUTES", c.minutes, c.seconds);
  return Localization::Format("AVAILABLE_TIME_SECONDS", c.seconds);
}

std::string MissionButton::DifficultyLine(const MissionData& mission) {
  return engine::Localization::Format("MISSION_XP_DIFFICULTY", fmt::format("{}", mission.experience),
                                      Upper(engine::Localization::Get(DifficultyKey(mission.missionDifficulty))));
}

void MissionButton::Deserialize(const engine::Fields& fields) {
  fields.Get("easyColor", easyColor);
  fields.Get("mediumColor", mediumColor);
  fields.Get("hardColor", hardColor);
}

void MissionButton::SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject().SetActive(shown);
}

// The fields must be stored before the closing SetAvailableTimer call, which reads them. The
// last-span values are reset to -1, which no real countdown part can equal, so a slot that was
// already locked is redrawn for its new mission. The record has to outlive its use here, as only
// its address is kept.
void MissionButton::SetButton(ActiveMissionData& activeMissionData, const MissionData& data, int buttonIndex) {
  // The menu may fill its buttons before their own creation step.
  lastSpanHours = lastSpanMinutes = lastSpanSeconds = -1;
  m_activeMissionData = &activeMissionData;
  if (button) button->SetInteractable(true);
  m_missionData = data;
  m_availableTime = activeMissionData.MissionAvailableTime();
  m_missionButtonIndex = buttonIndex;

  // VeryEasy and Easy share easyColor.
  const engine::Color color = data.missionDifficulty == MissionDifficulty::Medium ? mediumColor
                              : data.missionDifficulty == MissionDifficulty::Hard ? hardColor
                                                                                  : easyColor;
  if (missionTitle) {
    missionTitle->SetText(Upper(MissionText::Title(data)));
    missionTitle->SetColor(color);
  }
  if (missionDesc) missionDesc->SetText(MissionText::Desc(data));
  if (missionNumber) missionNumber->SetText(std::to_string(activeMissionData.MissionIndex()));
  if (missionDifficulty) {
    missionDifficulty->SetText(DifficultyLine(data));
    missionDifficulty->SetColor(color);
  }
  SetAvailableTimer();
}

void MissionButton::SetAvailableTimer() {
  const Countdown c = CountdownOf(m_availableTime.Ticks() - DateTime::Now().Ticks());
  if (c.available) {
    SetShown(m_availableText, false);
    SetShown(m_availableTimeText, false);
    SetShown(m_lockedText, false);
    if (button) button->SetInteractable(true);
    SetShown(m_videoUnlockButton, false);
    SetShown(missionDifficulty, true);
    SetShown(missionTitle, true);
    SetShown(missionDesc, true);
    const int type = static_cast<int>(m_missionData.missionType);
    // The mission type's value is the icon's index; a type without an icon in the list leaves them
    // all hidden.
    for (size_t i = 0; i < missionIcons.size(); ++i) SetShown(missionIcons[i], static_cast<int>(i) == type);
    isLocked = false;
    lastSpanHours = lastSpanMinutes = lastSpanSeconds = -1;
    return;
  }
  if (button) button->SetInteractable(false);
  // Update calls this every frame while the slot is locked, so the labels are rewritten only when
  // a part changes, about once a second. Zero hours need no match: going from 1:00:00 to 0:59:59
  // changes the minutes anyway.
  const bool same =
      (c.hours == 0 || c.hours == lastSpanHours) && c.minutes == lastSpanMinutes && c.seconds == lastSpanSeconds;
  if (same && isLocked) return;
  SetShown(m_availableText, true);
  SetShown(m_availableTimeText, true);
  if (m_availableTimeText) m_availableTimeText->SetText(CountdownText(c));
  SetShown(m_lockedText, true);
  if (m_videoUnlockButton) {
    SetShown(m_videoUnlockButton, true);
    m_videoUnlockButton->SetAvailable(MissionButtonMenu::videoAdAvailable);
  }
  SetShown(missionDifficulty, false);
  SetShown(missionTitle, false);
  SetShown(missionDesc, false);
  for (engine::Image* icon : missionIcons) SetShown(icon, false);
  isLocked = true;
  lastSpanHours = c.hours;
  lastSpanMinutes = c.minutes;
  lastSpanSeconds = c.seconds;
}

void MissionButton::SetUnavailable() {
  if (button) button->SetInteractable(false);
}

// Gives the record, the button's own copy and PlayerStats the same instant. If the clock has not
// advanced when SetAvailableTimer reads it, zero ticks remain and the slot stays locked for that
// call; Update then unlocks it on a later frame.
void MissionButton::SetUnlockTimeToZero() {
  const DateTime now = DateTime::Now();
  ActiveMissionData& record = PlayerStats::GetActiveMissionData(m_missionButtonIndex);
  record.SetMissionAvailableTime(now);
  m_availableTime = now;
  PlayerStats::UpdateActiveMissionData(m_missionButtonIndex, record.MissionIndex(), now);
  SetAvailableTimer();
}

void MissionButton::WatchVideo() {
  // The callback holds a raw pointer to this button, so the button has to exist until the ad
  // reports back.
  HXRewardedAds::ShowVideoAd([this](bool success, bool loaded) { WatchVideoCallback(success, loaded); });
}

void MissionButton::WatchVideoCallback(bool success, bool /*loaded*/) {
  // Without success nothing changes: no unlock, no count and no event.
  if (!success) return;
  SetUnlockTimeToZero();
  PlayerStats::PlayerVideoAdsWatchedIncrement();
  AnalyticsManager::MissionUnlockedWithVideoAdEvent();
  ZADidoruDoroDaridu::SubmitEvent(GameData::EVENT_VIDEO_WATCHED, 1);
}

void MissionButton::Update() {
  // The button's own interactable flag serves as the sign that a countdown may be running, so
  // polling stops once the slot is unlocked.
  if (button && !button->interactable()) SetAvailableTimer();
}

void MissionButton::OnMessage(std::string_view message) {
  if (message == "WatchVideo") {
    WatchVideo();
  } else if (message == "PlayMission") {
    if (MissionButtonMenu* menu = gameObject().GetComponentInParent<MissionButtonMenu>()) menu->PlayMission(this);
  }
}

std::string MissionButton::availableTimeText() const {
  // The label keeps its last text after the unlock, so isLocked decides whether that text still
  // counts.
  return isLocked && m_availableTimeText ? m_availableTimeText->text() : std::string();
}
