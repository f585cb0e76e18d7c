// What the chest screens show, for the headless run's report: the main menu's chest row, the gem
// question and the chest reveal.
#pragma once

#include <nlohmann/json.hpp>

class GameManager;

class ChestReport {
 public:
  static nlohmann::json Screens(const GameManager& gm);
};
