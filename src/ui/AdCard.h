// The in-house provider's card on screen: an interstitial with a close button, or a rewarded
// video counting down with a skip button. It stays active and shows its "Card" child while
// the provider has a card up.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class InHouseAdsService;

/// Template fields (paths below this object): "card" (the part shown while a card is up),
/// "title", "body", "countdown" (texts), "progressBar" (a filled image: how much of the video
/// has run), "skipButton", "closeButton". Messages: "Skip", "Close".
/// Counts on real time, so it runs over a frozen game.
class AdCard : public engine::Component {
 public:
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnMessage(std::string_view message) override;

  /// The provider it shows (the shared one unless a test sets another).
  void SetService(InHouseAdsService* service) { m_service = service; }

  /// The back key while a card is up: it leaves the card (a video counts as skipped) instead
  /// of the screens behind it. True when a card took it. GameManager asks before the panels.
  static bool BackButtonPressed();

 private:
  void Redraw();
  engine::GameObject* Child(const std::string& path) const;

  std::string m_cardPath = "Card", m_titlePath, m_bodyPath, m_countdownPath, m_progressPath, m_skipPath, m_closePath;
  engine::GameObject *m_card = nullptr, *m_skip = nullptr, *m_close = nullptr;
  engine::Text *m_title = nullptr, *m_body = nullptr, *m_countdown = nullptr;
  engine::Image* m_progress = nullptr;
  InHouseAdsService* m_service = nullptr;
  int m_lastSeconds = -1;
  bool m_wasShowing = false;
  static AdCard* s_shown;  // the scene's card (the last one created)
};
