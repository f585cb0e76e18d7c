// The rewarded video the player may watch to unlock a mission slot at once.
#pragma once

#include <functional>

enum class AdShowResult;

/// Static state, on the game thread. Uses AdsService::Current(). At most one video is
/// pending: a second ShowVideoAd replaces the kept callback, and only the last is answered.
class HXRewardedAds {
 public:
  static constexpr const char* kPlacement = "rewardedVideoZone";
  /// success: the video was watched to its end; loaded: a video was actually shown.
  using Callback = std::function<void(bool success, bool loaded)>;

  /// Whether the service has a rewarded video ready.
  static bool videoAvailable();
  /// Nothing to do: the service is started by HXInterstitialAds::Initialize.
  static void Initialize() {}
  /// With no video ready, answers (false, false) at once; otherwise shows one and answers
  /// (finished, true) when it ends.
  static void ShowVideoAd(Callback callback);
  /// Forgets a pending video's callback unanswered (the process-wide reset).
  static void ResetProcessState() { _adShownCallback = nullptr; }

 private:
  static void OnAdShown(AdShowResult result);
  static Callback _adShownCallback;
};
