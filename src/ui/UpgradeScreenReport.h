// What the upgrade screen shows, as plain JSON for the command line's report: each row's level
// drawn, bars, price and whether it is affordable, the leave controls, and the shuriken list.
#pragma once

#include <nlohmann/json.hpp>

class LoadShurikenButtons;
class UpgradePanel;

class UpgradeScreenReport {
 public:
  /// {"shown", "exitShown", "nextShown", "rows": {"shuriken"|"slide"|"health"|"seeker"|"magnet":
  /// {"level", "barsFull", "price", "priceShown", "affordable", "buyEnabled"}}, "shurikenList"};
  /// an empty object without a panel.
  static nlohmann::json Of(const UpgradePanel* panel);
  /// {"built", "selected" (design id, -1 none), "centred" (the id asked for, -1 none),
  /// "centreDone", "centredInView" (the centred design's button lies wholly in the viewport),
  /// "allInView" (every button does), "buttons": [{"id", "locked", "selected", "new"}, ...]}.
  static nlohmann::json List(const LoadShurikenButtons* list);
};
