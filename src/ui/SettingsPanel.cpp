#include "ui/SettingsPanel.h"

#include <fmt/format.h>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "player/NinjaInput.h"
#include "services/AnalyticsManager.h"
#include "services/MusicManager.h"
#include "services/SoundEffects.h"
#include "storage/DataStorage.h"
#include "ui/SettingsSwipeButton.h"

namespace {
constexpr const char* kPathKeys[12] = {"leftSwipe",       "rightSwipe",        "soundOn",           "soundOff",
                                       "musicOn",         "musicOff",          "soundButton",       "musicButton",
                                       "toggleTapToJump", "toggleSwipeToJump", "cameraShakeToggle", "bindingsText"};

std::string Joined(const std::vector<std::string>& keys) {
  std::string s;
  for (const std::string& k : keys) s += (s.empty() ? "" : " / ") + k;
  return s;
}
}  // namespace

void SettingsPanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  fields.GetEnum("backAction", backAction,
                 {{"TO_MAIN_MENU", BackAction::TO_MAIN_MENU},
                  {"UNPAUSE_GAME", BackAction::UNPAUSE_GAME},
                  {"FIRST_GAME_START", BackAction::FIRST_GAME_START}});
  for (int i = 0; i < 12; ++i) fields.Get(kPathKeys[i], m_paths[i]);
  fields.Get("onButtonImage", onButtonImage);
  fields.Get("offButtonImage", offButtonImage);
  fields.Get("toggleSelected", toggleSelected);
  fields.Get("toggleUnselected", toggleUnselected);
}

void SettingsPanel::Awake() {
  auto go = [this](int i) -> engine::GameObject* {
    engine::Transform* t = m_paths[i].empty() ? nullptr : transform().Find(m_paths[i]);
    return t ? &t->gameObject() : nullptr;
  };
  auto image = [&](int i) { engine::GameObject* g = go(i); return g ? g->GetComponent<engine::Image>() : nullptr; };
  if (engine::GameObject* g = go(0)) leftSwipe = g->GetComponent<SettingsSwipeButton>();
  if (engine::GameObject* g = go(1)) rightSwipe = g->GetComponent<SettingsSwipeButton>();
  soundOn = image(2);
  soundOff = image(3);
  musicOn = image(4);
  musicOff = image(5);
  soundButton = image(6);
  musicButton = image(7);
  toggleTapToJump = image(8);
  toggleSwipeToJump = image(9);
  cameraShakeToggle = image(10);
  if (engine::GameObject* g = go(11)) bindingsText = g->GetComponent<engine::Text>();
}

void SettingsPanel::OnEnable() { StartRoutine(SetUp()); }

engine::Routine SettingsPanel::SetUp() {
  SetMusicText();
  SetSoundText();
  DrawToggle(cameraShakeToggle, engine::Camera::shakeEnabled());
  DrawBindings();
  co_await engine::NextFrame{};
  const int swipe = engine::Preferences::GetInt(GameManager::SWIPE_KEY, 0);
  if (swipe == 2) SetAllSwipe();
  else if (swipe == 1) SetRightSwipe();
  else SetLeftSwipe();
  SetJumpType();
}

void SettingsPanel::SetSwipeButtons(bool left, bool right) {
  if (leftSwipe) leftSwipe->SetButtonActive(left);
  if (rightSwipe) rightSwipe->SetButtonActive(right);
}

void SettingsPanel::SetLeftSwipe() {
  SetSwipeButtons(true, false);
  GameManager::SetSwipeLeftSide();
  AnalyticsManager::ControlsSelected("SwipeLeft");
}

void SettingsPanel::SetRightSwipe() {
  SetSwipeButtons(false, true);
  GameManager::SetSwipeRightSide();
  AnalyticsManager::ControlsSelected("SwipeRight");
}

void SettingsPanel::SetAllSwipe() {
  SetSwipeButtons(false, false);
  GameManager::SetSwipeOnly();
  AnalyticsManager::ControlsSelected("SwipeOnly");
}

void SettingsPanel::ToggleMusic() {
  MusicManager::MuteMusic(!MusicManager::IsMusicMuted());
  SetMusicText();
}

void SettingsPanel::ToggleSound() {
  SoundEffects::MuteSound(!SoundEffects::IsSoundMuted());
  SetSoundText();
}

void SettingsPanel::SetMusicText() {
  if (!musicOn) return;
  const bool muted = MusicManager::IsMusicMuted();
  musicOn->gameObject().SetActive(!muted);
  if (musicOff) musicOff->gameObject().SetActive(muted);
  if (musicButton && !(muted ? offButtonImage : onButtonImage).empty())
    musicButton->SetSprite(muted ? offButtonImage : onButtonImage);
}

void SettingsPanel::SetSoundText() {
  if (!soundOn) return;
  const bool muted = SoundEffects::IsSoundMuted();
  soundOn->gameObject().SetActive(!muted);
  if (soundOff) soundOff->gameObject().SetActive(muted);
  if (soundButton && !(muted ? offButtonImage : onButtonImage).empty())
    soundButton->SetSprite(muted ? offButtonImage : onButtonImage);
}

void SettingsPanel::SetTapToJump() {
  DataStorage::SetJumpControl(0);
  SetJumpType();
}

void SettingsPanel::SetSwipeToJump() {
  DataStorage::SetJumpControl(1);
  SetJumpType();
}

void SettingsPanel::DrawToggle(engine::Image* image, bool selected) const {
  const std::string& sprite = selected ? toggleSelected : toggleUnselected;
  if (image && !sprite.empty()) image->SetSprite(sprite);
}

void SettingsPanel::SetJumpType() {
  if (!toggleTapToJump) return;
  const bool tap = DataStorage::jumpControlSetting() == 0;
  DrawToggle(toggleTapToJump, tap);
  DrawToggle(toggleSwipeToJump, !tap);
}

void SettingsPanel::ToggleCameraShake() {
  const bool on = !engine::Camera::shakeEnabled();
  engine::Camera::SetShakeEnabled(on);
  engine::Preferences::SetInt(CAMERA_SHAKE_KEY, on ? 1 : 0);
  DrawToggle(cameraShakeToggle, on);
}

void SettingsPanel::ApplyCameraShakePreference() {
  engine::Camera::SetShakeEnabled(engine::Preferences::GetInt(CAMERA_SHAKE_KEY, 1) != 0);
}

void SettingsPanel::DrawBindings() {
  if (!bindingsText) return;
  const NinjaInput* input = GameManager::instance ? GameManager::instance->ninjaInput : nullptr;
  const NinjaInput defaults;
  const NinjaInput& in = input ? *input : defaults;
  bindingsText->SetText(fmt::format(fmt::runtime(engine::Localization::Get("SETTINGS_KEYS")), Joined(in.jumpKeys),
                                    Joined(in.slideKeys), Joined(in.fireKeys)));
}

void SettingsPanel::OnMessage(std::string_view m) {
  if (m == "SetLeftSwipe") SetLeftSwipe();
  else if (m == "SetRightSwipe") SetRightSwipe();
  else if (m == "SetAllSwipe") SetAllSwipe();
  else if (m == "ToggleMusic") ToggleMusic();
  else if (m == "ToggleSound") ToggleSound();
  else if (m == "SetTapToJump") SetTapToJump();
  else if (m == "SetSwipeToJump") SetSwipeToJump();
  else if (m == "ToggleCameraShake") ToggleCameraShake();
  else if (m == "Close") BackButtonPressed();
}

bool SettingsPanel::BackButtonPressed() {
  if (backAction == BackAction::FIRST_GAME_START) GameManager::instance->FirstGameControlSelected();
  GameManager::instance->CloseSettingPanel();
  return true;
}
