// When an interstitial may show: at most every few returns from a finished run's end screens.
#pragma once

/// Static state, on the game thread. Uses AdsService::Current().
class HXInterstitialAds {
 public:
  static constexpr const char* kPlacement = "defaultZone";
  /// The game's identifier at the advertising service.
  static constexpr const char* kGameId = "1048571";

  /// Resets the count, sets how many returns are needed, and starts the service (the in-house
  /// provider when no other is installed).
  static void Initialize(int showAdsPlays);
  /// One more return to the menus (or, with force, enough of them). Returns whether an
  /// interstitial was started. With none ready the count stays, so the next return tries again.
  static bool ReturnToMenu(bool force);

  static int playCounter() { return _playCounter; }
  static int showAdsPlays() { return _showAdsPlays; }

  /// No return counted, two needed, and the in-house provider put back as before the first
  /// Initialize: uninstalled and with no card up (the process-wide reset). A service installed
  /// by someone else stays theirs.
  static void ResetProcessState();

 private:
  static int _playCounter;
  static int _showAdsPlays;
};
