// The in-house provider's card on screen: an interstitial with a close button, or a rewarded
// video counting down with a skip button. It stays active and shows its "Card" child while
// the provider has a card up.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class InHouseAdsService;

/// Template fields (paths below this object): "card" (the part shown while a card is up),
/// "title", "body", "countdown" (texts), "progressBar" (a filled image: how much of the video
/// has run), "skipButton", "closeButton". Messages: "Skip", "Close".
/// Counts on real time, so it runs over a frozen game.
class AdCard : public engine::Component {
 public:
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

  engine::SceneRef<engine::GameObject> m_card{this, "card", "Card"};
  engine::SceneRef<engine::GameObject> m_skip{this, "skipButton"};
  engine::SceneRef<engine::GameObject> m_close{this, "closeButton"};
  engine::SceneRef<engine::Text> m_title{this, "title"};
  engine::SceneRef<engine::Text> m_body{this, "body"};
  engine::SceneRef<engine::Text> m_countdown{this, "countdown"};
  engine::SceneRef<engine::Image> m_progress{this, "progressBar"};
  InHouseAdsService* m_service = nullptr;
  int m_lastSeconds = -1;
  bool m_wasShowing = false;
  static AdCard* s_shown;  // the scene's card (the last one created)
};
