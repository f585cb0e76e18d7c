// The offline in-house advertising provider: it always has a card of the game's own to show.
// An interstitial card closes when the player closes it; a rewarded-video card counts down and
// finishes, or is skipped before the end.
#pragma once

#include <string>

#include "services/AdsService.h"

/// One card at a time. The card on screen (AdCard) draws `showing()` and calls Tick with the
/// real frame time, Skip and Close; a show asked for while a card is up replaces that card
/// (whose answer is dropped). Placements other than the two the game uses are not ready.
class InHouseAdsService : public AdsService {
 public:
  static constexpr const char* kInterstitialZone = "defaultZone";
  static constexpr const char* kRewardedZone = "rewardedVideoZone";

  /// Seconds a rewarded-video card runs before it counts as watched.
  explicit InHouseAdsService(float videoSeconds = 5.0f) : m_videoSeconds(videoSeconds) {}

  /// The provider of this build; HXInterstitialAds::Initialize installs it when no other
  /// service is installed.
  static InHouseAdsService& Shared();

  void Initialize(std::string_view gameId) override { m_gameId = std::string(gameId); }
  bool IsReady(std::string_view placement) const override;
  void Show(std::string_view placement, ShowCallback done) override;

  /// Whether a card is up, which placement, and the whole seconds left of its countdown
  /// (rounded up; 0 for an interstitial).
  bool showing() const { return m_showing; }
  const std::string& placement() const { return m_placement; }
  bool isRewarded() const { return m_placement == kRewardedZone; }
  int secondsLeft() const;
  /// How much of a rewarded video has run, 0 to 1; 0 for an interstitial or no card.
  float progress() const;
  const std::string& gameId() const { return m_gameId; }

  /// Advances the card's countdown by real seconds; a video that reaches 0 is finished.
  void Tick(float realSeconds);
  /// The player skips the video (or leaves any card before its end): reported as skipped.
  void Skip();
  /// The player closes a card: an interstitial, or a video whose countdown has run out,
  /// ends finished; a video still counting down ends skipped.
  void Close();
  /// Drops the card that is up without answering it and forgets the game's identifier.
  void Reset();

 private:
  void End(AdShowResult result);

  float m_videoSeconds;
  std::string m_gameId;
  bool m_showing = false;
  std::string m_placement;
  float m_left = 0.0f;
  ShowCallback m_done;
};
