/*
 * Puts state that belongs to the process, not to a Game object, back to its starting values, so
 * that another game in the same process does not inherit it. The game's parts go first, then the
 * engine's that they may still use, and the log at the very end. A new static that outlives a game
 * needs its own line here, or its value carries over into the next run.
 */
#include "app/ProcessState.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Templates.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneRef.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WindowMode.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/KeyNavigation.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/TutorialManager.h"
#include "level/GroundSkin.h"
#include "level/SectionPlacement.h"
#include "player/Ninja.h"
#include "player/NinjaInput.h"
#include "player/ShurikenManager.h"
#include "presentation/CameraFollow.h"
#include "progress/DataStorage.h"
#include "progress/PlayerMissionData.h"
#include "services/AudioTrace.h"
#include "services/HXInterstitialAds.h"
#include "services/HXRewardedAds.h"
#include "services/SocialManager.h"
#include "storage/DateTime.h"
#include "ui/BackButtonRegister.h"
#include "ui/MainPanel.h"

void ResetProcessState() {
  // The game, highest first: what it closes may still read the parts below.
  LevelManager::ResetProcessState();
  TutorialManager::ResetProcessState();
  GameManager::ResetProcessState();
  BackButtonRegister::ResetProcessState();
  // A plain static flag, so it is set directly.
  MainPanel::videoAdAvailable = false;
  Ninja::ResetProcessState();
  NinjaInput::ResetProcessState();
  ShurikenManager::ResetProcessState();
  GroundSkin::ForgetReported();
  SectionPlacement::ResetProcessState();
  CameraFollow::SetCameraActive(true);
  DataStorage::ResetProcessState();
  PlayerMissionData::ResetProcessState();
  // An empty optional takes away a set time instead of setting one.
  DateTime::SetNowOverride(std::nullopt);
  HXInterstitialAds::ResetProcessState();
  HXRewardedAds::ResetProcessState();
  SocialManager::Shutdown();
  // Switched off before it is emptied, so the trace is left both idle and empty.
  AudioTrace::Enable(false);
  AudioTrace::Clear();

  // The engine.
  engine::Time::Reset();
  engine::Input::ResetProcessState();
  // The same seed that Game::m_seed starts with.
  engine::Random::InitState(1);
  engine::WindowMode::ResetProcessState();
  // Comes after DataStorage and PlayerMissionData above; keep new resets that may still touch
  // preferences ahead of this line.
  engine::Preferences::Close();
  engine::Platform::Reset();
  engine::Localization::ResetProcessState();
  engine::Fields::ForgetReportedKeys();
  engine::Templates::ForgetCheckedFiles();
  engine::Fonts::Reset();
  engine::KeyNavigation::ResetProcessState();
  engine::SceneRefBase::ResetMissCount();
  engine::Physics2D::ForgetReported();
  engine::Camera::SetShakeEnabled(true);
  engine::AudioListener::SetVolume(1.0f);
  // Drops whatever size the last run had set, so a following run starts from 800 by 480.
  engine::Screen::SetSize(800, 480);
  engine::Texture::SetDeferDecoding(false);
  engine::ObjectPool::SetStartCountScale(1);
  // Last, so that nothing the reset itself reports is counted.
  engine::Log::ResetProcessState();
}
