/*
 * Runs the tutorial from a card counter, tutorialStep, and a section index, both static, while the
 * scene's instance supplies the panel, section names and icons. StartTutorialSequence fills the
 * first card and places section 0; each StartNextTutorial moves the counters, fills the card,
 * rebuilds the section through ResetTutorial and shows the card. The first card has no section of
 * its own, so from step 1 on the step is one ahead of the section. Hooks set on LevelManager
 * rebuild the section on a death and end the shooting repeat when a lantern pops.
 */
#include "game/TutorialManager.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/render/Sprites.h"
#include "game/LevelManager.h"
#include "game/TutorialSections.h"
#include "level/LevelItem.h"
#include "level/SectionPlacement.h"
#include "player/Ninja.h"
#include "presentation/CameraFollow.h"
#include "progress/GameData.h"
#include "progress/PlayerMissionData.h"
#include "services/ZADidoruDoroDaridu.h"
#include "ui/TutorialGamePanel.h"

namespace {
constexpr int kEndIcon = 4;

// The two strings are localization keys, not display text; icon is an index into sectionSprites.
struct Card {
  const char* subtitle;
  const char* message;
  int icon;
  bool rightOverlay;
};
// Cards by tutorialStep; the dive card reuses the slide's icon.
constexpr Card kCards[5] = {
    {"", "TUTORIAL_HOW_TO_HOLD_MESSAGE", 0, false},
    {"TUTORIAL_SUBTITLE_JUMP", "TUTORIAL_JUMP_MESSAGE", 1, false},
    {"TUTORIAL_SUBTITLE_SLIDE", "TUTORIAL_SLIDE_MESSAGE", 2, false},
    {"TUTORIAL_SUBTITLE_DIVE_INTO_BRIDGE", "TUTORIAL_DIVE_BRIDGE_MESSAGE", 2, false},
    {"TUTORIAL_SUBTITLE_SHOOT", "TUTORIAL_SHOOT_MESSAGE", 3, true},
};
// The games-service event for reaching each step after the first.
constexpr const char* kStepEvents[5] = {GameData::EVENT_TUTORIAL_STEP_0, GameData::EVENT_TUTORIAL_STEP_0A,
                                        GameData::EVENT_TUTORIAL_STEP_1, GameData::EVENT_TUTORIAL_STEP_2,
                                        GameData::EVENT_TUTORIAL_STEP_3};

// An empty key skips the lookup. The key is dereferenced at once, so it must not be null.
std::string Text(const char* key) { return *key ? engine::Localization::Get(key) : std::string(); }

// What the tutorial's screen reads of the tutorial and asks of it.
class ManagerProgress final : public TutorialProgress {
 public:
  int Step() const override { return TutorialManager::tutorialStep; }
  void StartNextTutorial() override { TutorialManager::StartNextTutorial(); }
};
// Has static lifetime because Install is handed its address; it holds no data and reads the
// manager's statics on every call.
ManagerProgress s_progress;
}  // namespace

// The values are written out by hand, so they must agree with the initialisers in the class, and a
// static added there needs a line here.
void TutorialManager::ResetProcessState() {
  instance = nullptr;
  TutorialProgress::Install(nullptr);
  tutorialStep = 0;
  shurikenRepeat = true;
  m_currentSection = 0;
  s_sectionName.clear();
  nextGroundPos = {0.0f, 0.0f};
  sectionBytes.clear();
}

void TutorialManager::Deserialize(const engine::Fields& fields) {
  fields.Get("sectionNames", sectionNames);
  fields.Get("sectionSprites", m_spriteNames);
}

void TutorialManager::Awake() {
  // The first manager to wake owns the statics; a second one still resolves its sprites but
  // installs no hooks.
  if (!instance) instance = this;
  sectionSprites.clear();
  for (const std::string& name : m_spriteNames) {
    const engine::Sprite* s = engine::Sprites::Get(name);
    if (!s) engine::Log::DataError("TutorialManager", "sectionSprites", "no sprite '" + name + "'");
    // A missing sprite is stored as null to keep the indices aligned: if name 1 is unknown, index
    // 2 still gives the third icon.
    sectionSprites.push_back(s);
  }
  // Only reported, since the sequence ends at whatever size the list has: with three names the end
  // card would follow the third section and shooting would not be reached.
  if (sectionNames.size() != 4)
    engine::Log::DataError("TutorialManager", "sectionNames",
                           "expected the four tutorial sections, got " + std::to_string(sectionNames.size()));
  if (instance == this) {
    TutorialProgress::Install(&s_progress);
    // The lambdas capture nothing and touch only statics, so they hold no pointer to this
    // component.
    LevelManager::onTutorialDeath = [] { ResetTutorial(); };
    LevelManager::onTutorialLanternPopped = [] { shurikenRepeat = false; };
  }
}

void TutorialManager::OnDestroy() {
  // A duplicate that is destroyed must not remove the hooks of the manager that owns them.
  if (instance != this) return;
  instance = nullptr;
  TutorialProgress::Install(nullptr);
  LevelManager::onTutorialDeath = nullptr;
  LevelManager::onTutorialLanternPopped = nullptr;
}

const engine::Sprite* TutorialManager::SectionSprite(int index) {
  if (!instance || index < 0 || index >= static_cast<int>(instance->sectionSprites.size())) return nullptr;
  return instance->sectionSprites[static_cast<size_t>(index)];
}

void TutorialManager::FillCard() {
  TutorialGamePanel* panel = instance ? instance->tutorialPanel.get() : nullptr;
  if (!panel) return;
  // Steps outside the card table clear both texts but leave the icon and the overlay flag as they
  // were.
  if (tutorialStep < 0 || tutorialStep >= 5) {
    panel->SetSubTitleText("");
    panel->SetMessageText("");
    return;
  }
  const Card& card = kCards[tutorialStep];
  panel->SetSubTitleText(Text(card.subtitle));
  panel->SetMessageText(Text(card.message));
  // With no sprite for the index, the panel keeps the icon it had.
  if (const engine::Sprite* icon = SectionSprite(card.icon)) panel->SetImageIcon(icon);
  panel->rightSidePanelShown = card.rightOverlay;
}

void TutorialManager::StartTutorialSequence() {
  tutorialStep = 0;
  m_currentSection = 0;
  shurikenRepeat = true;
  if (!instance) {
    engine::Log::Errorf("TutorialManager: the scene has no TutorialManager; the tutorial cannot start");
    return;
  }
  FillCard();
  Ninja::tutorialCanDoubleJump = true;
  Ninja::tutorialCanSlide = true;
  Ninja::tutorialCanDive = true;
  // Shooting is held back until m_currentSection reaches 3 (SHOOT), where StartNextTutorial turns
  // it on.
  Ninja::tutorialCanFire = false;
  if (!instance->sectionNames.empty()) ResetTutorial(instance->sectionNames[0]);
  ZADidoruDoroDaridu::SubmitEvent(kStepEvents[0], 1);
}

void TutorialManager::StartNextTutorial() {
  if (!instance) return;
  Ninja::SlideSoundQuickFix();
  // shurikenRepeat starts true, so finishing the shooting section without popping a lantern leaves
  // both counters alone and plays the same card and section again, with no new event.
  const bool repeatShooting = m_currentSection == static_cast<int>(TutorialSections::SHOOT) && shurikenRepeat;
  if (!repeatShooting) {
    ++tutorialStep;
    // The first call takes step 0 to 1 and stays on section 0; the second gives step 2 and section
    // 1; the fourth gives step 4 and section 3. The next advance gives step 5 and section 4, which
    // with four names is past the end.
    if (tutorialStep > 1) ++m_currentSection;
    if (tutorialStep >= 1 && tutorialStep <= 4) ZADidoruDoroDaridu::SubmitEvent(kStepEvents[tutorialStep], 1);
  }
  if (m_currentSection > 0) Ninja::tutorialCanSlide = true;
  if (m_currentSection > 1) Ninja::tutorialCanDive = true;
  if (m_currentSection > 2) Ninja::tutorialCanFire = true;
  // Tested before sectionNames is indexed. The early return also skips the rebuild, so the last
  // section stays in place behind the end card.
  if (m_currentSection >= static_cast<int>(instance->sectionNames.size())) {
    if (instance->tutorialPanel) instance->tutorialPanel->ShowFinalMessage();
    SetEndMessage();
    return;
  }
  FillCard();
  // The rebuild comes before ShowMessagePanel freezes the game, so the new section already stands
  // behind the card.
  ResetTutorial(instance->sectionNames[static_cast<size_t>(m_currentSection)]);
  if (instance->tutorialPanel) instance->tutorialPanel->ShowMessagePanel();
}

void TutorialManager::ResetTutorial(std::string_view sectionName) {
  // Kept as an own copy because the death hook later restarts the section without passing a name.
  s_sectionName = std::string(sectionName);
  ResetTutorial();
}

void TutorialManager::ResetTutorial() {
  // Placement starts from x = 0 again, and the level is reset before loading, so that reset acts
  // on what stood before and not on the new pieces.
  nextGroundPos = {0.0f, 0.0f};
  if (LevelManager::instance) LevelManager::instance->ResetForTutorial();
  LoadTutorial(s_sectionName);
  PlayerMissionData::ResetGoldCount();
  PlayerMissionData::ResetHealth();
  CameraFollow::ForceUpdate(true);
}

void TutorialManager::LoadTutorial(std::string_view sectionName) {
  sectionBytes = LevelManager::LoadSectionResource(sectionName);
  std::vector<LevelItem*> items;
  const SectionPlacement::Result placed =
      SectionPlacement::Place(sectionBytes, sectionName, {nextGroundPos.x, -1.0f}, items);
  // After a section 20 wide loaded at x = 0, another load without a reset would start at x = 20.
  nextGroundPos.x += placed.width;
  // Linking works on the whole list, so it waits until Place has filled it.
  SectionPlacement::Link(items);
}

nlohmann::json TutorialManager::Report() {
  // Without a panel the step and section are still reported, the texts are empty and the touch
  // marks are null.
  const TutorialGamePanel* panel = instance ? instance->tutorialPanel.get() : nullptr;
  return nlohmann::json{
      {"tutorialStep", tutorialStep},
      {"tutorialSection", s_sectionName},
      {"tutorialCardHeading", panel ? panel->cardHeading() : std::string()},
      {"tutorialCardPrompt", panel ? panel->cardPrompt() : std::string()},
      {"tutorialHintPrompt", panel && panel->hintPromptShown() ? panel->hintPrompt() : std::string()},
      {"tutorialTouchMarks", panel ? panel->touchMarks() : nlohmann::json()},
  };
}

void TutorialManager::SetEndMessage() {
  if (!instance || !instance->tutorialPanel) return;
  if (const engine::Sprite* icon = SectionSprite(kEndIcon)) instance->tutorialPanel->SetImageIcon(icon);
}

void TutorialManager::PlaySwipeUp() {
  if (instance && instance->tutorialPanel) instance->tutorialPanel->PlaySwipeUp();
}

void TutorialManager::PlaySwipeDoubleUp() {
  if (instance && instance->tutorialPanel) instance->tutorialPanel->PlaySwipeDoubleUp();
}

void TutorialManager::PlaySwipeDown() {
  if (instance && instance->tutorialPanel) instance->tutorialPanel->PlaySwipeDown();
}

void TutorialManager::PlayShootTap() {
  if (instance && instance->tutorialPanel) instance->tutorialPanel->PlayShootTap();
}
