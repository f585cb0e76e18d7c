// Progress tests run on a save in a temporary folder and on upgrade tables written for the
// test, so the numbers in the checks do not depend on the shipped economy.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "progress/PlayerStats.h"
#include "storage/ObfuscatedFile.h"
#include "support/TempDir.h"

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    m_roots = engine::Resources::Roots();
    std::filesystem::create_directories(assets / "Upgrades");
    WriteTable("ShurikenPowerup", R"({"upgradePrices": [10, 20, 30]})");
    WriteTable("SlidePowerup", R"({"upgradePrices": [5]})");
    WriteTable("HealthPowerup", R"({"upgradePrices": [100, 200]})");
    WriteTable(
        "MagnetPickup",
        R"({"upgradePrices": [1, 2], "minFreqDist": 10, "maxFreqDist": 20, "defaultSeconds": 3.5, "multiplierSeconds": 0.5})");
    WriteTable("SeekerPickup", R"({"upgradePrices": [1], "minFreqDist": 30, "maxFreqDist": 40})");
    WriteTable("ExperienceLevels", R"({"upgradePrices": [0, 100, 250]})");
    UseAssets();
    Reload();
  }
  void TearDown() override {
    PlayerStats::Shutdown();
    engine::Resources::SetRoots(m_roots);
    engine::Resources::ClearCache();
    engine::Log::SetQuiet(false);
  }
  void WriteTable(const std::string& name, const std::string& json) {
    testsupport::TempDir::WriteText(assets / "Upgrades" / (name + ".json"), json);
    engine::Resources::ClearCache();
  }
  void UseAssets() {
    engine::Resources::SetRoots({assets.path()});
    engine::Resources::ClearCache();
  }
  /// Saves what is in memory, then loads everything again from disk, as a new game start.
  void SaveAndReload() {
    PlayerStats::Save(*file);
    ASSERT_TRUE(file->Save());
    Reload();
  }
  void Reload() {
    PlayerStats::Shutdown();
    file = std::make_unique<ObfuscatedFile>("progress", saves.path());
    PlayerStats::Init(*file);
  }

  testsupport::TempDir saves;
  testsupport::TempDir assets;
  std::unique_ptr<ObfuscatedFile> file;

 private:
  std::vector<std::filesystem::path> m_roots;
};
