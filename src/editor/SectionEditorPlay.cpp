// The section editor's play-tests: the edited section placed by a real run right after the start
// section, with the ninja started before it and the HUD's hearts, played by hand (F5) or crossed
// by the autoplay bot with several seeds (F6). A play-test never pays a run out: it ends before
// the result screens, and the editor comes back at the view it had, its history untouched.
#include <fmt/format.h>

#include <cmath>

#include "editor/SectionEditorApp.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "game/AutoplayBot.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "player/Ninja.h"
#include "presentation/CameraFollow.h"
#include "services/MusicManager.h"
#include "ui/GamePanel.h"
#include "ui/SettingsPanel.h"

using engine::Localization;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
/// A bot run that has not crossed in this long has got stuck.
constexpr int kBotFrames = 60 * 60;

/// The story mission a run of this section would be: the first whose type and difficulty the
/// flags claim, else the first of its type, else the first of the catalogue.
std::optional<MissionData> MissionFor(const LevelSection& f) {
  GameManager* gm = GameManager::instance;
  if (!gm || gm->missionList.missions.empty()) return std::nullopt;
  const auto& missions = gm->missionList.missions;
  auto typeClaimed = [&](MissionType t) {
    switch (t) {
      case MissionType::Espionage:
        return f.Espionage;
      case MissionType::Sabotage:
        return f.Sabotage;
      case MissionType::Infiltration:
        return f.Infiltration || f.IsEndSection;
      case MissionType::Assassination:
        return f.Assassination;
      case MissionType::Wandering:
        return f.Wandering;
      case MissionType::Endless:
        return false;
    }
    return false;
  };
  auto difficultyClaimed = [&](MissionDifficulty d) {
    return (d == MissionDifficulty::VeryEasy && f.veryEasy) || (d == MissionDifficulty::Easy && f.easy) ||
           (d == MissionDifficulty::Medium && f.medium);
  };
  const MissionData* best = nullptr;
  for (const MissionData& m : missions)
    if (typeClaimed(m.missionType) && difficultyClaimed(m.missionDifficulty)) {
      best = &m;
      break;
    }
  if (!best)
    for (const MissionData& m : missions)
      if (typeClaimed(m.missionType) || (!f.anyMissionType() && difficultyClaimed(m.missionDifficulty))) {
        best = &m;
        break;
      }
  MissionData m = best ? *best : missions.front();
  // The run lasts until the ninja is across: a goal out of reach.
  m.goal = std::max(1, m.goal) * 1000;
  return m;
}
}  // namespace

void SectionEditorApp::StartPlayTest() {
  GameManager* gm = GameManager::instance;
  LevelManager* level = LevelManager::instance;
  auto mission = MissionFor(m_history->current().flags);
  if (!gm || !level || !mission || m_bytes.empty()) {
    Notify(Localization::Get("EDITOR_PLAYTEST_CANNOT"));
    return;
  }
  if (m_typing) CommitTyping();
  m_savedViewCentre = m_viewCentre;
  m_savedViewSize = m_viewSize;
  m_playSection = SectionResource{m_name, m_bytes};
  level->DeSpawnAllObjects();
  m_shown.reset();
  LevelManager::nextSectionOverride = &m_playSection;
  // The game's own view before the run starts: the ninja takes its start height and the camera
  // its distance ahead of it from the view, and the editor's zoomed-out view put the ninja far
  // above the level and out of the picture behind the camera.
  if (engine::Camera* cam = engine::Camera::main()) {
    cam->SetOrthographicSize(m_gameViewSize);
    cam->transform().SetLocalScale({1.0f, 1.0f});
    cam->transform().SetPosition({0.0f, CameraFollow::kMaxY});
  }
  gm->HideAllPanels();
  gm->MainMenuToShowIntro(0, *mission, -1, 0);
  if (gm->TopUIPanel() == gm->firstGameControlsPanel) gm->PopUIPanel(gm->firstGameControlsPanel);
  if (gm->gamePanel) {
    gm->gamePanel->StartMission();
    // The HUD's goal would read the unreachable goal above ("Scrolls 0 / 3000").
    gm->gamePanel->SetFixedGoalLine(Localization::Get("EDITOR_PLAYTEST_GOAL"));
  }
  CameraFollow::SetCameraActive(true);
  CameraFollow::ForceUpdate(true);
  m_playStartX = LevelManager::nextSectionOverrideX;
  m_mode = Mode::Playing;
  m_focus.clear();
  m_drag = Drag::None;
}

std::optional<float> SectionEditorApp::PlayOutcome(bool& madeIt) const {
  madeIt = false;
  Ninja* ninja = Ninja::_instance;
  GameManager* gm = GameManager::instance;
  if (!ninja) return std::nullopt;
  const float x = Ninja::NinjaPosition().x - m_playStartX;
  const bool dead = ninja->runLost() || (gm && gm->gamePanel && gm->gamePanel->continueShowing()) ||
                    (LevelManager::MissionEnded() && !Ninja::DidWin());
  if (dead) return x;
  if (x > static_cast<float>(m_history->current().width) + 1.0f) {
    madeIt = true;
    return x;
  }
  return std::nullopt;
}

void SectionEditorApp::WatchPlayTest() {
  if (engine::Input::backKeyDown() || engine::Input::GetKeyDown(SDL_SCANCODE_ESCAPE) ||
      engine::Input::GetKeyDown(SDL_SCANCODE_F5)) {
    EndPlayTest(Localization::Get("EDITOR_PLAYTEST_LEFT"));
    return;
  }
  bool madeIt = false;
  if (auto x = PlayOutcome(madeIt))
    EndPlayTest(madeIt ? Localization::Get("EDITOR_PLAYTEST_MADE_IT")
                       : Localization::Format("EDITOR_PLAYTEST_DIED", fmt::format("{:.1f}", *x)));
}

void SectionEditorApp::EndPlayTest(const std::string& message) {
  LevelManager::nextSectionOverride = nullptr;
  LevelManager::EndLevel();
  MusicManager::StopMusic();
  if (GameManager* gm = GameManager::instance) {
    gm->HideAllPanels();
    if (gm->gamePanel) gm->gamePanel->SetFixedGoalLine({});
  }
  engine::Time::timeScale = 0.0f;
  CameraFollow::SetCameraActive(false);
  engine::Input::Reset();
  m_mode = Mode::Edit;
  SetBackdrop(m_backdrop);
  m_viewCentre = m_savedViewCentre;
  m_viewSize = m_savedViewSize;
  m_lastPlayResult = message;
  Notify(message);
  // The section comes back as the editor had it.
  m_shown.reset();
  Refresh();
  ApplyView();
}

void SectionEditorApp::RunBotTest(int seeds) {
  m_botRuns.clear();
  if (m_bytes.empty()) return;
  for (int s = 1; s <= seeds; ++s) {
    const unsigned seed = static_cast<unsigned>(s) * 7919u;
    engine::Random::InitState(seed);
    StartPlayTest();
    if (m_mode != Mode::Playing) return;
    BotRun run{seed, false, 0.0f};
    {
      AutoplayBot bot(
          [](int finger, engine::TouchPhase phase, engine::Vec2 p) { engine::Input::FeedTouch(finger, phase, p); });
      bool done = false;
      for (int f = 0; f < kBotFrames && !done; ++f) {
        engine::Input::BeginFrame();
        bot.Frame(m_world);
        m_world.Frame(kFrame, false);
        bool madeIt = false;
        if (auto x = PlayOutcome(madeIt)) {
          run = {seed, madeIt, *x};
          done = true;
        }
      }
      if (!done) run = {seed, false, Ninja::NinjaPosition().x - m_playStartX};
    }
    m_botRuns.push_back(run);
    EndPlayTest("");
  }
  int made = 0;
  for (const BotRun& r : m_botRuns) made += r.madeIt ? 1 : 0;
  m_lastPlayResult = Localization::Format("EDITOR_BOT_RESULT", made, m_botRuns.size());
  m_statusFrames = 0;
}
