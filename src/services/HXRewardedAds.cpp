/*
 * Holds the caller's callback while the ads service shows a rewarded video, then turns the
 * service's result into the callback's two flags.
 */
#include "services/HXRewardedAds.h"

#include <utility>

#include "services/AdsService.h"

HXRewardedAds::Callback HXRewardedAds::_adShownCallback;

bool HXRewardedAds::videoAvailable() { return AdsService::Current().IsReady(kPlacement); }

void HXRewardedAds::ShowVideoAd(Callback callback) {
  if (!videoAvailable()) {
    if (callback) callback(false, false);
    return;
  }
  _adShownCallback = std::move(callback);
  AdsService::Current().Show(kPlacement, &HXRewardedAds::OnAdShown);
}

void HXRewardedAds::OnAdShown(AdShowResult result) {
  // Moved out first, so a callback that asks for another video does not lose the new one.
  Callback callback = std::move(_adShownCallback);
  _adShownCallback = nullptr;
  if (callback) callback(result == AdShowResult::Finished, true);
}
