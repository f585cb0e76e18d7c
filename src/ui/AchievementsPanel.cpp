/*
 * Shows one card per player level, filled from the achievement states of the games service. Awake
 * finds the parts of each card once and keeps pointers to them; each enabling of the panel then
 * runs Refresh, which rebuilds the states, the text rows and the card visuals in one pass. Awake
 * has to come first, because Refresh indexes the card list by level.
 */
#include "ui/AchievementsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/GameData.h"
#include "services/GamesService.h"
#include "ui/ScreenFlow.h"
#include "ui/SocialPanelLabels.h"

namespace {
// A star not yet earned is drawn as a grey, half-seen shape of itself.
constexpr engine::Color kStarLocked{0.55f, 0.5f, 0.46f, 0.55f};

void Show(engine::Image* image, bool shown) {
  if (image) image->gameObject().SetActive(shown);
}
}  // namespace

void AchievementsPanel::Awake() {
  // Every level gets an empty card first, so one whose object is not found keeps null parts and
  // Refresh can still index it and skip them.
  m_cards.assign(kLevels, Card{});
  engine::GameObject* cards = m_cardsParent;
  for (int level = 1; level <= kLevels; ++level) {
    engine::GameObject* go = cards ? SocialPanelLabels::FindObject(*cards, "Card" + std::to_string(level)) : nullptr;
    if (!go) {
      engine::Log::Errorf("{} '{}': 'cardsParent' = '{}' holds no 'Card{}'; that level is not shown",
                          gameObject().templateName(), gameObject().name(), m_cardsParent.path(), level);
      continue;
    }
    auto text = [go](std::string_view name) { return SocialPanelLabels::FindPart<engine::Text>(*go, name); };
    auto image = [go](std::string_view name) { return SocialPanelLabels::FindPart<engine::Image>(*go, name); };
    m_cards[level - 1] = {text("Name"), text("Status"), image("Star"), image("Lock"), image("Check"), image("BarFill")};
  }
  if (m_closeButton) m_closeButton->AddListenerOnce(this, [this] { ClosePanel(); });
}

void AchievementsPanel::OnEnable() { Refresh(); }

void AchievementsPanel::Refresh() {
  const std::vector<AchievementState> known = GamesService::Current().Achievements();
  m_states.clear();
  m_rows.clear();
  int reached = 0;
  for (int level = 1; level <= kLevels; ++level) {
    AchievementState s;
    s.id = GameData::AchievementForLevel(level);
    // Without a match the default state stays, carrying this level's id; if the service lists an
    // id twice, the last one wins.
    for (const AchievementState& k : known)
      if (k.id == s.id) s = k;
    // Rounded down, so a locked level at 99.9 shows 99 and not 100. Values outside 0 to 100 are
    // clamped, and an unlocked level counts as 100 whatever its progress says.
    const int percent = s.unlocked ? 100 : std::clamp(static_cast<int>(std::floor(s.progress)), 0, 100);
    if (s.unlocked) ++reached;
    if (!m_rows.empty()) m_rows += "\n";
    m_rows += engine::Localization::Format(s.unlocked ? "ACHIEVEMENT_UNLOCKED" : "ACHIEVEMENT_LOCKED", level, percent);
    const Card& card = m_cards[level - 1];
    if (card.name) card.name->SetText(engine::Localization::Format("ACHIEVEMENT_NAME", level));
    if (card.status)
      card.status->SetText(s.unlocked ? engine::Localization::Get("ACHIEVEMENT_REACHED")
                                      : engine::Localization::Format("ACHIEVEMENT_PROGRESS", percent));
    if (card.star) card.star->SetColor(s.unlocked ? engine::Color::White() : kStarLocked);
    Show(card.lock, !s.unlocked);
    Show(card.check, s.unlocked);
    // The fill is a fraction: 45 percent gives 0.45.
    if (card.fill) card.fill->SetFillAmount(static_cast<float>(percent) / 100.0f);
    // Moved from only here, after the last use of s in this pass.
    m_states.push_back(std::move(s));
  }
  if (m_titleLabel) m_titleLabel->SetText(engine::Localization::Get("ACHIEVEMENTS_TITLE"));
  if (m_summaryLabel) m_summaryLabel->SetText(engine::Localization::Format("ACHIEVEMENTS_SUMMARY", reached, kLevels));
}

void AchievementsPanel::ClosePanel() {
  // With a ScreenFlow installed the panel is popped through it; otherwise it just hides itself.
  if (ScreenFlow::Installed())
    ScreenFlow::Current().PopUIPanel(this);
  else
    gameObject().SetActive(false);
}

void AchievementsPanel::OnMessage(std::string_view message) {
  if (message == "ClosePanel") ClosePanel();
}

// Returns true even when this panel is not on top and nothing is closed.
bool AchievementsPanel::BackButtonPressed() {
  if (IsTopPanel()) ClosePanel();
  return true;
}
