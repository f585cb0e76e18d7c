// The layer numbers the code names are the numbers Layers.json gives those names, and every layer
// Layers.json names has its number in the code, so templates, the collision matrix and the code
// cannot drift apart.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "BuildPaths.h"
#include "level/PhysicsLayers.h"

TEST(PhysicsLayers, EveryNumberInTheCodeIsItsNameInLayersJsonAndBack) {
  std::ifstream in(std::string(TOBIKAGE_ASSET_DIR) + "/Physics/Layers.json");
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(doc.is_object() && doc.contains("layers") && doc["layers"].is_object());
  const nlohmann::json& layers = doc["layers"];

  std::set<int> numbers;
  for (const auto& [name, layer] : PhysicsLayer::kNamed) {
    const std::string key(name);
    ASSERT_TRUE(layers.contains(key)) << key << " is not named in Layers.json";
    EXPECT_EQ(layers[key].get<int>(), layer) << key;
    EXPECT_TRUE(numbers.insert(layer).second) << key << " shares its number " << layer;
  }
  for (auto it = layers.begin(); it != layers.end(); ++it) {
    bool named = false;
    for (const auto& n : PhysicsLayer::kNamed) named = named || n.name == it.key();
    EXPECT_TRUE(named) << "Layers.json names " << it.key() << ", which src/level/PhysicsLayers.h lacks";
  }
}
