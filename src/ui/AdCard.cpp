/*
 * Draws the ad card by polling the ads service each frame. Update advances the service's clock
 * while a rewarded ad is showing and then redraws, while button messages act on the service and
 * redraw at once. The back key reaches the card through a static pointer to the one that last
 * woke.
 */
#include "ui/AdCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/InHouseAdsService.h"

AdCard* AdCard::s_shown = nullptr;

bool AdCard::BackButtonPressed() {
  if (!s_shown || !s_shown->m_service || !s_shown->m_service->showing()) return false;
  s_shown->OnMessage("Close");
  return true;
}

void AdCard::Awake() {
  s_shown = this;
  // A service that is already set is kept.
  if (!m_service) m_service = &InHouseAdsService::Shared();
  if (m_card) m_card->SetActive(false);
}

void AdCard::OnDestroy() {
  // If another card has woken since, the pointer is its own and must stay.
  if (s_shown == this) s_shown = nullptr;
}

void AdCard::Update() {
  if (!m_service) return;
  if (m_service->showing() && m_service->isRewarded()) m_service->Tick(engine::Time::unscaledDeltaTime);
  Redraw();
}

void AdCard::Redraw() {
  const bool showing = m_service->showing();
  if (showing != m_wasShowing) {
    m_wasShowing = showing;
    // Forgets the last number, so a new ad writes its countdown even when it starts at the second
    // where the previous one stopped.
    m_lastSeconds = -1;
    if (m_card) m_card->SetActive(showing);
    const bool video = m_service->isRewarded();
    if (showing && m_title)
      m_title->SetText(engine::Localization::Get(video ? "AD_VIDEO_TITLE" : "AD_INTERSTITIAL_TITLE"));
    if (showing && m_body) m_body->SetText(engine::Localization::Get(video ? "AD_VIDEO_BODY" : "AD_INTERSTITIAL_BODY"));
  }
  if (!showing) return;
  const bool rewarded = m_service->isRewarded();
  if (m_skip) m_skip->SetActive(rewarded);
  if (m_close) m_close->SetActive(!rewarded);
  if (m_progress) {
    // The bar is the fill of a frame: the frame is its parent.
    engine::Transform* bar = m_progress->transform().parent();
    (bar ? bar->gameObject() : m_progress->gameObject()).SetActive(rewarded);
    m_progress->SetFillAmount(m_service->progress());
  }
  const int seconds = m_service->secondsLeft();
  // The text is formatted again only when the whole second changes, not every frame.
  if (m_countdown && seconds != m_lastSeconds) {
    m_lastSeconds = seconds;
    m_countdown->gameObject().SetActive(rewarded);
    m_countdown->SetText(engine::Localization::Format("AD_VIDEO_COUNTDOWN", seconds));
  }
}

void AdCard::OnMessage(std::string_view message) {
  if (!m_service) return;
  if (message == "Skip")
    m_service->Skip();
  else if (message == "Close")
    m_service->Close();
  else
    return;
  // Shows the result now instead of at the next Update; an unknown message has already returned.
  Redraw();
}
