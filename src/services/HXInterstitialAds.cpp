/*
 * Counts returns to the menus and starts an interstitial through the current ads service once the
 * threshold is reached; starting one begins the count again.
 */
#include "services/HXInterstitialAds.h"

#include "services/AdsService.h"
#include "services/InHouseAdsService.h"

int HXInterstitialAds::_playCounter = 0;
int HXInterstitialAds::_showAdsPlays = 2;

void HXInterstitialAds::Initialize(int showAdsPlays) {
  _playCounter = 0;
  _showAdsPlays = showAdsPlays;
  if (AdsService::IsNull()) AdsService::SetCurrent(&InHouseAdsService::Shared());
  AdsService::Current().Initialize(kGameId);
}

void HXInterstitialAds::ResetProcessState() {
  _playCounter = 0;
  _showAdsPlays = 2;
  InHouseAdsService& inHouse = InHouseAdsService::Shared();
  if (&AdsService::Current() == &inHouse) AdsService::SetCurrent(nullptr);
  inHouse.Reset();
}

bool HXInterstitialAds::ReturnToMenu(bool force) {
  if (force)
    _playCounter = _showAdsPlays;
  else
    ++_playCounter;
  // With a threshold of 2, the first plain return makes the count 1 and stops here; the second
  // makes it 2 and goes on.
  if (_playCounter < _showAdsPlays) return false;
  AdsService& ads = AdsService::Current();
  if (!ads.IsReady(kPlacement)) return false;
  _playCounter = 0;
  ads.Show(kPlacement, [](AdShowResult) {});
  return true;
}
