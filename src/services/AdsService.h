// The advertising service the game asks for interstitials and rewarded videos, and the
// do-nothing service used until one is installed.
#pragma once

#include <functional>
#include <string_view>

/// How a shown placement ended, as the service reports it.
enum class AdShowResult { Failed, Skipped, Finished };

/// Every call runs on the game thread; a show's result arrives on the game thread too, later
/// or (for a service that cannot show) before Show returns.
class AdsService {
 public:
  using ShowCallback = std::function<void(AdShowResult)>;

  virtual ~AdsService() = default;
  /// Starts the service with the game's identifier at it (a numeric text).
  virtual void Initialize(std::string_view gameId) = 0;
  /// Whether the placement has an advertisement ready to show now.
  virtual bool IsReady(std::string_view placement) const = 0;
  /// Shows the placement; `done` (may be empty) gets the result once.
  virtual void Show(std::string_view placement, ShowCallback done) = 0;

  /// The installed service; the null service when none is installed.
  static AdsService& Current();
  /// Installs a service (not owned; it must outlive its use). nullptr restores the null service.
  static void SetCurrent(AdsService* service);
  /// True when no service is installed (the null service answers).
  static bool IsNull();
};

/// Never has anything ready; a show fails at once.
class NullAdsService : public AdsService {
 public:
  void Initialize(std::string_view) override {}
  bool IsReady(std::string_view) const override { return false; }
  void Show(std::string_view, ShowCallback done) override {
    if (done) done(AdShowResult::Failed);
  }
};
