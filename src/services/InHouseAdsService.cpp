/*
 * Runs one card as a small state machine: Show fills the state, Tick, Skip and Close decide how
 * the card ends, and End clears it and answers the callback. Whether the card counts down follows
 * from its placement alone.
 */
#include "services/InHouseAdsService.h"

#include <algorithm>
#include <cmath>
#include <utility>

InHouseAdsService& InHouseAdsService::Shared() {
  static InHouseAdsService service;
  return service;
}

void InHouseAdsService::Reset() {
  m_gameId.clear();
  m_showing = false;
  m_placement.clear();
  m_left = 0.0f;
  m_done = nullptr;
}

bool InHouseAdsService::IsReady(std::string_view placement) const {
  return placement == kInterstitialZone || placement == kRewardedZone;
}

void InHouseAdsService::Show(std::string_view placement, ShowCallback done) {
  if (!IsReady(placement)) {
    if (done) done(AdShowResult::Failed);
    return;
  }
  // A show while a card is up replaces that card; the first card is never answered.
  m_showing = true;
  m_placement = std::string(placement);
  m_left = isRewarded() ? m_videoSeconds : 0.0f;
  m_done = std::move(done);
}

int InHouseAdsService::secondsLeft() const {
  if (!m_showing || m_left <= 0.0f) return 0;
  // With 2.1 seconds left this gives 3, so a running video does not read 0 before its time is used
  // up.
  return static_cast<int>(std::ceil(m_left));
}

float InHouseAdsService::progress() const {
  if (!m_showing || !isRewarded() || m_videoSeconds <= 0.0f) return 0.0f;
  // A 5-second video with 2 seconds left gives 1 - 2/5 = 0.6.
  return std::clamp(1.0f - m_left / m_videoSeconds, 0.0f, 1.0f);
}

void InHouseAdsService::Tick(float realSeconds) {
  // Time never ends an interstitial; it stays up until it is closed, skipped, replaced or reset.
  if (!m_showing || !isRewarded()) return;
  m_left -= realSeconds;
  if (m_left <= 0.0f) End(AdShowResult::Finished);
}

void InHouseAdsService::Skip() {
  if (m_showing) End(AdShowResult::Skipped);
}

void InHouseAdsService::Close() {
  if (!m_showing) return;
  End(isRewarded() && m_left > 0.0f ? AdShowResult::Skipped : AdShowResult::Finished);
}

void InHouseAdsService::End(AdShowResult result) {
  // Cleared before the answer, so the answer may show the next card.
  ShowCallback done = std::move(m_done);
  m_done = nullptr;
  m_showing = false;
  m_placement.clear();
  m_left = 0.0f;
  if (done) done(result);
}
