// The analytics service named custom events go to, and the do-nothing service used until a
// real one is installed.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

/// A parameter value: text, integer, real number or boolean (pass texts as std::string, so a
/// literal does not turn into a bool).
using AnalyticsValue = std::variant<std::string, int, double, bool>;
/// Parameters in the order the event lists them.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  /// Sends one named event. Fire and forget: no answer is checked.
  virtual void CustomEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;

  /// The installed service; the null service when none is installed.
  static AnalyticsService& Current();
  /// Installs a service (not owned; it must outlive its use). nullptr restores the null service.
  static void SetCurrent(AnalyticsService* service);
  static bool IsNull();
};

/// Drops every event.
class NullAnalyticsService : public AnalyticsService {
 public:
  void CustomEvent(std::string_view, const AnalyticsParameters&) override {}
};

inline AnalyticsService*& CurrentAnalyticsServiceSlot() {
  static AnalyticsService* service = nullptr;
  return service;
}

inline AnalyticsService& AnalyticsService::Current() {
  static NullAnalyticsService nullService;
  AnalyticsService* s = CurrentAnalyticsServiceSlot();
  return s ? *s : nullService;
}

inline void AnalyticsService::SetCurrent(AnalyticsService* service) { CurrentAnalyticsServiceSlot() = service; }

inline bool AnalyticsService::IsNull() { return CurrentAnalyticsServiceSlot() == nullptr; }
